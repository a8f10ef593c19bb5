// The home page's theme preview: the theme's widgets built on the off-screen
// preview canvas over its quick background (or its colour), grabbed, and
// shown centred in the preview frame; a picture-sequence background plays.
#include "app/mainwindow.h"

#include "app/previewcover.h"
#include "app/themepreview.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "sensors/settings.h"
#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"
#include "ui_mainwindow.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// A picture stored by the theme, or the colour when it names nothing loadable.
void showBackground(QLabel *label, const QString &storedPath, const QColor &colour, const QSize &size)
{
    const QImage picture = picturereader::read(themeAssetPath(storedPath));
    if (!picture.isNull()) {
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(picture.size());
        return;
    }
    QImage fill(size, QImage::Format_RGB32);
    fill.fill(colour);
    label->setPixmap(QPixmap::fromImage(fill));
    label->resize(size);
}
}

void MainWindow::loadPreview(QString uiPath)
{
    previewFrameCount = 0;
    previewFrameIndex = 0;
    previewFrames.clear();
    previewPrepared.reset(QSize());
    previewThemeFile = uiPath;
    if (!uiPath.isEmpty())
        saveTargetUiPath(uiPath);
    renderPreview(uiPath, true);
    // Only a moving background needs the timer.
    if (previewFrameCount > 1)
        emit emitPreviewStart(previewInterval);
    else
        emit emitPreviewStop();
}

void MainWindow::slotPreviewRefresh()
{
    // The prepared pictures hold what a step would build, as long as the
    // preview is shown at the size they were made for.
    if (!previewPrepared.isEmpty() && placePreviewLabel(previewSize) == previewPrepared.shownSize()) {
        previewFrameIndex = quint16((previewFrameIndex + 1) % previewPrepared.count());
        const QPixmap &frame = previewPrepared.at(previewFrameIndex);
        if (!previewCover->isCovering()) {
            ui->label_preview->setPixmap(frame);
            return;
        }
        previewCover->showFrame(frame, previewPrepared.changedInto(previewFrameIndex));
        // Setting the label's picture repaints it and the window beneath
        // whole: only when what it shows beside the cover changes.
        if (!previewPrepared.sameOutsideOpaque(previewLabelFrame, previewFrameIndex)) {
            ui->label_preview->setPixmap(frame);
            previewLabelFrame = previewFrameIndex;
        }
        return;
    }
    previewPrepared.reset(QSize());
    renderPreview(previewThemeFile, false);
}

void MainWindow::slotPreviewResume()
{
    if (previewFrameCount > 1)
        emit emitPreviewStart(previewInterval);
}

void MainWindow::renderPreview(const QString &uiPath, bool start)
{
    QSize size;
    QColor colour(Qt::black);
    QList<QPointer<QWidget>> widgets;
    QDomDocument doc;
    // Without a theme, or with one that does not read, the preview is empty.
    const CurrentThemeScope scope(uiPath);
    // Its config.ini is read once, not again by every text element.
    const themesettings::ReadScope settings;
    if (!uiPath.isEmpty())
        loadThemeDocument(uiPath, doc);

    const QDomElement root = doc.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const int type = element.attribute(QStringLiteral("type")).toInt();
        if (element.tagName() == QLatin1String("widgetParent") && type == 1) {
            previewCanvas->readXml(element);
            const QRect geometry = themexml::geometryValue(element.firstChildElement(QStringLiteral("geometry")));
            size = themepreview::boundedThemeSize(geometry.width(), geometry.height());
            const QDomElement colourElement = element.firstChildElement(QStringLiteral("backgroundColor"));
            colour = colourElement.isNull() ? QColor(Qt::black) : themexml::colorValue(colourElement.text());
            const int delay = int(std::min(themexml::uintValue(
                element.firstChildElement(QStringLiteral("imageDelay")).text()), unsigned(INT_MAX)));
            if (start) {
                previewInterval = std::max(delay, themepreview::minFrameDelayMs);
                const QString quick = readFastBgPath(currentThemeDir);
                if (QFileInfo(themeAssetPath(quick)).isFile()) {
                    previewFrames = listImageFrames(quick).mid(0, 65535);
                    previewFrameCount = quint16(previewFrames.size());
                    previewFrameIndex = 0;
                    showBackground(previewCanvas->previewLabel, quick, colour, size);
                } else {
                    showBackground(previewCanvas->previewLabel, QString(), colour, size);
                }
            } else if (!previewFrames.isEmpty()) {
                // Frames that vanished since counting are never indexed.
                previewFrameIndex = quint16((previewFrameIndex + 1) % previewFrames.size());
                showBackground(previewCanvas->previewLabel, previewFrames.at(previewFrameIndex), colour, size);
            }
        } else if (element.tagName() == QLatin1String("widget")) {
            QWidget *parent = Designer::findCanvasChild(
                previewCanvas, element.attribute(QStringLiteral("parentName")));
            if (QWidget *widget = createWidgetFromXml(type, parent, element, false, true))
                widgets << widget;
        }
    }

    previewCanvas->resize(size);
    previewSize = size;
    const QSize shown = placePreviewLabel(size);

    QPixmap pixmap;
    if (previewPrepared.isEmpty() && previewFrames.size() > 1 && !size.isEmpty()
        && previewPrepared.fits(previewFrames.size(), size)) {
        // Every frame under the widgets just built, decoded and scaled once;
        // the steps after this one only show them.
        previewPrepared.reset(shown);
        for (const QString &frame : qAsConst(previewFrames)) {
            showBackground(previewCanvas->previewLabel, frame, colour, size);
            previewPrepared.append(previewPicture(size, shown));
        }
        pixmap = previewPrepared.at(previewFrameIndex % previewPrepared.count());
    } else {
        pixmap = previewPicture(size, shown);
    }
    ui->label_preview->setPixmap(pixmap);
    if (!previewCover)
        previewCover = new PreviewCover(ui->label_preview);
    // Only prepared frames, made for the label's size, share one opaque part.
    if (!previewPrepared.isEmpty()) {
        previewLabelFrame = quint16(previewFrameIndex % previewPrepared.count());
        previewCover->cover(pixmap, previewPrepared.opaqueRegion());
    } else {
        previewCover->uncover();
    }

    // Later widgets may be children of earlier ones: delete the last first.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        delete it->data();
    ui->label_preview->setAlignment(Qt::AlignCenter);
}

QSize MainWindow::placePreviewLabel(const QSize &size)
{
    const QRect frame = ui->label_frame->geometry();
    const QSize shown = themepreview::fittedPreviewSize(size, frame.size());
    ui->label_preview->setGeometry(frame.x() + (frame.width() - shown.width()) / 2,
                                   frame.y() + (frame.height() - shown.height()) / 2,
                                   shown.width(), shown.height());
    return shown;
}

QPixmap MainWindow::previewPicture(const QSize &size, const QSize &shown) const
{
    QPixmap pixmap = size.isEmpty() ? QPixmap() : previewCanvas->grab();
    if (size == QSize(480, 480)) {
        // The round panel: corners outside the glass are cut away.
        pixmap = roundedPixmap(pixmap.scaled(shown, Qt::KeepAspectRatio, Qt::FastTransformation), shown, 30);
    } else if (shown != size && !pixmap.isNull()) {
        pixmap = pixmap.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);   // shown keeps the ratio
    }
    return pixmap;
}

QPixmap MainWindow::roundedPixmap(QPixmap src, QSize size, int radius)
{
    if (src.isNull())
        return src;
    const QPixmap scaled = src.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, scaled);
    return result;
}
