/*
 * Implements the progress-bar element. Its look is a style sheet that is rebuilt from showType,
 * the three colours and the two picture paths whenever one of them changes. Pictures chosen in the
 * panel go through importPicture, which copies them into the theme and stores the theme-relative
 * path. readXml sets the same members directly and rebuilds the style sheet once, while
 * buildDeviceRecord reads only the stored XML. The constructor, initNewWidget and readXml each set
 * the value to 50, so both the background and the fill show.
 */
#include "theme/zuprogressbar.h"

#include "editor/canvasbase.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "theme/picturechoice.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QFileInfo>
#include <algorithm>
#include <QPalette>

using namespace themexml;

namespace {
// 0xffRRGGBB in base 16: the style sheet ignores the colour's own alpha.
QString styleColour(const QColor &colour)
{
    // The 0xff prefix always yields eight digits, so black gives "ff000000" rather than "0". The
    // defaults give "ffe6e6e6" for bgColor (230,230,230) and "ff06b025" for fgColor (6,176,37).
    return QString::number(0xff000000u | quint32(colour.rgb() & 0xffffffu), 16);
}

// A style-sheet string for a picture the bar may show: quoted with its
// backslashes and quotes escaped, so a file name cannot end the rule early.
// Only pictures inside the theme folder of a sane size are named; the style
// sheet cannot carry line breaks, so such a name is left out as well.
QString pictureUrl(const QString &storedPath)
{
    QString path = themeAssetPath(storedPath);
    const bool hasControl = std::any_of(path.cbegin(), path.cend(),
                                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    // Each of these cases gives an empty url, so the bar draws no picture instead of naming the
    // path.
    if (path.isEmpty() || hasControl || !picturereader::checkedSize(path).isValid())
        return QStringLiteral("url(\"\")");
    // Backslashes are doubled before quotes are escaped, because the other order would double the
    // backslash just added in front of each quote. For example, C:\x"y.png becomes C:\\x\"y.png.
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    path.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("url(\"") + path + QStringLiteral("\")");
}
}

zuProgressBar::zuProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , sensorBoundProperties(this)
{
    isEnable = true;
    widgetType = widgetkind::progressBar;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    setTextVisible(false);
    setValue(50);
}

void zuProgressBar::initNewWidget(int number, QPoint pos)
{
    resize(120, 20);
    setValue(50);
    placeNewWidget(this, QString::fromLatin1(typeWord), number, pos);
}

void zuProgressBar::setFontColor(QColor colour)
{
    fontColor = colour;
    setPaletteBrush(this, QPalette::WindowText, colour);
}

void zuProgressBar::setDefaultPercent(int percent)
{
    // Values outside 0 to 100 are ignored, so 101 leaves both the bar and defaultPercent
    // unchanged. An accepted value is shown until readXml or initNewWidget sets 50 again.
    if (percent < 0 || percent > 100)
        return;
    setValue(percent);
    defaultPercent = percent;
}

void zuProgressBar::setShowPercentText(bool show)
{
    setTextVisible(show);
    showPercentText = show;
}

void zuProgressBar::setShowType(int type)
{
    showType = type;
    // fillPropertyBrowser chooses its groups by showType, so the canvas is told of the change. Any
    // int is stored as given, and only image switches the style sheet to pictures.
    notifyCanvas(this);
    updateStyleSheet();
}

void zuProgressBar::setBgColor(QColor colour)
{
    bgColor = colour;
    updateStyleSheet();
}

void zuProgressBar::setFgColor(QColor colour)
{
    fgColor = colour;
    updateStyleSheet();
}

void zuProgressBar::setFrameColor(QColor colour)
{
    frameColor = colour;
    updateStyleSheet();
}

bool zuProgressBar::importPicture(const QString &path, QString &stored, QString &absolutePath)
{
    absolutePath.clear();
    if (path.isEmpty()) {
        // An empty path reports a change only when a picture was stored before. absolutePath stays
        // empty in this case, so the caller resizes nothing.
        const bool changed = !stored.isEmpty();
        stored.clear();
        return changed;
    }
    const QString source = toThemeAbsolutePath(path);
    // A path naming no file returns false and leaves stored untouched.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return false;
    if (!picturechoice::accept(this, source)) {
        notifyCanvas(this);   // the page shows the picture kept
        return false;
    }
    QString relative;
    if (!importImageToTheme(source, absolutePath, relative))
        return false;
    // stored changes only here or in the empty-path branch; every failure leaves it as it was.
    stored = relative;
    return true;
}

void zuProgressBar::setBgImagePath(QString path)
{
    QString absolutePath;
    // absolutePath is non-empty only after a successful import, so clearing the picture never
    // changes the bar's size.
    if (importPicture(path, bgImagePath, absolutePath) && !absolutePath.isEmpty()) {
        // A picture whose size cannot be trusted leaves the bar as it is
        // rather than shrinking it out of reach.
        const QSize size = picturereader::checkedSize(absolutePath);
        if (size.isValid())
            resize(size);
    }
    // Runs whatever importPicture returned, so the style sheet always follows the stored path.
    updateStyleSheet();
}

void zuProgressBar::setFgImagePath(QString path)
{
    QString absolutePath;
    // The fill picture never resizes the bar, so the result of importPicture is not needed here.
    importPicture(path, fgImagePath, absolutePath);
    updateStyleSheet();
}

QString zuProgressBar::buildStyleSheet() const
{
    QString bar = QStringLiteral("QProgressBar {");
    QString chunk = QStringLiteral("QProgressBar::chunk {");
    // Any showType other than image draws colours, so a stored 5 looks the same as the colour
    // type.
    if (showType == image) {
        bar += QStringLiteral("border: 0;background-image: ") + pictureUrl(bgImagePath) + QStringLiteral(";}");
        chunk += QStringLiteral("background-image: ") + pictureUrl(fgImagePath) + QStringLiteral(";}");
    } else {
        // With the defaults this gives "QProgressBar {border: 1px solid
        // #FFBCBCBC;background-color: #ffe6e6e6;}QProgressBar::chunk {background-color:
        // #ff06b025;}". Only the frame colour is upper-cased.
        bar += QStringLiteral("border: 1px solid #") + styleColour(frameColor).toUpper()
               + QStringLiteral(";background-color: #") + styleColour(bgColor) + QStringLiteral(";}");
        chunk += QStringLiteral("background-color: #") + styleColour(fgColor) + QStringLiteral(";}");
    }
    return bar + chunk;
}

void zuProgressBar::updateStyleSheet()
{
    setStyleSheet(buildStyleSheet());
}

void zuProgressBar::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), tr("Geometry"));
    browser->addEnumProperty(nullptr, widget, QStringLiteral("showType"), tr("Show Type"),
                             QStringList{tr("Color"), tr("Image")});
    // The type is read through the given widget's property rather than the member. A value other
    // than 0 or 1 gets neither the colour group nor the picture group.
    const int type = getWidgetProperty(widget, QStringLiteral("showType")).toInt();
    if (type == color) {
        QtVariantProperty *group = browser->addGroupProperty(tr("Color"));
        QtBrowserItem *item =
            browser->addVariantProperty(group, widget, QStringLiteral("bgColor"), tr("Background Color"));
        browser->addVariantProperty(group, widget, QStringLiteral("fgColor"), tr("Foreground Color"));
        browser->addVariantProperty(group, widget, QStringLiteral("frameColor"), tr("Frame Color"));
        browser->collapseAll(item);
    } else if (type == image) {
        QtVariantProperty *group = browser->addGroupProperty(tr("Image"));
        QtBrowserItem *item = browser->addTypedProperty(group, widget, QtPathPropertyManager::pathTypeId,
                                                        QStringLiteral("bgImagePath"), tr("Background Image"));
        browser->addTypedProperty(group, widget, QtPathPropertyManager::pathTypeId,
                                  QStringLiteral("fgImagePath"), tr("Foreground Image"));
        browser->collapseAll(item);
    }
    // The sensor rows come last for both show types.
    addSensorDataGroup(browser, widget, binding);
}

