/*
 * Keeps an optional program folder override, stored absolute and cleaned; without one, the
 * executable's folder is used.
 */
#include "base/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace seam {
namespace {
QString overridden;
}

QString programFolder()
{
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &path)
{
    overridden = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}
}
