// Runs a real tool as on a machine of many logical CPUs (see
// manycpus/manycpus.c): what a test needs to see the tool's thread pools,
// and the memory they take, as a large machine makes them. A test using it
// is given VISTREL_MANYCPUS_LIBRARY, the preloaded library's path.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace testsupport {
// Shell lines (after "#!/bin/sh") that run realTool with the script's
// arguments, showing it cpus logical CPUs.
inline QByteArray onManyCpusScript(const QString &realTool, int cpus)
{
    return "export LD_PRELOAD='" VISTREL_MANYCPUS_LIBRARY "'\nexport VISTREL_SHOWN_CPUS="
           + QByteArray::number(cpus) + "\nexec '" + realTool.toUtf8() + "' \"$@\"";
}

// What nproc answers when shown cpus: a test's check that the showing works.
inline int cpusShownTo(int cpus)
{
    QProcess nproc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VISTREL_MANYCPUS_LIBRARY));
    environment.insert(QStringLiteral("VISTREL_SHOWN_CPUS"), QString::number(cpus));
    nproc.setProcessEnvironment(environment);
    nproc.setStandardInputFile(QProcess::nullDevice());
    nproc.start(QStringLiteral("nproc"), QStringList());
    if (!nproc.waitForFinished(60000))
        return 0;
    return nproc.readAllStandardOutput().trimmed().toInt();
}
}
