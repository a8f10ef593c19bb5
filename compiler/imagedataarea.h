// The data area of img.dat as it grows: blocks appended at its end, each at
// file offset 0x1000 plus the length before it, within a size bound; and the
// stored blocks of one kind (JPEG or pixel) by file, so that a record's frame
// sequence is found where its frames lie one after another.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace dataarea {
// Far beyond any display's flash, and small enough that every offset and
// length fits its 32-bit field.
constexpr qint64 maxImageBytes = 64 * 1024 * 1024;
}

class imageDataArea
{
public:
    // File offset of the next block.
    quint32 nextOffset() const;
    // False (nothing appended) when the image would outgrow its bound.
    bool fits(qint64 blockBytes) const;
    bool append(const QByteArray &block);
    // The one padding of the area: (length mod 4) zero bytes.
    void padAfterJpegs();
    const QByteArray &bytes() const { return area; }

private:
    QByteArray area;
};

struct storedBlock
{
    QString key;        // the file, as storedKey gives it
    quint32 offset = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint32 jpegSize = 0;
};

// One name for one file, whichever way a theme writes it ("./images/a.jpg",
// the absolute path, "./images/../images/a.jpg"); empty for no file.
QString storedKey(const QString &path);

// Index of the first block where blocks with keys in this order lie one after
// another; -1 when there is none.
int findStoredRun(const QList<storedBlock> &blocks, const QStringList &keys);
