#include "theme/picturechoice.h"

#include "base/prompt.h"
#include "theme/picturereader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Named, so the translation tools file these messages under "PictureChoice".
struct PictureChoice {
    Q_DECLARE_TR_FUNCTIONS(PictureChoice)
};

bool isMedia(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("mp4") || suffix == QLatin1String("gif");
}

bool isTooLargeToDecode(const QString &file)
{
    const QSize claimed = picturereader::claimedSize(file);
    return claimed.width() > 0 && claimed.height() > 0 && !picturereader::isSizeAcceptable(claimed);
}
}

namespace picturechoice {
bool accept(QWidget *parent, const QString &file)
{
    // Decoded, as the editor and the compiler will decode it: a header that
    // tells a size is no picture yet. One too large to decode is a picture
    // all the same, which the build refuses saying so.
    if (isMedia(file) || isTooLargeToDecode(file) || !picturereader::read(file).isNull())
        return true;
    seam::warning(parent, PictureChoice::tr("warning"),
                  PictureChoice::tr("The file %1 cannot be read as a picture.").arg(file));
    return false;
}
}
