#include "legacy/canvas.h"

#include "base/prompt.h"
#include "legacy/canvaselement.h"
#include "legacy/mediaconversion.h"
#include "legacy/widgetboxtables.h"
#include "legacy/widgetfromxml.h"
#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"

#include <QDebug>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

namespace legacy {
namespace {
bool isBackgroundSuffix(const QString &suffix)
{
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("mp4"), QStringLiteral("gif")};
    return suffixes.contains(suffix);
}
}

Canvas::Canvas(QWidget *parent)
    : CanvasBase(parent, false)
{
    initWidgetBoxTables();
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setContainer(this);
    applyBackground();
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
        const FrameConversion conversion = legacy::convertMedia(suffix, importedAbsolute);
        emit emitSelectedWidget(this);
        if (conversion.status != FrameConversion::Converted) {
            // A failed conversion never becomes the background.
            seam::warning(this, tr("warning"), conversion.message);
            return;
        }
        relative = conversion.firstFrame;
    }
    backgroundImagePath = relative;
    applyBackground();
    update();
}

void Canvas::applyBackground()
{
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
    QPainter painter(this);
    paintDotGrid(painter, event->rect());
}

QPoint Canvas::unsnappedDropPosition(const QPoint &pos, QWidget *) const
{
    // No clamping: a widget may be left partly or wholly off the canvas.
    return pos;
}

QWidget *Canvas::createPastedWidget(int type, const QDomElement &element)
{
    return createWidgetFromXml(type, container, element, true);
}

QWidget *Canvas::createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab)
{
    // The older text, number and date-time write the older elements.
    if (typeWord == QLatin1String(zuText::typeWord))
        return dropNewWidget<zuText>(this, pos, container, tab);
    if (typeWord == QLatin1String(zuNumber::typeWord))
        return dropNewWidget<zuNumber>(this, pos, container, tab);
    if (typeWord == QLatin1String(zuDateTime::typeWord))
        return dropNewWidget<zuDateTime>(this, pos, container, tab);
    return CanvasBase::createDroppedWidget(typeWord, pos, tab);
}

void Canvas::writeXml(QDomDocument &doc, QDomElement &root)
{
    canvasElement element;
    element.geometry = geometry();
    element.backgroundType = backgroundType;
    element.backgroundColor = backgroundColor;
    element.backgroundImagePath = backgroundImagePath;
    element.imageDelay = imageDelay;
    writeCanvasElement(doc, root, objectName(), element);
}

void Canvas::readXml(QDomNode node)
{
    canvasElement current;
    current.geometry = geometry();
    current.backgroundType = backgroundType;
    current.backgroundColor = backgroundColor;
    current.backgroundImagePath = backgroundImagePath;
    current.imageDelay = imageDelay;
    const canvasElement read = readCanvasElement(node, current);
    setGeometry(read.geometry);
    backgroundType = read.backgroundType;
    backgroundColor = read.backgroundColor;
    backgroundImagePath = read.backgroundImagePath;
    imageDelay = read.imageDelay;
    applyBackground();
    update();
}
}
