// Small 'name' tables built in the tests: format 0, one record per entry,
// the strings stored in entry order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace fixtures {
struct nameEntry
{
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QByteArray text;   // already encoded
};

inline void put16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xff));
}

inline QByteArray utf16be(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        put16(out, c.unicode());
    return out;
}

inline nameEntry windowsName(const QString &text, quint16 language = 0x0409)
{
    return {3, 1, language, 1, utf16be(text)};
}
inline nameEntry macName(const QString &text)
{
    return {1, 0, 0, 1, text.toLatin1()};
}
inline nameEntry unicodeName(const QString &text)
{
    return {0, 3, 0, 1, utf16be(text)};
}

// A format 0 table; tail bytes follow the strings (a string that ends exactly
// at the end of the table is not read).
inline QByteArray nameTable(const QList<nameEntry> &entries, int tail = 1)
{
    QByteArray records;
    QByteArray strings;
    for (const nameEntry &e : entries) {
        put16(records, e.platform);
        put16(records, e.encoding);
        put16(records, e.language);
        put16(records, e.nameId);
        put16(records, quint16(e.text.size()));
        put16(records, quint16(strings.size()));
        strings += e.text;
    }
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(entries.size()));
    put16(table, quint16(6 + records.size()));
    return table + records + strings + QByteArray(tail, '\0');
}

}
