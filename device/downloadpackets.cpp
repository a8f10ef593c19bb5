#include "device/downloadpackets.h"

namespace downloadpackets {

namespace {
void put16(QByteArray &bytes, int at, quint16 value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xff);
}

void put32(QByteArray &bytes, int at, quint32 value)
{
    put16(bytes, at, quint16(value >> 16));
    put16(bytes, at + 2, quint16(value & 0xffff));
}

QByteArray header(const QByteArray &kind, quint32 totalLen, quint16 check)
{
    QByteArray bytes(headerSize, '\0');
    bytes.replace(0, kind.size(), kind);
    put32(bytes, 8, totalLen);
    put16(bytes, 12, check);
    return bytes;
}
}

QByteArray packet(bool firmware, quint16 index, quint32 totalLen, quint16 check, const QByteArray &block)
{
    QByteArray bytes = header(firmware ? QByteArray("update") : QByteArray("theme"), totalLen, check);
    put16(bytes, 6, index);
    bytes.reserve(packetSize);
    bytes.append(block.left(blockSize));
    bytes.append(QByteArray(packetSize - bytes.size(), '\0'));
    return bytes;
}

QByteArray endHeader(quint32 totalLen, quint16 check)
{
    return header("end", totalLen, check);
}

}
