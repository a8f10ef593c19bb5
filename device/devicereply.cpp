/*
 * Reads the reply as Latin-1 up to its first zero byte; a replacement character counts toward
 * maxDeviceReplyChars, a dropped one does not.
 */
#include "device/devicereply.h"

QString deviceReplyText(const QByteArray &reply, QChar unprintable)
{
    const int end = reply.indexOf('\0');
    const QString raw = QString::fromLatin1(end < 0 ? reply : reply.left(end));
    QString text;
    for (const QChar c : raw) {
        if (text.size() >= maxDeviceReplyChars)
            break;
        if (c.isPrint())
            text.append(c);
        else if (!unprintable.isNull())
            text.append(unprintable);
    }
    return text;
}
