#include "theme/themesettings.h"
#include "base/savefile.h"

#include "theme/themepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <atomic>

namespace themesettings {
namespace {

QList<QByteArray> splitLines(const QByteArray &ini)
{
    QByteArray text = ini;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the final line break ends the last line
    return lines;
}

bool isComment(const QByteArray &trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The name of a "[name]" line, or a null array for any other line.
QByteArray sectionName(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.endsWith(']'))
        return QByteArray();
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// Splits "key=value"; false for a line without '=' or a comment.
bool splitKeyLine(const QByteArray &line, QByteArray &key, QByteArray &rawValue)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || trimmed.startsWith('['))
        return false;
    const int equals = line.indexOf('=');
    if (equals < 0)
        return false;
    key = line.left(equals).trimmed();
    rawValue = line.mid(equals + 1);
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a stored value: quotes, backslash escapes (\n, \", \\, \xHHHH,
// octal) and a ';' comment outside quotes are understood; commas stay part of
// the text. Unescaped bytes are UTF-8. "@@" stands for a leading "@"; any
// other "@..." is kept as the text it is, never decoded.
QString unescapeValue(const QByteArray &raw)
{
    QString result;
    QByteArray run;   // literal bytes not yet decoded
    auto flush = [&] {
        result += QString::fromUtf8(run);
        run.clear();
    };
    bool inQuotes = false;
    int trailingSpaces = 0;   // unquoted spaces at the end are dropped
    int i = 0;
    while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t'))
        ++i;
    for (; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '"') {
            inQuotes = !inQuotes;
            trailingSpaces = 0;
            continue;
        }
        if (!inQuotes && c == ';')
            break;
        if (c != '\\') {
            run += c;
            trailingSpaces = (!inQuotes && (c == ' ' || c == '\t')) ? trailingSpaces + 1 : 0;
            continue;
        }
        trailingSpaces = 0;
        if (++i >= raw.size())
            break;
        const char e = raw.at(i);
        switch (e) {
        case 'a': run += '\a'; break;
        case 'b': run += '\b'; break;
        case 'f': run += '\f'; break;
        case 'n': run += '\n'; break;
        case 'r': run += '\r'; break;
        case 't': run += '\t'; break;
        case 'v': run += '\v'; break;
        case 'x': {
            uint code = 0;
            int digits = 0;
            while (digits < 4 && i + 1 < raw.size() && hexDigit(raw.at(i + 1)) >= 0) {
                code = code * 16 + uint(hexDigit(raw.at(++i)));
                ++digits;
            }
            flush();
            result += QChar(ushort(code));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint code = uint(e - '0');
                for (int digits = 1; digits < 3 && i + 1 < raw.size() && raw.at(i + 1) >= '0'
                                     && raw.at(i + 1) <= '7'; ++digits)
                    code = code * 8 + uint(raw.at(++i) - '0');
                flush();
                result += QChar(ushort(code));
            } else {
                run += e;   // \" \' \\ \? and anything unknown: the character itself
            }
            break;
        }
    }
    run.chop(qMin(trailingSpaces, run.size()));
    flush();
    if (result.startsWith(QLatin1String("@@")))
        result.remove(0, 1);
    return result;
}

// The stored form of a text, as a general INI reader takes it back: a leading
// "@" doubled, backslash and quote escaped, control and non-ASCII characters
// as \x escapes, and quotes around texts with ';', ',', '=' or outer spaces.
QByteArray escapeValue(const QString &text)
{
    QString value = text;
    if (value.startsWith(QLatin1Char('@')))
        value.prepend(QLatin1Char('@'));
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const QChar qc : qAsConst(value)) {
        const ushort ch = qc.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        const bool hex = ch < 0x80 && hexDigit(char(ch)) >= 0;
        if (escapeNextIfHex && hex) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHex = false;
        if (ch == '"' || ch == '\\') {
            result += '\\';
            result += char(ch);
        } else if (ch <= 0x1F || ch >= 0x7F) {
            result += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfHex = true;
        } else {
            result += char(ch);
        }
    }
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

std::atomic<quint64> readsFromDisk{0};

// The readings of the outermost ReadScope of this thread, by file path;
// null while no scope lives here.
thread_local QHash<QString, QByteArray> *scopedReadings = nullptr;

// "dir/" and "dir" name the same file.
QString readingKey(const QString &path)
{
    return QDir::cleanPath(path);
}

// The file's bytes; refused is set for a file that exists but is not one we
// may read whole (a folder, too large, unreadable), which is then never
// rewritten either.
QByteArray readConfig(const QString &path, bool *refused = nullptr)
{
    const QFileInfo info(path);
    bool bad = info.exists() && (!info.isFile() || info.size() > maxFileBytes);
    QByteArray bytes;
    if (!bad && info.exists()) {
        ++readsFromDisk;
        QFile file(path);
        bad = !file.open(QIODevice::ReadOnly);
        if (!bad)
            bytes = file.read(qMin(file.size(), maxFileBytes));   // never a buffer of the limit's size
    }
    if (refused)
        *refused = bad;
    return bad ? QByteArray() : bytes;
}
}

QString iniValue(const QByteArray &ini, const QString &group, const QString &key)
{
    const QByteArray wantedGroup = group.toUtf8();
    const QByteArray wantedKey = key.toUtf8();
    QString found;
    bool inGroup = false;
    for (const QByteArray &line : splitLines(ini)) {
        const QByteArray name = sectionName(line);
        if (!name.isNull()) {
            inGroup = name == wantedGroup;
            continue;
        }
        QByteArray lineKey, raw;
        if (inGroup && splitKeyLine(line, lineKey, raw) && lineKey == wantedKey) {
            found = unescapeValue(raw);
            if (found.isNull())
                found = QLatin1String("");
        }
    }
    return found;
}

QByteArray withIniValues(const QByteArray &ini, const QString &group, const KeyValues &values)
{
    const QByteArray wantedGroup = group.toUtf8();
    QList<QByteArray> lines = splitLines(ini);
    for (const auto &entry : values) {
        const QByteArray key = entry.first.toUtf8();
        const QByteArray line = key + '=' + escapeValue(entry.second);
        int keyLine = -1, groupEnd = -1;   // groupEnd: after the last content line of the group
        bool inGroup = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray name = sectionName(lines.at(i));
            if (!name.isNull()) {
                inGroup = name == wantedGroup;
                if (inGroup)
                    groupEnd = i + 1;
                continue;
            }
            if (!inGroup)
                continue;
            QByteArray lineKey, raw;
            if (splitKeyLine(lines.at(i), lineKey, raw) && lineKey == key)
                keyLine = i;
            if (!lines.at(i).trimmed().isEmpty())
                groupEnd = i + 1;
        }
        if (keyLine >= 0) {
            lines[keyLine] = line;
        } else if (groupEnd >= 0) {
            lines.insert(groupEnd, line);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append('[' + wantedGroup + ']');
            lines.append(line);
        }
    }
    QByteArray result;
    for (const QByteArray &line : qAsConst(lines))
        result += line + '\n';
    return result;
}

