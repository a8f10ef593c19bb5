/*
 * Brings a chosen file into the theme in three steps, each ending with a warning and a null text
 * on failure. picturechoice::accept screens the file, and importImageToTheme copies it and reports
 * its absolute and theme-relative paths. convertMedia then decides whether the theme stores that
 * relative path or a converted first frame.
 */
#include "editor/pictureimport.h"

#include "base/prompt.h"
#include "compiler/mediaconversion.h"
#include "theme/picturechoice.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Named, so the translation tools file these messages under "PictureImport".
struct PictureImport {
    Q_DECLARE_TR_FUNCTIONS(PictureImport)
};
}

QString takeIntoTheme(QWidget *parent, const QString &file, bool announceConversion)
{
    if (!picturechoice::accept(parent, file))
        return QString();
    QString absolutePath;
    QString relativePath;
    if (!importImageToTheme(file, absolutePath, relativePath)) {
        seam::warning(parent, PictureImport::tr("warning"),
                      PictureImport::tr("The file could not be copied into the theme."));
        return QString();
    }
    const QString suffix = QFileInfo(absolutePath).suffix();
    // Compared without case, so "MP4" or "Gif" also get the advance notice.
    const bool media = suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
                       || suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    if (media && announceConversion)
        seam::warning(parent, PictureImport::tr("warning"),
                      PictureImport::tr("Click OK to start converting files. Please wait for a moment."));
    // Every file goes through convertMedia, not only videos. Any status other than Failed or
    // Converted returns the copied file's relative path.
    const FrameConversion conversion = convertMedia(suffix, absolutePath);
    if (conversion.status == FrameConversion::Failed) {
        seam::warning(parent, PictureImport::tr("warning"), conversion.message);
        return QString();
    }
    return conversion.status == FrameConversion::Converted ? conversion.firstFrame : relativePath;
}
