// What a download puts on the wire: the file in 4096-byte blocks, each behind
// a 64-byte header, and a 64-byte end header; and the file checksum both
// carry. Pure functions shared by both programs' download engine and the
// tools. The headers' check field (bytes 12-13) is given by the caller: the
// file's checksum, or the fixed value the older display expects there
// (LinkProfile::headerCheck).
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace download {

constexpr int headerSize = 64;
constexpr int blockSize = 4096;
constexpr int packetSize = headerSize + blockSize;
// After this many packets (1 MiB) the display has to acknowledge.
constexpr int packetsPerAck = 256;
// How long an acknowledgement may take (12000 ticks of the 1 ms timer).
constexpr qint64 ackTimeoutMs = 12000;
// The packet index is 16 bits: a longer file would repeat indexes.
constexpr qint64 maxFileSize = qint64(65536) * blockSize;

// The display's answers, as the first byte of a read.
constexpr char ackContinue = 'C';
constexpr char ackRepeat = 0x15;

enum class Kind { Theme, Firmware };

// Number of 4096-byte packets for a file of this size.
qint64 packetCount(qint64 fileSize);

// The 64-byte header in front of packet `index`: kind ("theme\0" or
// "update"), index, total length and check field, high byte first, then zeros.
QByteArray packetHeader(Kind kind, quint16 index, quint32 totalLen, quint16 check);
// Header + block, the block filled up with zeros to 4096 bytes; a longer
// block is cut.
QByteArray packet(Kind kind, quint16 index, quint32 totalLen, quint16 check, const QByteArray &block);
// "end", zeros, total length and check field, zeros: 64 bytes.
QByteArray endHeader(quint32 totalLen, quint16 check);

// Per cent of the file sent after `packetsSent` whole blocks, at most 100.
int progressPercent(quint32 packetsSent, qint64 fileSize);

}

// CRC-16/MODBUS over a whole file, in blocks of 1024 bytes; 0xFFFF for none.
// With trace, one line per block: offset, CRC so far, the block's first byte.
quint16 getFileCrc16(const quint8 *data, quint32 length, std::FILE *trace = nullptr);
