// External programs (curl, ffmpeg, jpegtran, mplayer) behind one seam. Each
// runs by absolute path with an argument list, never through a shell, with no
// standard input, so nothing a theme or a user typed can change what runs.
// Tests point a tool name at a stub script.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace seam {
// Absolute path of the tool, or empty when it is not installed. Looked up in
// the system's program folders only (never the working or program folder).
QString toolPath(const QString &name);
// Points name at path (tests); an empty path restores the system lookup.
void setToolPath(const QString &name, const QString &path);
}

struct ToolRun {
    enum Status { Ok, Missing, FailedToStart, Crashed, ExitCode, TimedOut, Stopped };
    Status status = Missing;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    // A short text for the status bar or a box when status is not Ok.
    QString message;
    bool ok() const { return status == Ok; }
};

// Bounds the kernel keeps a tool within, whatever its input makes it do; 0
// leaves a bound as the program's own.
struct ToolLimits {
    // Its data: heap, anonymous mappings and thread stacks (address space
    // merely reserved does not count, so a tool with many threads still runs).
    qint64 memoryBytes = 0;
    // The size of any one file it writes; past it the write fails.
    qint64 fileBytes = 0;
};

// Looks at a running tool: called about every tenth of a second and whenever
// the tool writes to its standard output (which it may read), and once more
// after the tool ended. Returning false stops the tool (ToolRun::Stopped).
using ToolWatch = std::function<bool(QProcess &tool)>;

// Runs the tool and waits for it at most timeoutMs (then kills it). workDir is
// where it runs; empty means a fresh private temporary folder that is removed
// afterwards (pass a folder of your own when the tool writes files you want).
ToolRun runTool(const QString &name, const QStringList &arguments, const QString &workDir,
                int timeoutMs);

// The same within limits and watched: the tool's standard output is left to
// watch (not collected), its standard error is discarded.
ToolRun runTool(const QString &name, const QStringList &arguments, const QString &workDir,
                int timeoutMs, const ToolLimits &limits, const ToolWatch &watch);
