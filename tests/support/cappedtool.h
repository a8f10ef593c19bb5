// A stand-in body for an external tool: the real tool, bounded to a fraction
// of what an unbounded decode of an oversized picture would take (1 GB of
// memory, 200 MB a file), so a test sees a run past the bounds fail.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {
// Shell lines (after "#!/bin/sh") that run realTool with the script's arguments.
inline QByteArray cappedToolScript(const QString &realTool)
{
    return "ulimit -v 1000000\nulimit -f 400000\nexec '" + realTool.toUtf8() + "' \"$@\"";
}
}
