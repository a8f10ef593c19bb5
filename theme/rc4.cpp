/*
 * RC4 key schedule and keystream XOR over a caller-given state; the process-wide rc4State is the
 * state the ciphers pass in. Enciphering and deciphering are the same call.
 */
#include "theme/rc4.h"

#include <utility>

quint8 rc4State[256];

void rc4Init(quint8 state[256], const quint8 *key, quint16 keyLength)
{
    Q_ASSERT(keyLength != 0);
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        // j wraps modulo 256 through the quint8 cast; the key repeats when shorter than 256 bytes.
        j = quint8(j + state[i] + key[i % keyLength]);
        std::swap(state[i], state[j]);
    }
}

void rc4Crypt(quint8 state[256], quint8 *data, quint32 length)
{
    quint8 i = 0;
    quint8 j = 0;
    for (quint32 n = 0; n < length; ++n) {
        i = quint8(i + 1);
        j = quint8(j + state[i]);
        std::swap(state[i], state[j]);
        // XOR makes a second pass with the same key restore the data.
        data[n] ^= state[quint8(state[i] + state[j])];
    }
}
