#include "device/crc16.h"

quint16 getCrc16(quint16 init, quint16 poly, const quint8 *data, quint16 length)
{
    quint16 crc = init;
    for (quint16 i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ poly) : quint16(crc >> 1);
    }
    return crc;
}
