/*
 * Ciphers firmware data in place with RC4, using a 256-byte key built once from the build's key
 * text padded with zero bytes. The data is handled in 1024-byte blocks, and the shared rc4State is
 * re-keyed before each one.
 */
#include "theme/firmwarecipher.h"

#include "buildkeys.h"
#include "theme/rc4.h"

#include <array>
#include <cstring>

namespace {
constexpr int blockLength = 1024;
constexpr int firmwareKeyLength = 256;
static_assert(sizeof(buildkeys::firmwareKey) - 1 == 36, "the firmware key text is 36 characters");

// All 256 bytes are the key: the text followed by zero bytes.
const std::array<quint8, firmwareKeyLength> &firmwareKey()
{
    static const std::array<quint8, firmwareKeyLength> key = [] {
        std::array<quint8, firmwareKeyLength> k{};
        // The text is copied without its terminating NUL; the remaining bytes stay zero from the
        // value-initialised array.
        std::memcpy(k.data(), buildkeys::firmwareKey, sizeof(buildkeys::firmwareKey) - 1);
        return k;
    }();
    return key;
}
}

void cryptFirmwareData(QByteArray &data)
{
    if (data.isEmpty())
        return;
    quint8 *bytes = reinterpret_cast<quint8 *>(data.data());   // detaches
    const int size = data.size();
    for (int offset = 0; offset < size; offset += blockLength) {
        // Re-keying per block restarts the keystream, so a 3000-byte file is handled as blocks of
        // 1024, 1024 and 952 bytes.
        rc4Init(rc4State, firmwareKey().data(), firmwareKeyLength);
        rc4Crypt(rc4State, bytes + offset, quint32(qMin(blockLength, size - offset)));
    }
}