QString value(const QString &themeFolder, const QString &group, const QString &key)
{
    if (themeFolder.isEmpty())
        return QString();
    const QString path = themeConfigPath(themeFolder);
    if (!scopedReadings)
        return iniValue(readConfig(path), group, key);
    const QString readingName = readingKey(path);
    auto reading = scopedReadings->constFind(readingName);
    if (reading == scopedReadings->constEnd())
        reading = scopedReadings->insert(readingName, readConfig(path));
    return iniValue(*reading, group, key);
}

bool setValues(const QString &themeFolder, const QString &group, const KeyValues &values)
{
    if (themeFolder.isEmpty())
        return false;   // no theme yet: never touch "/config.ini"
    const QString path = themeConfigPath(themeFolder);
    if (scopedReadings)
        scopedReadings->remove(readingKey(path));   // whatever happens below, the next read looks again
    bool refused = false;
    const QByteArray before = readConfig(path, &refused);
    if (refused)
        return false;   // not ours to rewrite
    const QByteArray after = withIniValues(before, group, values);
    if (after == before && QFileInfo(path).isFile())
        return true;   // already so: no write
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(after);
    return commitWhole(file);
}

ReadScope::ReadScope()
    : outermost(scopedReadings == nullptr)
{
    if (outermost)
        scopedReadings = new QHash<QString, QByteArray>;
}

ReadScope::~ReadScope()
{
    if (outermost) {
        delete scopedReadings;
        scopedReadings = nullptr;
    }
}

quint64 fileReads()
{
    return readsFromDisk.load();
}
}
