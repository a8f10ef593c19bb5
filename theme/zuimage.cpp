/*
 * Implements the picture element: a label that shows a decoded picture at its natural size over a
 * palette background, which is translucent blue without a picture and fully transparent with one.
 * Panel edits go through setImagePath, which checks the file, lets picturechoice refuse it and
 * imports it into the theme, and only then stores the relative path and shows the copy. readXml
 * instead shows the stored path without importing anything. Both routes end in showPicture, the
 * only place that sets the image member and swaps the background colour. buildDeviceRecord and
 * atStoredSize are static and work from the stored XML alone.
 */
#include "theme/zuimage.h"

#include "base/prompt.h"
#include "editor/canvasbase.h"
#include "theme/picturechoice.h"
#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QDebug>
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>
#include <climits>

using namespace themexml;

namespace {
// Marks an element without a picture; fully transparent once one shows, so
// the transparent parts of a PNG show what lies behind.
const QColor placeholderColour(85, 170, 255, 76);
const QColor pictureColour(85, 170, 255, 0);

// The caller lowers the suffix first, so "PNG" passes as "png", while "gif" is refused.
bool isPictureSuffix(const QString &suffix)
{
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg")
           || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png");
}
}

zuImage::zuImage(QWidget *parent)
    : QLabel(parent)
{
    widgetType = widgetkind::image;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    signalList = QStringList{QStringLiteral("pressed"), QStringLiteral("released")};
    // Without auto-fill the background brush set by setBackgroundBrush is not painted, and the
    // placeholder colour would not show.
    setAutoFillBackground(true);
    setBackgroundBrush(placeholderColour);
}

void zuImage::setBackgroundBrush(const QColor &colour)
{
    // Works on a copy of the current palette, so only the background role's brush changes (in
    // every colour group) and the other roles keep their values.
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(colour));
    setPalette(palette);
}

void zuImage::initNewWidget(int number, QPoint pos)
{
    resize(100, 100);
    // imagePath is still empty on a freshly built element, so this takes the empty-path branch and
    // shows the placeholder at 100 by 100.
    setImagePath(imagePath);
    placeNewWidget(this, QString::fromLatin1(typeWord), number, pos);
}

void zuImage::showPicture(const QString &absolutePath)
{
    // The old pixmap is dropped first, so a failed decode never leaves a previous picture over the
    // placeholder.
    clear();
    image = picturereader::read(absolutePath);
    if (image.isNull()) {
        // The stored size stays, so the element can still be found and chosen.
        setBackgroundBrush(placeholderColour);
        return;
    }
    setPixmap(QPixmap::fromImage(image));
    // The label takes the picture's own size: a 640 by 480 picture makes a 640 by 480 element,
    // whatever the geometry was before.
    resize(image.size());
    setBackgroundBrush(pictureColour);
}

void zuImage::setImagePath(QString path)
{
    setStyleSheet(QString());
    if (path.isEmpty()) {
        imagePath.clear();
        showPicture(QString());
        return;
    }

    // Relative panel paths resolve against the theme folder. imagePath is replaced only after the
    // import below succeeds, so every early return leaves both the stored path and the shown
    // picture as they were.
    const QString absolute = toThemeAbsolutePath(path);
    const QFileInfo info(absolute);
    if (!info.isFile()) {
        // Nothing to import yet, most often a path still being typed: the
        // element keeps its picture and the panel keeps its editor.
        return;
    }
    if (!isPictureSuffix(info.suffix().toLower())) {
        seam::warning(this, tr("warning"), tr("Only bmp, png, jpg and jpeg file can be used for Image."));
        // Telling the canvas after a refusal lets the panel show the path that was kept rather
        // than the rejected one.
        notifyCanvas(this);
        return;
    }
    if (!picturechoice::accept(this, absolute)) {
        notifyCanvas(this);
        return;
    }

    QString importedAbsolute;
    QString importedRelative;
    if (!importImageToTheme(absolute, importedAbsolute, importedRelative)) {
        qDebug() << "picture could not be imported:" << absolute;
        notifyCanvas(this);
        return;
    }
    // The imported copy, not the file the user chose, is what gets stored and shown.
    imagePath = importedRelative;
    showPicture(importedAbsolute);
}

void zuImage::writeXml(QDomDocument &doc, QDomElement &parent)
{
    // appendWidgetElement writes the common part; the three children added here are the names
    // readChild below recognises.
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(appendTextElement(doc, QStringLiteral("imagePath"), imagePath));
    element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(isEnable)));
    element.appendChild(appendTextElement(doc, QStringLiteral("imageDelay"), intText(imageDelay)));
}

void zuImage::readXml(QDomNode node, bool newIds)
{
    auto readChild = [&](const QString &name, const QDomElement &child) {
        const QString value = child.text();
        if (name == QLatin1String("imagePath"))
            imagePath = value;
        else if (name == QLatin1String("isEnable"))
            isEnable = flagValue(value);
        else if (name == QLatin1String("imageDelay"))
            imageDelay = int(qMin(uintValue(value), unsigned(INT_MAX)));
    };
    bool isHide = false;
    CanvasBase *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here

    // Opening or previewing only shows the picture: nothing is imported, and a
    // path that leads outside the theme folder shows the placeholder.
    setStyleSheet(QString());
    // A missing or undecodable file goes through showPicture's null branch, so the element keeps
    // the geometry it was stored with.
    showPicture(themeAssetPath(imagePath));
    readDone(this, canvas, isHide);
}

deviceRecord zuImage::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    QRect rect;
    QString path;
    unsigned delay = 0;
    // A repeated child overwrites the earlier one, so the last geometry, path or delay wins; other
    // children are skipped.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            rect = geometryValue(child);
        } else if (name == QLatin1String("imagePath")) {
            path = child.text();
        } else if (name == QLatin1String("imageDelay")) {
            delay = uintValue(child.text());
        }
    }

    // Layout: kind 4, id, x, y, width, height, path, frame count, delay. Each number is cut to 16
    // bits, so an x of -1 becomes 65535 and a delay of 70000 becomes 4464.
    return deviceRecord{
        4,
        deviceId(element),
        int(quint16(rect.x())),
        int(quint16(rect.y())),
        int(quint16(rect.width())),
        int(quint16(rect.height())),
        path,
        int(quint16(countImageFrames(path))),
        int(quint16(delay)),
    };
}

deviceRecord zuImage::atStoredSize(deviceRecord record, QSize stored)
{
    // Indices 4 and 5 are the width and height in the layout built above, and the size check keeps
    // a shorter record from being indexed past its end.
    if (record.size() > 5) {
        record[4] = int(quint16(stored.width()));
        record[5] = int(quint16(stored.height()));
    }
    return record;
}
