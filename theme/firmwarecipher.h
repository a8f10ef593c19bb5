// The cipher behind a firmware download's checksum: the display checks the
// CRC of the file deciphered with its firmware key, so the download start
// passes a copy of the file through here before taking the CRC.
#pragma once

#include <QByteArray>

// In place, the same operation both ways. Every 1024-byte block starts from a
// fresh key schedule, so byte k meets keystream byte k mod 1024.
void cryptFirmwareData(QByteArray &data);
