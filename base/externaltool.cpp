#include "base/externaltool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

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

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // A start slower than the time given (a loaded machine) is a tool that
    // did not finish in time, not one that cannot be started.
    const bool started = process.waitForStarted(timeoutMs);
    if (!started && process.error() != QProcess::Timedout) {
        run.status = ToolRun::FailedToStart;
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 could not be started.")).arg(name);
        return run;
    }
    if (!started || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        run.status = ToolRun::TimedOut;
        run.message = translated(QT_TRANSLATE_NOOP("ExternalTool", "%1 did not finish in time.")).arg(name);
        return run;
    }
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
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
