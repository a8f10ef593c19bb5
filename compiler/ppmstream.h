// Pictures a decoding tool writes one after another to a pipe as binary
// PPM (P6, 8 bits a sample): the current media conversion reads its frames
// this way, so nothing but the finished frames ever lands on disk. Each
// picture's size passes the picture limits before its pixels are allocated.
#pragma once

#include <QImage>
#include <QIODevice>

class PpmStream
{
public:
    enum Result { NeedMore, Picture, Refused };

    // Reads from device what is there: Picture with the next whole picture
    // in picture, NeedMore when it has not all come yet, Refused when the
    // stream is no PPM of 8-bit samples or a picture is past the limits
    // (nothing more is read then).
    Result read(QIODevice &device, QImage &picture);

    // A picture done with, whose memory the next picture of its size may
    // take over (large pictures are costly to allocate afresh).
    void giveBack(QImage picture) { spare = std::move(picture); }

    // True when a picture has begun and not ended.
    bool inPicture() const { return !header.isEmpty() || !current.isNull(); }

private:
    bool parseHeader();

    QByteArray header;
    QImage current;
    QImage spare;
    int row = 0;
    int column = 0;   // bytes of the row read so far
    bool refused = false;
};
