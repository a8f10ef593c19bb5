// Assembles the display's information frame ('i': brightness and flash size)
// from the byte stream it sends. The link feeds it every byte it reads and
// drops a half-built frame on its receive time-out.
#pragma once

#include <QtGlobal>

#include <functional>

class InfoFrameAssembler
{
public:
    // Header (3), brightness, flash size and CRC (2): a shorter frame has no
    // values to report. The buffer bounds the longest.
    static constexpr int minLength = 7;
    static constexpr int maxLength = 64;

    using Handler = std::function<void(quint8 brightness, quint8 norSizeMB)>;
    explicit InfoFrameAssembler(Handler onFrame);

    void feed(quint8 byte);
    // The frame being assembled timed out: it is dropped, and what followed
    // its 'i' is looked at again for the start of a real frame.
    void expire();
    // Drops the frame being assembled and everything held.
    void reset();
    // An 'i' has started a frame that is not complete yet.
    bool inFrame() const { return framing; }

private:
    int requeue(quint8 *queue, int waiting);
    void process(quint8 *queue, int pending);

    Handler onFrame;
    quint8 rxBuf[maxLength] = {};
    quint8 rxLen = 0;
    bool framing = false;
};
