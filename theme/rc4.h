// RC4 primitives shared by the theme file cipher and the firmware checksum
// cipher. Both formats were fixed long ago, so the algorithm stays RC4.
#pragma once

#include <QtGlobal>

// One permutation for the whole process, rebuilt from the key by every cipher
// call. That makes the ciphers non-reentrant: call them on the GUI thread only.
extern quint8 rc4State[256];

// Key schedule; keyLength must not be 0.
void rc4Init(quint8 state[256], const quint8 *key, quint16 keyLength);
// XORs data with the keystream, starting afresh (i = j = 0) at every call.
void rc4Crypt(quint8 state[256], quint8 *data, quint32 length);
