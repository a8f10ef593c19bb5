// The main window's side of the weather: the worker and its thread, and the
// city detection of the setting page. The detection runs curl without
// blocking the window; a detection that brings no temperature changes
// neither the worker's city nor the saved one.
#include "app/mainwindow.h"

#include "base/externaltool.h"
#include "sensors/settings.h"
#include "sensors/weather.h"
#include "sensors/weatherservice.h"
#include "ui_mainwindow.h"

#include <QProcess>
#include <QThread>
#include <QTimer>

void MainWindow::createWeather()
{
    // 40. The worker asks for the saved city in the saved unit.
    weatherWorker = new weather;
    weatherWorker->setEndpoint(settings::loadWeatherEndpoint());
    weatherWorker->setCity(isF, loadCity());

    // 41. Its thread; worker and thread delete themselves when it ends.
    weatherThread = new QThread;
    weatherWorker->moveToThread(weatherThread);
    connect(weatherThread, SIGNAL(started()), weatherWorker, SLOT(slotWorkLoop()));
    connect(weatherThread, SIGNAL(finished()), weatherWorker, SLOT(deleteLater()));
    connect(weatherWorker, SIGNAL(destroyed()), weatherThread, SLOT(quit()));
    connect(weatherThread, SIGNAL(finished()), weatherThread, SLOT(deleteLater()));
    weatherThread->start(QThread::InheritPriority);
}

void MainWindow::stopWeather()
{
    // A detection still running must not answer into a window being torn down.
    if (cityProcess) {
        cityProcess->disconnect(this);
        cityProcess->kill();
        cityProcess->waitForFinished(1000);
        delete cityProcess;
    }
    if (weatherWorker)
        weatherWorker->slotForceExit();
    if (weatherThread && weatherThread->isRunning()) {
        weatherThread->quit();
        weatherThread->wait();
    }
}

void MainWindow::runCityRequest(const QString &request, void (MainWindow::*done)(const QByteArray &))
{
    const QString program = seam::toolPath(QStringLiteral("curl"));
    if (program.isEmpty()) {
        slotSetStatusBar(tr("curl is not installed."), 3000);
        return;
    }
    auto *process = new QProcess(this);
    cityProcess = process;
    process->setProgram(program);
    process->setArguments(weatherservice::curlArguments(request, weatherservice::detectTimeoutMs));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::SeparateChannels);

    // Exactly one ending per request: finished, or a start that failed (which
    // emits no finished). A request past its time is killed and so finishes.
    auto finish = [this, process, done](bool ok) {
        process->disconnect(this);
        const QByteArray output = ok ? process->readAllStandardOutput() : QByteArray();
        process->deleteLater();
        if (cityProcess == process)
            cityProcess = nullptr;
        (this->*done)(output);
    };
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [finish](int code, QProcess::ExitStatus status) { finish(status == QProcess::NormalExit && code == 0); });
    connect(process, &QProcess::errorOccurred, this, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, process, &QProcess::kill);
    limit->start(weatherservice::detectTimeoutMs + 2000);
    process->start();
}

void MainWindow::on_pushButton_cityAutoInput_clicked()
{
    // One detection at a time; a second press while one runs changes nothing.
    if (cityProcess)
        return;
    const QString typed = ui->lineEdit_cityName->text().simplified();
    if (typed.isEmpty()) {
        runCityRequest(weatherservice::locationRequest(settings::loadWeatherEndpoint()),
                       &MainWindow::cityLocationReplied);
        return;
    }
    detectCityTemperature(typed);
}

void MainWindow::cityLocationReplied(const QByteArray &reply)
{
    const QString location = weatherservice::parseLocation(reply);
    if (location.isEmpty())
        return;
    ui->lineEdit_cityName->setText(location);
    detectCityTemperature(location);
}

void MainWindow::detectCityTemperature(const QString &city)
{
    // The service's own answer for an unknown place stays in the field for the
    // user to correct; it is never asked about or saved.
    if (city.contains(QLatin1String("not found")))
        return;
    detectedCity = city;
    runCityRequest(weatherservice::temperatureRequest(settings::loadWeatherEndpoint(), city, isF),
                   &MainWindow::cityTemperatureReplied);
}

void MainWindow::cityTemperatureReplied(const QByteArray &reply)
{
    int temperature = 0;
    if (!weatherservice::parseTemperature(reply, &temperature)) {
        slotSetStatusBar(tr("No temperature for this city."), 3000);
        return;
    }
    ui->label_weatherTemp->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    const QString unit = isF ? QStringLiteral("℉") : QStringLiteral("℃");
    ui->label_weatherTemp->setText(QString::number(temperature) + unit);
    if (detectedCity != city) {
        city = detectedCity;
        saveCity(city);
    }
    if (weatherWorker)
        weatherWorker->setCity(isF, city);
}
