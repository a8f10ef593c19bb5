/*
 * Builds packets and headers byte by byte, multi-byte fields high byte first through putWord and
 * putLong, and computes the file CRC in 1024-byte steps so each step can be traced.
 */
#include "device/downloadpackets.h"

#include "device/crc16.h"

namespace download {

namespace {
void putWord(QByteArray &bytes, int at, quint16 word)
{
    bytes[at] = char(word >> 8);
    bytes[at + 1] = char(word & 0xff);
}

void putLong(QByteArray &bytes, int at, quint32 value)
{
    putWord(bytes, at, quint16(value >> 16));
    putWord(bytes, at + 2, quint16(value & 0xffff));
}
}

qint64 packetCount(qint64 fileSize)
{
    // Rounds up: 4097 bytes make 2 packets, 4096 make 1; an empty or negative size makes none.
    return fileSize <= 0 ? 0 : (fileSize + blockSize - 1) / blockSize;
}

QByteArray packetHeader(Kind kind, quint16 index, quint32 totalLen, quint16 check)
{
    QByteArray header(headerSize, '\0');
    const char *name = kind == Kind::Firmware ? "update" : "theme";
    for (int i = 0; name[i]; ++i)
        header[i] = name[i];
    putWord(header, 6, index);
    putLong(header, 8, totalLen);
    putWord(header, 12, check);
    return header;
}

QByteArray packet(Kind kind, quint16 index, quint32 totalLen, quint16 check, const QByteArray &block)
{
    QByteArray bytes = packetHeader(kind, index, totalLen, check);
    bytes.reserve(packetSize);
    bytes.append(block.left(blockSize));
    // block.left already cut the block, so the padding count is never negative and the packet is
    // exactly packetSize.
    bytes.append(QByteArray(packetSize - bytes.size(), '\0'));
    return bytes;
}

QByteArray endHeader(quint32 totalLen, quint16 check)
{
    QByteArray header = packetHeader(Kind::Theme, 0, totalLen, check);
    // Same layout as a theme header at index 0, renamed.
    header.replace(0, 6, QByteArray("end\0\0\0", 6));
    return header;
}

int progressPercent(quint32 packetsSent, qint64 fileSize)
{
    if (fileSize <= 0)
        return 100;
    // 409600 is 100 times blockSize, so this is per cent of bytes: 2 packets of a 16384-byte file
    // give 819200 / 16384 = 50.
    return int(qMin<qint64>(100, qint64(packetsSent) * 409600 / fileSize));
}

}

quint16 getFileCrc16(const quint8 *data, quint32 length, std::FILE *trace)
{
    constexpr quint32 traceBlock = 1024;
    quint16 crc = 0xFFFF;
    for (quint32 offset = 0; offset < length; offset += traceBlock) {
        // The last block may be shorter; a block of at most 1024 bytes fits getCrc16's 16-bit
        // length.
        const quint32 count = qMin(traceBlock, length - offset);
        // MODBUS has no final XOR, so the CRC of a block continues from the last.
        crc = getCrc16(crc, 0xA001, data + offset, quint16(count));
        if (trace)
            std::fprintf(trace, "%06x,%04x,%02x\n", offset, crc, data[offset]);
    }
    return crc;
}
