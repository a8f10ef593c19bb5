#include "device/infoframe.h"

#include "device/crc16.h"

#include <cstring>
#include <utility>

InfoFrameAssembler::InfoFrameAssembler(Handler handler)
    : onFrame(std::move(handler))
{
}

void InfoFrameAssembler::reset()
{
    rxLen = 0;
    framing = false;
}

void InfoFrameAssembler::feed(quint8 byte)
{
    // A rejected frame hands its bytes after the leading 'i' back for another
    // look, so a real frame that began inside a corrupt one is still found.
    // At most maxLength bytes are ever in flight.
    quint8 again[maxLength + 1];
    int pending = 1;
    again[0] = byte;
    int next = 0;
    while (next < pending) {
        const quint8 b = again[next++];
        if (!framing) {
            if (b != 'i')
                continue;
            framing = true;
        }
        rxBuf[rxLen++] = b;
        if (rxLen < 3)
            continue;
        const int length = rxBuf[2];
        bool rejected = false;
        if (length < minLength || length > maxLength) {
            rejected = true;
        } else if (rxLen < length) {
            continue;
        } else {
            const quint16 crc = getCrc16(0xFFFF, 0xA001, rxBuf, quint16(length - 2));
            if (crc == quint16(rxBuf[length - 2] << 8 | rxBuf[length - 1])) {
                const quint8 brightness = rxBuf[3];
                const quint8 norSize = rxBuf[4];
                reset();
                onFrame(brightness, norSize);
                continue;
            }
            rejected = true;
        }
        if (rejected) {
            // Requeue rxBuf[1 ..] in front of what is still waiting.
            const int held = rxLen - 1;
            const int waiting = pending - next;
            quint8 rest[maxLength + 1];
            std::memcpy(rest, rxBuf + 1, size_t(held));
            std::memcpy(rest + held, again + next, size_t(waiting));
            std::memcpy(again, rest, size_t(held + waiting));
            pending = held + waiting;
            next = 0;
            reset();
        }
    }
}
