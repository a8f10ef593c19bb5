// The weather service's requests and replies: the command-line arguments for
// curl and the parsing of its output. Pure functions, shared by the weather
// worker and the city detection of the setting page.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace weatherservice {
// A fetch of the worker may take this long; the city detection, which the
// user waits for, gets longer.
constexpr int fetchTimeoutMs = 10000;
constexpr int detectTimeoutMs = 30000;

// The public plain-text weather service, over https.
QString defaultEndpoint();
// endpoint when it is an http or https address of a host (no path, query or
// user part), otherwise the default: the setting must not change what is run.
QString endpointOrDefault(const QString &endpoint);

// The current temperature of city, in Fahrenheit or Celsius, as one URL. The
// city is one percent-encoded path segment, whatever it holds.
QString temperatureRequest(const QString &endpoint, const QString &city, bool isF);
// The caller's location, as one URL.
QString locationRequest(const QString &endpoint);
// curl's arguments for one request: quiet, HTTP errors as failures, no URL
// globbing, http(s) only, bounded in time, the request last.
QStringList curlArguments(const QString &request, int timeoutMs);

// A temperature reply ("+5°C" in double quotes) as whole degrees. False when
// the reply is not a temperature (empty, an error text of the service, a
// fraction); *temperature is then left alone.
bool parseTemperature(const QByteArray &reply, int *temperature);
// A location reply as the text to show: quotes dropped, white space simplified.
QString parseLocation(const QByteArray &reply);

// Whole degrees in the other unit, to the nearest degree: Celsius to
// Fahrenheit when toFahrenheit, else Fahrenheit to Celsius.
int convertTemperature(int degrees, bool toFahrenheit);
}
