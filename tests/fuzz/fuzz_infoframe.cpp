// Input: the byte stream the display sends. It is fed to the assembler in
// chunks whose sizes come from the input's first bytes, with a receive
// time-out between some of them, and every reported frame is compared with
// a plain model of the rule: the first 'i' whose length byte (7..64) is
// matched by the CRC of that many bytes is a frame and the scan goes on after
// it; any other 'i' is skipped; a time-out drops an unfinished frame and looks
// again after its 'i'.
#include "device/infoframe.h"
#include "tools/displaysim/displaysim.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstdlib>

namespace {
using Frames = QList<QPair<quint8, quint8>>;

struct Model {
    QByteArray received;
    int scan = 0;
    Frames frames;

    // Scans as far as the bytes allow; true while a frame is unfinished.
    bool run()
    {
        while (scan < received.size()) {
            if (received.at(scan) != 'i') {
                ++scan;
                continue;
            }
            if (scan + 3 > received.size())
                return true;
            const int length = quint8(received.at(scan + 2));
            if (length < InfoFrameAssembler::minLength || length > InfoFrameAssembler::maxLength) {
                ++scan;
                continue;
            }
            if (scan + length > received.size())
                return true;
            const QByteArray frame = received.mid(scan, length);
            const quint16 crc = displaysim::crc16(frame.left(length - 2));
            if (quint8(frame.at(length - 2)) == crc >> 8 && quint8(frame.at(length - 1)) == (crc & 0xff)) {
                frames.append({quint8(frame.at(3)), quint8(frame.at(4))});
                scan += length;
            } else {
                ++scan;
            }
        }
        return false;
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: how many of the following bytes are chunk plans.
    const size_t plans = std::min<size_t>(data[0] % 8, size - 1);
    const uint8_t *plan = data + 1;
    const uint8_t *stream = data + 1 + plans;
    const size_t length = size - 1 - plans;

    Frames reported;
    InfoFrameAssembler assembler([&reported](quint8 b, quint8 n) { reported.append({b, n}); });
    Model model;
    size_t at = 0, chunk = 0;
    while (at < length) {
        const uint8_t step = plans ? plan[chunk % plans] : 0xff;
        ++chunk;
        const size_t take = std::min<size_t>(length - at, size_t(step & 0x7f) + 1);
        for (size_t i = 0; i < take; ++i)
            assembler.feed(stream[at + i]);
        model.received.append(reinterpret_cast<const char *>(stream + at), int(take));
        at += take;
        bool pending = model.run();
        if (pending != assembler.inFrame())
            std::abort();
        if (step & 0x80) {   // the receive time-out fires here
            assembler.expire();
            if (pending) {
                ++model.scan;
                pending = model.run();
            }
            if (pending != assembler.inFrame())
                std::abort();
        }
        if (reported != model.frames)
            std::abort();
    }
    return 0;
}
