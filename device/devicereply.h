// The display's answer to the model command, as both programs show it: the
// display's own word, so plain text, bounded, never anything a label could
// take for layout.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

constexpr int maxDeviceReplyChars = 64;

// The name up to the first zero byte, at most maxDeviceReplyChars characters.
// Characters that are not printable are dropped, or shown as unprintable
// when one is given.
QString deviceReplyText(const QByteArray &reply, QChar unprintable = QChar());