void zuProgressBar::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);

    // An empty path gives an element without text.
    auto pathText = [](const QString &path) { return path.isEmpty() ? QString() : path; };
    QDomElement style = doc.createElement(QStringLiteral("style"));
    style.appendChild(appendTextElement(doc, QStringLiteral("showType"), intText(showType)));
    // Colours are written with their alpha; buildDeviceRecord later keeps only the low 24 bits.
    style.appendChild(appendTextElement(doc, QStringLiteral("bgColor"), colorText(bgColor.rgba())));
    style.appendChild(appendTextElement(doc, QStringLiteral("fgColor"), colorText(fgColor.rgba())));
    style.appendChild(appendTextElement(doc, QStringLiteral("frameColor"), colorText(frameColor.rgba())));
    style.appendChild(appendTextElement(doc, QStringLiteral("bgImagePath"), pathText(bgImagePath)));
    style.appendChild(appendTextElement(doc, QStringLiteral("fgImagePath"), pathText(fgImagePath)));
    element.appendChild(style);
    element.appendChild(binding.sensorElement(doc));
}

void zuProgressBar::readXml(QDomNode node, bool newIds)
{
    // Members are set directly: opening or previewing a theme imports
    // nothing, resizes nothing and does not disturb the panel.
    auto readChild = [&](const QString &name, const QDomElement &child) {
        // Only the style and sensor children are handled here. Inside style each item is matched
        // by tag name, unknown items are skipped, and a repeated item overwrites the earlier one.
        if (name == QLatin1String("style")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull();
                 item = item.nextSiblingElement()) {
                const QString itemName = item.tagName();
                if (itemName == QLatin1String("showType"))
                    showType = intValue(item.text());
                else if (itemName == QLatin1String("bgColor"))
                    bgColor = colorValue(item.text());
                else if (itemName == QLatin1String("fgColor"))
                    fgColor = colorValue(item.text());
                else if (itemName == QLatin1String("frameColor"))
                    frameColor = colorValue(item.text());
                else if (itemName == QLatin1String("bgImagePath"))
                    bgImagePath = item.text();
                else if (itemName == QLatin1String("fgImagePath"))
                    fgImagePath = item.text();
            }
        } else if (name == QLatin1String("sensor")) {
            binding.readSensorElement(child);
        }
    };
    bool isHide = false;
    CanvasBase *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here

    // The style sheet is rebuilt once, after all members are read, instead of once per setter.
    updateStyleSheet();
    // Sets 50 again, whatever setDefaultPercent may have shown before.
    setValue(50);
    readDone(this, canvas, isHide);
    binding.resolve();
}

