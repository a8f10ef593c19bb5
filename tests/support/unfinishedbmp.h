// BMP files whose pixel data or colour table does not cover their picture,
// written byte by byte, and a way to make the memory a decoder leaves
// unwritten show up.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace testsupport {
// An 8 x 4 BMP, stored bottom row first, of the kind named: "cut short" and
// "pixels past the end" (24-bit, green; the data ends after two rows and a
// third, or begins past the end of the file), "RLE8 early end", "RLE8 delta
// past the picture", "RLE8 run past the row" (8-bit, 256 colours: black,
// green, then a colour of its own for every other entry); its top left
// pixel is never written. "colour table cut short": 4-bit, its pixels run
// through all 16 indices, its table holds 2 colours (red, green); its top
// left pixel has index 15. "DIB " before a kind: the same without its file
// header, as a .dib file holds it.
inline QByteArray unfinishedBmp(const QString &kind)
{
    if (kind.startsWith(QLatin1String("DIB ")))
        return unfinishedBmp(kind.mid(4)).mid(14);
    const bool rle = kind.startsWith(QLatin1String("RLE8"));
    const bool shortTable = kind == QLatin1String("colour table cut short");
    QByteArray pixels;
    if (shortTable) {
        for (int row = 0; row < 4; ++row)
            pixels += QByteArray::fromHex(row < 3 ? "01234567" : "fedcba98");
    } else if (!rle) {
        for (int i = 0; i < 8 * 4; ++i)
            pixels += QByteArray::fromHex("00c800");
    } else if (kind == QLatin1String("RLE8 early end")) {
        pixels = QByteArray::fromHex("0801" "0000" "0001");   // one row, end of line, end of picture
    } else if (kind == QLatin1String("RLE8 delta past the picture")) {
        pixels = QByteArray::fromHex("0801" "0000" "00020010" "0001");
    } else if (kind == QLatin1String("RLE8 run past the row")) {
        pixels = QByteArray::fromHex("1401" "0001");   // 20 pixels in a row of 8
    }
    // A full palette, so that an unwritten index shows as a colour of its own.
    QByteArray palette;
    for (int i = 0; rle && i < 256; ++i)
        palette += i == 0   ? QByteArray(4, '\0')
                   : i == 1 ? QByteArray::fromHex("00c80000")
                            : QByteArray::fromHex("ff") + char(i) + char(i) + '\0';
    if (shortTable)
        palette = QByteArray::fromHex("0000ff00" "00c80000");
    const int headers = 14 + 40 + palette.size();
    QByteArray bytes(headers, '\0');
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, quint32(headers + pixels.size()), 4);
    put(10, quint32(headers), 4);
    put(14, 40, 4);
    put(18, 8, 4);
    put(22, 4, 4);
    put(26, 1, 2);
    put(28, shortTable ? 4 : rle ? 8 : 24, 2);
    put(30, rle ? 1 : 0, 4);
    put(34, quint32(pixels.size()), 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    put(46, shortTable ? 2 : rle ? 256 : 0, 4);
    bytes.replace(54, palette.size(), palette);
    bytes += pixels;
    if (kind == QLatin1String("cut short"))
        bytes.chop(40);
    else if (kind == QLatin1String("pixels past the end"))
        put(10, quint32(bytes.size() + 100), 4);
    return bytes;
}

// Leaves freed blocks of many sizes full of pattern, so that the next
// allocations of those sizes start out holding it.
inline void scribbleHeap(char pattern)
{
    std::vector<void *> blocks;
    for (std::size_t size = 16; size <= 4096; size += 16) {
        for (int i = 0; i < 8; ++i) {
            void *block = std::malloc(size);
            if (!block)
                continue;
            std::memset(block, pattern, size);
            blocks.push_back(block);
        }
    }
    for (void *block : blocks)
        std::free(block);
}
}
