#include "base/externaltool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {
QMutex overridesLock;
QHash<QString, QString> overrides;

QString translated(const char *text)
{
    return QCoreApplication::translate("ExternalTool", text);
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Sets its limits in the child, between fork and exec.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(const ToolLimits &limits) : limits(limits) {}

protected:
    void setupChildProcess() override
    {
        // A group of its own, so that stopping it stops what it started too.
        setpgid(0, 0);
        lower(RLIMIT_DATA, limits.memoryBytes);
        lower(RLIMIT_FSIZE, limits.fileBytes);
    }

private:
    static void lower(int resource, qint64 bytes)
    {
        if (bytes <= 0)
            return;
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0)
            return;
        const rlim_t wanted = rlim_t(bytes);
        if (limit.rlim_max == RLIM_INFINITY || wanted < limit.rlim_max)
            limit.rlim_max = wanted;
        limit.rlim_cur = limit.rlim_max;
        setrlimit(resource, &limit);
    }

    ToolLimits limits;
};

// Kills the tool and every process it started, and waits (a little) until
// they are gone: none of them writes into the tool's folder afterwards.
void stop(QProcess &process)
{
    const pid_t group = pid_t(process.processId());
    if (group > 0)
        ::kill(-group, SIGKILL);
    process.kill();
    process.waitForFinished(1000);
    for (int i = 0; group > 0 && i < 200 && ::kill(-group, 0) == 0; ++i)
        QThread::msleep(10);
}

// Waits for a watched tool: its output is the watch's, read as it comes.
// False when the watch stopped it or the time ran out (status set).
bool watchTool(QProcess &process, const QDeadlineTimer &deadline, const ToolWatch &watch, ToolRun &run)
{
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            run.status = ToolRun::TimedOut;
            return false;
        }
        process.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 100)));
        if (!watch(process)) {
            run.status = ToolRun::Stopped;
            return false;
        }
    }
    if (!watch(process)) {
        run.status = ToolRun::Stopped;
        return false;
    }
    return true;
}
}

namespace seam {
QString toolPath(const QString &name)
{
    {
        QMutexLocker lock(&overridesLock);
        const auto it = overrides.constFind(name);
        if (it != overrides.constEnd())
            return isExecutableFile(*it) ? *it : QString();
    }
    // A bare name only: "../x" or "/tmp/x" must not pick another program.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    static const char *const folders[] = {"/usr/bin", "/bin", "/usr/local/bin"};
    for (const char *folder : folders) {
        const QString candidate = QString::fromLatin1(folder) + QLatin1Char('/') + name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return QString();
}

void setToolPath(const QString &name, const QString &path)
{
    QMutexLocker lock(&overridesLock);
    if (path.isEmpty())
        overrides.remove(name);
    else
        overrides.insert(name, path);
}
}

ToolRun runTool(const QString &name, const QStringList &arguments, const QString &workDir,
                int timeoutMs)
{
    return runTool(name, arguments, workDir, timeoutMs, ToolLimits(), ToolWatch());
}

ToolRun runTool(const QString &name, const QStringList &arguments, const QString &workDir,
                int timeoutMs, const ToolLimits &limits, const ToolWatch &watch)
{
    ToolRun run;
    const QString program = seam::toolPath(name);
    if (program.isEmpty()) {
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 is not installed.")).arg(name);
        return run;
    }
    QTemporaryDir scratch;
    QString folder = workDir;
    if (folder.isEmpty()) {
        if (!scratch.isValid()) {
            run.status = ToolRun::FailedToStart;
            run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "No temporary folder for %1.")).arg(name);
            return run;
        }
        folder = scratch.path();
    }

    const QDeadlineTimer deadline(timeoutMs);
    LimitedProcess process(limits);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    // Nobody reads it while the watch runs; collected, it could grow unbounded.
    if (watch)
        process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // A start slower than the time given (a loaded machine) is a tool that
    // did not finish in time, not one that cannot be started.
    const bool started = process.waitForStarted(timeoutMs);
    if (!started && process.error() != QProcess::Timedout) {
        run.status = ToolRun::FailedToStart;
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 could not be started.")).arg(name);
        return run;
    }
    bool finished = false;
    if (started && watch)
        finished = watchTool(process, deadline, watch, run);
    else if (started)
        finished = process.waitForFinished(timeoutMs);
    if (!finished && run.status != ToolRun::Stopped)
        run.status = ToolRun::TimedOut;
    if (!finished) {
        stop(process);
        run.message = run.status == ToolRun::Stopped
                          ? translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 was stopped.")).arg(name)
                          : translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 did not finish in time.")).arg(name);
        return run;
    }
    if (!watch) {
        run.standardOutput = process.readAllStandardOutput();
        run.standardError = process.readAllStandardError();
    }
    run.exitCode = process.exitCode();
    if (process.exitStatus() != QProcess::NormalExit) {
        run.status = ToolRun::Crashed;
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 stopped abnormally.")).arg(name);
    } else if (run.exitCode != 0) {
        run.status = ToolRun::ExitCode;
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 failed (exit code %2)."))
                          .arg(name)
                          .arg(run.exitCode);
    } else {
        run.status = ToolRun::Ok;
    }
    return run;
}