deviceRecord zuProgressBar::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    const QRect rect = geometryValue(element.firstChildElement(QStringLiteral("geometry")));
    const QDomElement style = element.firstChildElement(QStringLiteral("style"));
    // A missing style element or item gives an empty string, because the text of a null
    // QDomElement is empty.
    auto styleText = [&style](const char *name) {
        return style.firstChildElement(QLatin1String(name)).text();
    };
    const int showType = intValue(styleText("showType"));
    const int fastSensor = storedFastSensor(element);
    auto colourItem = [&styleText](const char *name) {
        // The colour text is parsed as base 16 and cut to RGB, so "ff06b025" gives 0x06b025 and
        // text that does not parse gives 0.
        return uint(styleText(name).toUInt(nullptr, 16) & 0xffffffu);
    };

    // Layout: kind 11, id, low byte of the sensor index, x, y, width, height, colour flag, three
    // colours, two paths. The flag is 1 only for showType 0 (colour), so image and any other
    // stored value give 0. Geometry is cut to 16 bits, so a width of 65537 becomes 1.
    return deviceRecord{
        11,
        deviceId(element),
        fastSensor & 0xff,
        int(quint16(rect.x())),
        int(quint16(rect.y())),
        int(quint16(rect.width())),
        int(quint16(rect.height())),
        showType == color ? 1 : 0,
        colourItem("bgColor"),
        colourItem("fgColor"),
        colourItem("frameColor"),
        styleText("bgImagePath"),
        styleText("fgImagePath"),
    };
}
