/*
 * Builds the font generator's character sets on first use, each kept in a function-local static so
 * it is made once. The GB 2312 set is decoded code by code through the codec, the common set read
 * from a compiled-in resource, and the ASCII and punctuation sets written out directly.
 */
#include "compiler/fontcharsets.h"

#include <QFile>
#include <QTextCodec>

namespace {
QString buildGb2312Hanzi()
{
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    if (!codec)
        return QString();
    QString chars;
    for (int row = 16; row <= 87; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            // Row and cell each offset by 0xa0 give the two bytes: row 16, cell 1 is 0xb0 0xa1.
            const char code[2] = {char(0xa0 + row), char(0xa0 + cell)};
            const QString decoded = codec->toUnicode(code, 2);
            // Unassigned codes decode to a replacement or a private-use
            // character, depending on the codec behind the name.
            if (decoded.size() != 1)
                continue;
            const ushort u = decoded.at(0).unicode();
            // Only the CJK unified ideographs block is kept, so private-use results are dropped
            // too.
            if (u < 0x4e00 || u > 0x9fff)
                continue;
            chars.append(decoded);
        }
    }
    return chars;
}

QString loadCommonHanzi()
{
    QFile file(QStringLiteral(":/fontcharsets/commonhanzi.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString chars;
    // Lines starting with "#" are skipped and all whitespace dropped, a "\r" from Windows line
    // ends included; a missing resource gives an empty set.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        for (const QChar c : line) {
            if (!c.isSpace())
                chars.append(c);
        }
    }
    return chars;
}
}

const QString &printableAsciiChars()
{
    static const QString chars = [] {
        QString text;
        for (ushort c = 0x20; c <= 0x7e; ++c)
            text.append(QChar(c));
        return text;
    }();
    return chars;
}

const QString &gb2312HanziChars()
{
    static const QString chars = buildGb2312Hanzi();
    return chars;
}

const QString &commonHanziChars()
{
    static const QString chars = [] {
        // The data lives in vistrel_core, a static library; naming the
        // resource here keeps it linked into every program that asks.
        Q_INIT_RESOURCE(fontcharsets);
        return loadCommonHanzi();
    }();
    return chars;
}

const QString &fullWidthPunctuation()
{
    static const QString chars = QString::fromUtf16(
        u"\uff0c\u3002\uff1f\uff01\uff1a\uff1b\u00b7\u2026\u3001\uff5e\uff06\uff20\uff03\u201c\u201d"
        u"\u2018\u2019\u301d\u301e\u3010\u3011\u300a\u300b\uff1c\uff1e\uff08\uff09");
    return chars;
}
