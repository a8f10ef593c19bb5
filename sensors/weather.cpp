#include "sensors/weather.h"

#include "base/clock.h"
#include "base/externaltool.h"
#include "sensors/weatherservice.h"

#include <QMutexLocker>

#include <algorithm>

weather::weather(QObject *parent)
    : QObject(parent)
    , endpoint(weatherservice::defaultEndpoint())
{
}

void weather::setCity(bool isF, const QString &city)
{
    QMutexLocker lock(&mutex);
    // The kept value follows the unit at once: until a fetch in the new unit
    // succeeds, the reading must not show the old number with the new letter.
    if (haveTemperature && isF != this->isF)
        temperature = weatherservice::convertTemperature(temperature, isF);
    this->isF = isF;
    this->city = city;
    cityChanged = true;
    wake.wakeAll();
}

void weather::setEndpoint(const QString &endpoint)
{
    QMutexLocker lock(&mutex);
    this->endpoint = weatherservice::endpointOrDefault(endpoint);
}

int weather::getTemperature() const
{
    QMutexLocker lock(&mutex);
    return temperature;
}

void weather::slotForceExit()
{
    QMutexLocker lock(&mutex);
    running = false;
    wake.wakeAll();
}

void weather::fetchTemperature()
{
    QString request;
    bool askedF = false;
    {
        QMutexLocker lock(&mutex);
        askedF = isF;
        request = weatherservice::temperatureRequest(endpoint, city, isF);
    }
    ++fetches;
    // The whole reply is parsed once curl has ended, however it arrived.
    const ToolRun run = runTool(QStringLiteral("curl"),
                                weatherservice::curlArguments(request, weatherservice::fetchTimeoutMs), QString(),
                                weatherservice::fetchTimeoutMs + 2000);
    int value = 0;
    // A reply that is not a temperature (an error text, a cut-off page) is a
    // failed fetch: the last good value stays and the fetch is retried soon.
    if (!run.ok() || !weatherservice::parseTemperature(run.standardOutput, &value))
        return;
    QMutexLocker lock(&mutex);
    // The unit may have changed while curl ran.
    temperature = askedF == isF ? value : weatherservice::convertTemperature(value, isF);
    haveTemperature = true;
    success = true;
}

bool weather::waitFor(qint64 ms)
{
    const qint64 start = seam::clock().monotonicMs();
    QMutexLocker lock(&mutex);
    while (running && !cityChanged) {
        const qint64 left = ms - (seam::clock().monotonicMs() - start);
        if (left <= 0)
            return true;
        wake.wait(&mutex, ulong(std::min<qint64>(waitStepMs.load(), left)));
    }
    return false;
}

void weather::slotWorkLoop()
{
    while (running) {
        success = false;
        cityChanged = false;
        fetchTemperature();
        if (!running)
            return;
        if (cityChanged)
            continue;
        waitFor(retryWaitMs);
        if (!running)
            return;
        if (!success || cityChanged)
            continue;
        waitFor(refreshWaitMs);
    }
}
