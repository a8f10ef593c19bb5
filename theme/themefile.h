// Theme files on disk: the XML document enciphered as one RC4 stream under the
// built-in theme key, with no header or checksum. Every reader and writer of a
// theme file (editor, preview, compiler, theme sensor list) goes through here.
#pragma once

#include <QByteArray>
#include <QString>

// Enciphers or deciphers data in place; the same operation both ways.
void cryptThemeData(QByteArray &data);

// out = the deciphered file. When the file cannot be read, out is left as the
// caller passed it and the result is false.
bool readThemeFile(const QString &path, QByteArray &out);

// Enciphers data and replaces the file with it atomically: a failed or
// interrupted write leaves the previous file intact and returns false. On
// success data holds the ciphertext; on failure it stays plain text.
bool writeThemeFile(const QString &path, QByteArray &data);
