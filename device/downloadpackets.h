// The download messages, byte for byte: a packet is a 64-byte header and a
// 4096-byte block of the file; the end header follows the last packet. Pure
// functions shared by both programs' download engines.
#pragma once

#include <QByteArray>

namespace downloadpackets {

constexpr int headerSize = 64;
constexpr int blockSize = 4096;
constexpr int packetSize = headerSize + blockSize;
// The display acknowledges every 256th packet (1 MiB) and the end header.
constexpr int packetsPerAck = 256;
constexpr char ackContinue = 'C';
constexpr char ackRepeat = 0x15;

// Kind ("theme\0" or "update"), packet index, total length and check field
// (all high byte first), then block filled up with zeros to blockSize bytes.
// A block longer than blockSize is cut.
QByteArray packet(bool firmware, quint16 index, quint32 totalLen, quint16 check, const QByteArray &block);

// "end", total length and check field, zeros to 64 bytes.
QByteArray endHeader(quint32 totalLen, quint16 check);

}
