#include "editor/canvas.h"

#include "base/prompt.h"
#include "editor/widgetboxtables_current.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {
Canvas::MediaConverter &mediaConverter()
{
    static Canvas::MediaConverter converter;
    return converter;
}

bool isBackgroundSuffix(const QString &suffix)
{
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("mp4"), QStringLiteral("gif")};
    return suffixes.contains(suffix);
}
}

Canvas::Canvas(QWidget *parent, bool previewMode)
    : CanvasBase(parent, previewMode)
{
    initWidgetBoxTables();
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setContainer(this);
    applyBackground();

    previewLabel = new QLabel(this);
    previewLabel->resize(0, 0);
    previewLabel->move(0, 0);
}

Canvas::~Canvas()
{
    clear();
}

void Canvas::setMediaConverter(MediaConverter converter)
{
    mediaConverter() = std::move(converter);
}

void Canvas::setBackgroundType(int type)
{
    backgroundType = type;
    applyBackground();
    emit emitSelectedWidget(this);
    update();
}

void Canvas::setBackgroundColor(const QColor &color)
{
    backgroundColor = color;
    applyBackground();
    update();
}

void Canvas::setBackgroundImagePath(const QString &path)
{
    const QString absolute = toThemeAbsolutePath(path);
    const QFileInfo info(absolute);
    // Checked before the kind, so typing a path asks nothing on the way.
    if (absolute.isEmpty() || !info.isFile())
        return;
    const QString suffix = info.suffix().toLower();
    if (!isBackgroundSuffix(suffix)) {
        seam::warning(this, tr("warning"), tr("Only bmp, jpg, jpeg, mp4 and gif file can be used for background."));
        emit emitSelectedWidget(this);
        return;
    }
    QString importedAbsolute;
    QString relative;
    if (!importImageToTheme(absolute, importedAbsolute, relative)) {
        qDebug() << "background could not be imported:" << absolute;
        emit emitSelectedWidget(this);
        return;
    }
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("gif")) {
        seam::warning(this, tr("warning"), tr("Click OK to start converting files. Please wait for a moment."));
        QString error;
        const QString firstFrame = mediaConverter() ? mediaConverter()(suffix, importedAbsolute, &error) : QString();
        if (firstFrame.isEmpty()) {
            // A failed conversion never becomes the background.
            seam::warning(this, tr("warning"),
                          error.isEmpty() ? tr("The file could not be converted.") : error);
            emit emitSelectedWidget(this);
            return;
        }
        relative = firstFrame;
        emit emitSelectedWidget(this);
    }
    backgroundImagePath = relative;
    applyBackground();
    update();
}

void Canvas::applyBackground()
{
    if (isPreviewMode())
        return;
    QPalette palette;
    if (backgroundType == 0) {
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(backgroundColor));
    } else {
        // A path that leads outside the theme names no picture.
        const QImage picture = picturereader::read(themeAssetPath(backgroundImagePath));
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap::fromImage(picture)));
    }
    setPalette(palette);
}

void Canvas::paintEvent(QPaintEvent *event)
{
    if (isPreviewMode())
        return;
    QPainter painter(this);
    paintDotGrid(painter, event->rect());
    // The outline of a round 480 x 480 screen.
    if (width() == 480 && height() == 480)
        painter.drawEllipse(QRect(QPoint(0, 0), QPoint(478, 478)));
}
