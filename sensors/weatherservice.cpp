/*
 * Builds the weather service's request URLs and curl's arguments, and turns curl's output into
 * whole degrees or a location text. Each request first passes the configured endpoint through
 * endpointOrDefault, so any setting that is not a bare http or https host becomes the default
 * address. parseTemperature keeps only the integer before the degree sign, and convertTemperature
 * rounds between the two units.
 */
#include "sensors/weatherservice.h"

#include <QUrl>

namespace weatherservice {

QString defaultEndpoint()
{
    return QStringLiteral("https://wttr.in");
}

QString endpointOrDefault(const QString &endpoint)
{
    // StrictMode makes a malformed endpoint invalid, so plain is false and the default is
    // returned.
    const QUrl url(endpoint, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    const bool hostOnly = url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/"))
        && !url.hasQuery() && !url.hasFragment();
    const bool plain = url.isValid() && web && !url.host().isEmpty() && hostOnly;
    if (!plain)
        return defaultEndpoint();
    QString text = url.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QString temperatureRequest(const QString &endpoint, const QString &city, bool isF)
{
    // Everything outside the unreserved set is escaped, '/', '?', '#', '%',
    // brackets and braces included, so the city stays one path segment.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(city));
    // The query picks the unit by isF and asks for the temperature in double quotes, the shape
    // parseTemperature strips.
    return endpointOrDefault(endpoint) + QLatin1Char('/') + segment
        + (isF ? QStringLiteral("?u&format=\"%t\"") : QStringLiteral("?m&format=\"%t\""));
}

QString locationRequest(const QString &endpoint)
{
    return endpointOrDefault(endpoint) + QStringLiteral("/?format=\"%l\"");
}

QStringList curlArguments(const QString &request, int timeoutMs)
{
    // --fail: an error page of the service is no reply, whatever it holds.
    return {QStringLiteral("--silent"),   QStringLiteral("--fail"),
            QStringLiteral("--globoff"),  QStringLiteral("--proto"),
            QStringLiteral("=http,https"), QStringLiteral("--max-time"),
            QString::number((timeoutMs + 999) / 1000), QStringLiteral("--url"),
            request};
}

bool parseTemperature(const QByteArray &reply, int *temperature)
{
    QByteArray text = reply;
    // Quotes and the plus sign become spaces and simplified() trims them: "\"+5°C\"" becomes
    // "5°C", then "5" once cut at the degree sign.
    text.replace('"', ' ').replace('+', ' ');
    text = text.simplified();
    // The degree sign begins with 0xC2 in UTF-8; the unit follows it.
    const int degree = text.indexOf('\xC2');
    if (degree >= 0)
        text = text.left(degree).trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    // A fraction such as "5.5" or an error text fails here; a minus sign parses, so "-3" gives -3.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return false;
    *temperature = value;
    return true;
}

QString parseLocation(const QByteArray &reply)
{
    QString text = QString::fromUtf8(reply);
    text.replace(QLatin1Char('"'), QLatin1Char(' '));
    return text.simplified();
}

int convertTemperature(int degrees, bool toFahrenheit)
{
    // 20 °C gives 68 °F; 70 °F gives (70-32)*5/9 = 21.1, rounded to 21 °C.
    return toFahrenheit ? qRound(degrees * 9.0 / 5.0 + 32.0) : qRound((degrees - 32.0) * 5.0 / 9.0);
}
}
