#include "compiler/ppmstream.h"

#include "theme/picturereader.h"

#include <QList>

namespace {
// "P6", width, height, maximum and the one white space after it: the header
// the tools write is short, and one much longer is no header.
constexpr int maxHeaderBytes = 64;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}

// True when header holds four fields and the white space ending the last;
// the picture is then allocated (or the stream refused).
bool PpmStream::parseHeader()
{
    QList<QByteArray> fields;
    QByteArray field;
    for (const char c : header) {
        if (!isSpace(c)) {
            field += c;
            continue;
        }
        if (!field.isEmpty())
            fields << field;
        field.clear();
    }
    if (fields.size() < 4)
        return false;
    bool wOk = false, hOk = false;
    const int width = fields.at(1).toInt(&wOk);
    const int height = fields.at(2).toInt(&hOk);
    const QSize size(width, height);
    if (fields.at(0) != "P6" || fields.at(3) != "255" || !wOk || !hOk || !picturereader::isSizeAcceptable(size)) {
        refused = true;
        return true;
    }
    current = spare.size() == size && spare.format() == QImage::Format_RGB888 ? std::move(spare)
                                                                               : QImage(size, QImage::Format_RGB888);
    spare = QImage();
    refused = current.isNull();
    row = 0;
    column = 0;
    return true;
}

PpmStream::Result PpmStream::read(QIODevice &device, QImage &picture)
{
    while (!refused) {
        if (current.isNull()) {
            char c = 0;
            if (!device.getChar(&c))
                return NeedMore;
            header += c;
            // Whitespace ends a field; the fourth one ends the header.
            if (isSpace(c) && parseHeader()) {
                header.clear();
                continue;
            }
            if (header.size() > maxHeaderBytes)
                refused = true;
            continue;
        }
        const int rowBytes = current.width() * 3;
        const qint64 got = device.read(reinterpret_cast<char *>(current.scanLine(row)) + column, rowBytes - column);
        if (got <= 0)
            return NeedMore;
        column += int(got);
        if (column < rowBytes)
            continue;
        column = 0;
        if (++row == current.height()) {
            picture = current;
            current = QImage();
            return Picture;
        }
    }
    return Refused;
}
