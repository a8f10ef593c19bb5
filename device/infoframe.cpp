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
    quint8 queue[maxLength + 1];
    queue[0] = byte;
    process(queue, 1);
}

void InfoFrameAssembler::expire()
{
    if (!framing)
        return;
    quint8 queue[maxLength + 1];
    process(queue, requeue(queue, 0));
}

int InfoFrameAssembler::requeue(quint8 *queue, int waiting)
{
    // The bytes after the leading 'i' go in front of what is still waiting.
    // Bytes are only ever moved, so at most maxLength are in flight.
    const int held = rxLen - 1;
    std::memmove(queue + held, queue, size_t(waiting));
    std::memcpy(queue, rxBuf + 1, size_t(held));
    reset();
    return held + waiting;
}

void InfoFrameAssembler::process(quint8 *queue, int pending)
{
    // A rejected frame hands its bytes after the 'i' back for another look,
    // so a real frame that began inside a corrupt one is still found.
    int next = 0;
    while (next < pending) {
        const quint8 b = queue[next++];
        if (!framing) {
            if (b != 'i')
                continue;
            framing = true;
        }
        rxBuf[rxLen++] = b;
        if (rxLen < 3)
            continue;
        const int length = rxBuf[2];
        if (length >= minLength && length <= maxLength) {
            if (rxLen < length)
                continue;
            const quint16 crc = getCrc16(0xFFFF, 0xA001, rxBuf, quint16(length - 2));
            if (crc == quint16(rxBuf[length - 2] << 8 | rxBuf[length - 1])) {
                const quint8 brightness = rxBuf[3];
                const quint8 norSize = rxBuf[4];
                reset();
                onFrame(brightness, norSize);
                continue;
            }
        }
        const int waiting = pending - next;
        std::memmove(queue, queue + next, size_t(waiting));
        pending = requeue(queue, waiting);
        next = 0;
    }
}
