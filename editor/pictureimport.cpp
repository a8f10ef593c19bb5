#include "editor/pictureimport.h"

#include "base/prompt.h"
#include "compiler/mediaconversion.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString text(const char *source)
{
    return QCoreApplication::translate("PictureImport", source);
}
}

QString takeIntoTheme(QWidget *parent, const QString &file, bool announceConversion)
{
    QString absolutePath;
    QString relativePath;
    if (!importImageToTheme(file, absolutePath, relativePath)) {
        seam::warning(parent, text("warning"), text("The file could not be copied into the theme."));
        return QString();
    }
    const QString suffix = QFileInfo(absolutePath).suffix();
    const bool media = suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
                       || suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    if (media && announceConversion)
        seam::warning(parent, text("warning"), text("Click OK to start converting files. Please wait for a moment."));
    const FrameConversion conversion = convertMedia(suffix, absolutePath);
    if (conversion.status == FrameConversion::Failed) {
        seam::warning(parent, text("warning"), conversion.message);
        return QString();
    }
    return conversion.status == FrameConversion::Converted ? conversion.firstFrame : relativePath;
}
