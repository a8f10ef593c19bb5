// The checksum every message to and from the display carries: CRC-16/MODBUS
// (init 0xFFFF, reflected polynomial 0xA001), sent high byte first.
#pragma once

#include <QtGlobal>

quint16 getCrc16(quint16 init, quint16 poly, const quint8 *data, quint16 length);
