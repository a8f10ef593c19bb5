#include "device/crc16.h"

namespace {
constexpr quint16 modbusPoly = 0xA001;

quint16 stepByte(quint16 crc, quint16 poly)
{
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 1) ? quint16((crc >> 1) ^ poly) : quint16(crc >> 1);
    return crc;
}

// A byte at a time for the one polynomial every caller uses: a 4 MiB
// download's checksum is computed before its first packet goes out.
struct ByteTable {
    quint16 entries[256];
    ByteTable()
    {
        for (int i = 0; i < 256; ++i)
            entries[i] = stepByte(quint16(i), modbusPoly);
    }
};
}

quint16 getCrc16(quint16 init, quint16 poly, const quint8 *data, quint16 length)
{
    quint16 crc = init;
    if (poly == modbusPoly) {
        static const ByteTable table;
        for (quint16 i = 0; i < length; ++i)
            crc = quint16((crc >> 8) ^ table.entries[(crc ^ data[i]) & 0xff]);
        return crc;
    }
    for (quint16 i = 0; i < length; ++i)
        crc = stepByte(quint16(crc ^ data[i]), poly);
    return crc;
}
