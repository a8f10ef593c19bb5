/*
 * Turns theme elements into C source for the display's widget library. Each per-kind writer first
 * gathers the element's children with walk() and pushes them onto the live widget. It then reads
 * the widget back to build the create call through call(), so the element's values win and the
 * widget's own values fill what the element lacks. The text, number, date/time and progress-bar
 * writers also append the characters they show to the caller's collection and leave the element's
 * font on the caller's font. Every picture symbol made along the way lands in imageSymbolList.
 * writeCSource picks the writer by the widgetType property, and canvasCSource is called on its own
 * for the background element.
 */
#include "legacy/csourceexport.h"

#include "compiler/fontmaker.h"
#include "compiler/fontnametable.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QDomNode>

namespace legacy {

// All strings are empty, so a characterSet reference adds nothing to the collected characters.
const QList<QStringList> characterSetTable{QStringList{QString(), QString(), QString()},
                                           QStringList{QString(), QString(), QString()},
                                           QStringList{QString(), QString(), QString()},
                                           QStringList{QString(), QString(), QString()},
                                           QStringList{QString(), QString(), QString()}};
// Nothing in this file clears the list, so symbols from earlier exports stay until the caller
// clears it.
QList<QPair<QString, QByteArray>> imageSymbolList;

namespace {
// Named, so the translation tools file these messages under "LegacyCSource".
struct LegacyCSource {
    Q_DECLARE_TR_FUNCTIONS(LegacyCSource)
};

// The element's children as the export reads them: a later child of a name
// overrides an earlier one, so only the last of each is kept.
struct ElementWalk
{
    QString objectName;
    QString parentName;
    int x = 0, y = 0, width = 0, height = 0;
    // This is set when a geometry child exists, even an empty one, and applyGeometry then places
    // the widget at whatever was read, zeros included.
    bool hasGeometry = false;
    // This is read from any element, whether or not the caller lists it in names.
    bool isHide = false;
    QMap<QString, QString> children;   // direct children of the kind
    QMap<QString, QString> font;       // children of "font"
    QList<int> characterSets;          // in document order
};

// toInt gives 0 for text that is not a whole number, so a garbled value reads as 0.
int number(const QString &text)
{
    return text.toInt();
}

// Any non-zero integer counts as true; the word "true" is not a number and reads as false.
bool flag(const QString &text)
{
    return text.toInt() != 0;
}

// The text is parsed as hexadecimal ARGB, e.g. "ff06b025" is opaque green; unparseable text gives
// 0, which is fully transparent black.
QColor colour(const QString &text)
{
    return QColor::fromRgba(text.toUInt(nullptr, 16));
}

// Only tags listed in names go into children. Geometry, isHide and, when readsFont is set, font
// are always taken. A repeated geometry or font child merges into what the earlier ones left.
ElementWalk walk(const QDomNode &node, const QStringList &names, bool readsFont)
{
    ElementWalk w;
    const QDomElement element = node.toElement();
    w.objectName = element.attribute(QStringLiteral("objectName"));
    w.parentName = element.attribute(QStringLiteral("parentName"));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            for (QDomElement g = child.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
                const QString part = g.tagName();
                if (part == QLatin1String("x"))
                    w.x = number(g.text());
                else if (part == QLatin1String("y"))
                    w.y = number(g.text());
                else if (part == QLatin1String("width"))
                    w.width = number(g.text());
                else if (part == QLatin1String("height"))
                    w.height = number(g.text());
            }
            w.hasGeometry = true;
        } else if (name == QLatin1String("font") && readsFont) {
            for (QDomElement f = child.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
                w.font.insert(f.tagName(), f.text());
        } else if (name == QLatin1String("isHide")) {
            w.isHide = flag(child.text());
        } else if (name == QLatin1String("characterSet") && names.contains(name)) {
            // Every characterSet is kept in order, because this branch comes before the generic
            // one, which keeps only the last child of a name.
            w.characterSets.append(number(child.text()));
        } else if (names.contains(name)) {
            w.children.insert(name, child.text());
        }
    }
    return w;
}

// The widget takes the place within the bounds its readers keep (a hand-made
// number would overflow its rectangle); the text writes the numbers as stored.
void applyGeometry(QWidget *widget, const ElementWalk &w)
{
    using themexml::maxStoredExtent;
    using themexml::minStoredPosition;
    // Without a geometry child the widget keeps its place; positions and sizes are clamped
    // separately, so a negative width becomes 0.
    if (w.hasGeometry && widget)
        widget->setGeometry(qBound(minStoredPosition, w.x, maxStoredExtent),
                            qBound(minStoredPosition, w.y, maxStoredExtent), qBound(0, w.width, maxStoredExtent),
                            qBound(0, w.height, maxStoredExtent));
}

// The caller's font takes what "font" carries; the rest stays as it was.
void applyFont(QFont &font, const ElementWalk &w)
{
    if (w.font.contains(QStringLiteral("fontName")))
        font.setFamily(w.font.value(QStringLiteral("fontName")));
    if (w.font.contains(QStringLiteral("fontSize"))) {
        const int points = number(w.font.value(QStringLiteral("fontSize")));
        // A zero or negative size leaves the font's size unchanged.
        if (points > 0)
            font.setPointSize(points);
    }
    // 75 and 50 are Qt's bold and normal weights on the older weight scale.
    if (w.font.contains(QStringLiteral("bold")))
        font.setWeight(flag(w.font.value(QStringLiteral("bold"))) ? 75 : 50);
    if (w.font.contains(QStringLiteral("italic")))
        font.setItalic(flag(w.font.value(QStringLiteral("italic"))));
}

void appendCharacterSets(QString &characters, const ElementWalk &w)
{
    for (int set : w.characterSets) {
        // Values outside 1 to the table size are skipped, and value(1) gives an empty string for
        // an entry with fewer than two strings.
        if (set >= 1 && set <= characterSetTable.size())
            characters += characterSetTable.at(set - 1).value(1);
    }
}

QString identifier(const QString &name)
{
    return QStringLiteral("ID_") + toCIdentifier(name, true);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString quoted(const QString &stored)
{
    // The text is wrapped as a cast literal, e.g. stored Hi gives (uint8_t *)"Hi".
    return QStringLiteral("(uint8_t *)\"") + cStringContent(stored) + QLatin1Char('"');
}

// The alignment's name in the widget library; empty, with why, for a value
// the library has no name for (only a hand-made theme holds one).
QString alignmentText(bool horizontal, int align, const QString &widget, QString *error)
{
    static const QStringList horizontalNames{QStringLiteral("zuAlignHLeft"), QStringLiteral("zuAlignHCenter"),
                                             QStringLiteral("zuAlignHRight")};
    static const QStringList verticalNames{QStringLiteral("zuAlignVTop"), QStringLiteral("zuAlignVCenter"),
                                           QStringLiteral("zuAlignVBottom")};
    const QStringList &names = horizontal ? horizontalNames : verticalNames;
    // Only 0, 1 and 2 have names; error is written only when the caller passed one.
    if (align >= 0 && align < names.size())
        return names.at(align);
    if (error) {
        *error = horizontal ? LegacyCSource::tr("The widget %1 has the horizontal alignment %2; only 0 (left), "
                                                "1 (centre) and 2 (right) can be written.")
                                  .arg(widget, QString::number(align))
                            : LegacyCSource::tr("The widget %1 has the vertical alignment %2; only 0 (top), "
                                                "1 (centre) and 2 (bottom) can be written.")
                                  .arg(widget, QString::number(align));
    }
    return QString();
}

QString call(const QString &opening, const QStringList &arguments)
{
    // Arguments are joined with bare commas, e.g. call("f", {"a", "b"}) gives four spaces, f(a,b);
    // and a line break.
    return QStringLiteral("    ") + opening + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QStringLiteral(");\n");
}

QString enableLine(const QString &function, const QString &id, bool enabled)
{
    return call(function, {id, flagText(enabled)});
}

QStringList placement(const ElementWalk &w)
{
    // These are the six leading arguments every quick-create call shares: own id, parent id, then
    // x, y, width and height as read from the element, not as clamped.
    return {identifier(w.objectName), identifier(w.parentName), QString::number(w.x), QString::number(w.y),
            QString::number(w.width), QString::number(w.height)};
}

// The label members of the text and number kinds are assigned plainly: the
// export must not repaint or re-style the label.
struct LabelMembers : ::zuText
{
    // Member pointers formed through this derived struct write the label's fields directly instead
    // of through setters; only fields present in the element change.
    static void assign(::zuText &label, const ElementWalk &w)
    {
        if (w.font.contains(QStringLiteral("fontColor")))
            label.*(&LabelMembers::fontColor) = colour(w.font.value(QStringLiteral("fontColor")));
        if (w.children.contains(QStringLiteral("backgroundColor")))
            label.*(&LabelMembers::backgroundColor) = colour(w.children.value(QStringLiteral("backgroundColor")));
        if (w.children.contains(QStringLiteral("hAlign")))
            label.*(&LabelMembers::hAlign) = number(w.children.value(QStringLiteral("hAlign")));
        if (w.children.contains(QStringLiteral("vAlign")))
            label.*(&LabelMembers::vAlign) = number(w.children.value(QStringLiteral("vAlign")));
    }
    // Alignment is read back the same way after assign, so it holds the element's value or,
    // failing that, the widget's own.
    static int hAlignOf(const ::zuText &label) { return label.*(&LabelMembers::hAlign); }
    static int vAlignOf(const ::zuText &label) { return label.*(&LabelMembers::vAlign); }
};

void assignEnable(widgetBase &widget, const ElementWalk &w)
{
    if (w.children.contains(QStringLiteral("isEnable")))
        widget.isEnable = flag(w.children.value(QStringLiteral("isEnable")));
}
}

QString cStringContent(const QString &stored)
{
    static const QString trigraphEnds = QStringLiteral("=(/)'<!>-");
    // Stored line-break escapes become real breaks first, so the loop writes them as \n once
    // rather than escaping the stored backslash.
    const QString text = themexml::unescapeLineBreaks(stored);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('?') && i > 0 && text.at(i - 1) == QLatin1Char('?') && i + 1 < text.size()
                 && trigraphEnds.contains(text.at(i + 1)))
            out += QLatin1String("\\?");
        else
            out += c;
    }
    return out;
}

QString colourArgument(const QColor &c)
{
    // Alpha is dropped and the rest padded to six hex digits, e.g. QColor(6, 176, 37) gives
    // RGB888(0x06b025).
    return QStringLiteral("RGB888(0x%1)").arg(c.rgb() & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString fontSymbol(const QFont &font)
{
    // For a base of Sans with no style suffix at 12 points this gives FONT_LIB_C_SANS_12; any
    // suffix is appended before upper-casing.
    QString base = fontEnglishFamily(font.family());
    const QString suffix = FontMaker::fontStyleSuffix(font);
    if (!suffix.isEmpty())
        base += QLatin1Char('_') + suffix;
    return QStringLiteral("FONT_LIB_C_") + base.toUpper() + QLatin1Char('_') + QString::number(font.pointSize());
}

QString imageSymbol(const QString &path)
{
    // Only the file name counts, e.g. a path ending in bg.png gives IMAGE_BG_PNG_ADDR before
    // toCIdentifier, so pictures with the same file name in different folders get the same symbol.
    QString name = toThemeAbsolutePath(path).section(QLatin1Char('/'), -1);
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString symbol = toCIdentifier(QStringLiteral("IMAGE_") + name.toUpper() + QStringLiteral("_ADDR"), true);
    // The symbol is appended on every call, so a picture used twice is listed twice.
    imageSymbolList.append(qMakePair(symbol, QByteArray()));
    return symbol;
}

QString textCSource(::zuText *widget, const QDomNode &element, QString &characters, QFont &font, bool isNumber,
                    QString *error)
{
    const ElementWalk w = walk(element,
                               {QStringLiteral("characterSet"), QStringLiteral("backgroundColor"),
                                QStringLiteral("hAlign"), QStringLiteral("vAlign"), QStringLiteral("isEnable"),
                                QStringLiteral("isTransparent"), QStringLiteral("isAutoLineBreak")},
                               true);
    applyGeometry(widget, w);
    applyFont(font, w);
    LabelMembers::assign(*widget, w);
    assignEnable(*widget, w);
    appendCharacterSets(characters, w);
    // The shown text is the element's font text when present, otherwise the widget's own.
    const QString text = w.font.contains(QStringLiteral("text")) ? w.font.value(QStringLiteral("text"))
                                                                 : widget->showText();
    // The collection thus holds every character this label shows.
    characters += text;
    const bool transparent = w.children.contains(QStringLiteral("isTransparent"))
                                 ? flag(w.children.value(QStringLiteral("isTransparent")))
                                 : widget->getIsTransparent();
    const bool lineBreak = w.children.contains(QStringLiteral("isAutoLineBreak"))
                               ? flag(w.children.value(QStringLiteral("isAutoLineBreak")))
                               : widget->getIsAutoLineBreak();

    // vAlign is checked only when hAlign has a name, so error reports the first bad alignment. By
    // then the widget, font and characters are already updated, even if the block is refused.
    const QString hAlign = alignmentText(true, LabelMembers::hAlignOf(*widget), w.objectName, error);
    const QString vAlign
        = hAlign.isEmpty() ? QString() : alignmentText(false, LabelMembers::vAlignOf(*widget), w.objectName, error);
    if (vAlign.isEmpty())
        return QString();

    const QString id = identifier(w.objectName);
    QStringList arguments = placement(w);
    // The colours are read back from the widget, so they hold the element's values where it had
    // them; the two fixed 0 arguments sit between the alignments and the line-break flag.
    arguments << quoted(text) << fontSymbol(font) << colourArgument(widget->getFontColor())
              << colourArgument(widget->getBackgroundColor()) << hAlign << vAlign << QStringLiteral("0")
              << QStringLiteral("0") << flagText(lineBreak) << flagText(transparent) << flagText(w.isHide);
    // The block is a C comment line, the create call, the enable call and a blank line.
    return QStringLiteral("    //文本\n")
           + call(isNumber ? QStringLiteral("zuNumberQuickCreate") : QStringLiteral("zuTextQuickCreate"), arguments)
           + enableLine(QStringLiteral("nTextSetEnabled"), id, widget->isEnable) + QLatin1Char('\n');
}

QString dateTimeCSource(::zuDateTime *widget, const QDomNode &element, QString &characters, QFont &font,
                        QString *error)
{
    const ElementWalk w = walk(element,
                               {QStringLiteral("backgroundColor"), QStringLiteral("hAlign"), QStringLiteral("vAlign"),
                                QStringLiteral("isTransparent"), QStringLiteral("isEnable"),
                                QStringLiteral("dateTimeFormat")},
                               true);
    applyGeometry(widget, w);
    applyFont(font, w);
    // The date/time kind keeps these members private: they go through its setters.
    if (w.font.contains(QStringLiteral("fontColor")))
        widget->setFontColor(colour(w.font.value(QStringLiteral("fontColor"))));
    if (w.children.contains(QStringLiteral("backgroundColor")))
        widget->setBackgroundColor(colour(w.children.value(QStringLiteral("backgroundColor"))));
    if (w.children.contains(QStringLiteral("hAlign")))
        widget->setHAlign(number(w.children.value(QStringLiteral("hAlign"))));
    if (w.children.contains(QStringLiteral("vAlign")))
        widget->setVAlign(number(w.children.value(QStringLiteral("vAlign"))));
    if (w.children.contains(QStringLiteral("isTransparent")))
        widget->setIsTransparent(flag(w.children.value(QStringLiteral("isTransparent"))));
    if (w.children.contains(QStringLiteral("dateTimeFormat")))
        widget->setDateTimeFormat(w.children.value(QStringLiteral("dateTimeFormat")));
    assignEnable(*widget, w);
    // The ten digits are added whatever the format, so the collection covers any date or time
    // shown; the text comes from the element's font text if present, else from the widget.
    characters += w.font.value(QStringLiteral("text"), widget->text()) + QStringLiteral("0123456789");

    const QString hAlign = alignmentText(true, int(widget->getHAlign()), w.objectName, error);
    const QString vAlign
        = hAlign.isEmpty() ? QString() : alignmentText(false, int(widget->getVAlign()), w.objectName, error);
    if (vAlign.isEmpty())
        return QString();

    const QString id = identifier(w.objectName);
    QStringList arguments = placement(w);
    arguments << quoted(widget->getDateTimeFormat()) << fontSymbol(font) << colourArgument(widget->getFontColor())
              << colourArgument(widget->getBackgroundColor()) << hAlign << vAlign
              << flagText(widget->getIsTransparent()) << flagText(w.isHide);
    return QStringLiteral("    //日期时间\n") + call(QStringLiteral("zuDateTimeQuickCreate"), arguments)
           + enableLine(QStringLiteral("nDateTimeSetEnabled"), id, widget->isEnable) + QLatin1Char('\n');
}

QString progressBarCSource(::zuProgressBar *widget, const QDomNode &element, QString &characters, QFont &font)
{
    const ElementWalk w = walk(
        element, {QStringLiteral("isEnable"), QStringLiteral("defaultPercent"), QStringLiteral("showPercentText")},
        true);
    applyGeometry(widget, w);
    applyFont(font, w);
    if (w.font.contains(QStringLiteral("fontColor")))
        widget->setFontColor(colour(w.font.value(QStringLiteral("fontColor"))));
    if (w.children.contains(QStringLiteral("defaultPercent")))
        widget->setDefaultPercent(number(w.children.value(QStringLiteral("defaultPercent"))));
    if (w.children.contains(QStringLiteral("showPercentText")))
        widget->setShowPercentText(flag(w.children.value(QStringLiteral("showPercentText"))));
    assignEnable(*widget, w);
    // The percent sign and the digits are what the bar can show, so only they join the collection.
    characters += QStringLiteral("%0123456789");

    const QString id = identifier(w.objectName);
    QStringList arguments = placement(w);
    // The track and fill colours and the 0 argument are fixed; only the font colour and the
    // percent flag come from the widget.
    arguments << fontSymbol(font) << colourArgument(widget->getFontColor())
              << QStringLiteral("RGB_CONVERT(230,230,230)") << QStringLiteral("RGB_CONVERT(6,176,37)")
              << QStringLiteral("0") << flagText(widget->getShowPercentText()) << flagText(w.isHide);
    // The default percent is set by its own call after the enable line, and the block ends with
    // two line breaks.
    return call(QStringLiteral("zuProgressBarQuickCreate"), arguments)
           + enableLine(QStringLiteral("nProgressBarSetEnabled"), id, widget->isEnable)
           + call(QStringLiteral("nProgressBarSetPercent"), {id, QString::number(widget->getDefaultPercent())})
           + QStringLiteral("\n\n");
}

QString imageCSource(::zuImage *widget, const QDomNode &element)
{
    // No font is read, and the create call takes only the position, the picture and the hidden
    // flag; applyGeometry still sizes the widget.
    const ElementWalk w = walk(element, {QStringLiteral("imagePath"), QStringLiteral("isEnable")}, false);
    applyGeometry(widget, w);
    assignEnable(*widget, w);
    const QString id = identifier(w.objectName);
    const QStringList arguments{identifier(w.objectName), identifier(w.parentName), QString::number(w.x),
                                QString::number(w.y), imageSymbol(w.children.value(QStringLiteral("imagePath"))),
                                flagText(w.isHide)};
    return call(QStringLiteral("zuImageCreate"), arguments)
           + enableLine(QStringLiteral("nImageSetEnabled"), id, widget->isEnable) + QLatin1Char('\n');
}

QString canvasCSource(QWidget *canvas, const QDomNode &element)
{
    const ElementWalk w = walk(element,
                               {QStringLiteral("backgroundType"), QStringLiteral("backgroundColor"),
                                QStringLiteral("backgroundImagePath")},
                               false);
    // The defaults come from the canvas's properties when a canvas is given, and any background
    // child in the element overrides them.
    int type = 0;
    QColor background;
    QString picture;
    if (canvas) {
        type = canvas->property("backgroundType").toInt();
        background = canvas->property("backgroundColor").value<QColor>();
        picture = canvas->property("backgroundImagePath").toString();
    }
    if (w.children.contains(QStringLiteral("backgroundType")))
        type = number(w.children.value(QStringLiteral("backgroundType")));
    if (w.children.contains(QStringLiteral("backgroundColor")))
        background = colour(w.children.value(QStringLiteral("backgroundColor")));
    if (w.children.contains(QStringLiteral("backgroundImagePath")))
        picture = w.children.value(QStringLiteral("backgroundImagePath"));
    if (canvas) {
        // Only what the canvas declares: a plain widget gets no new properties.
        const QMetaObject *meta = canvas->metaObject();
        if (meta->indexOfProperty("backgroundType") >= 0)
            canvas->setProperty("backgroundType", type);
        if (meta->indexOfProperty("backgroundColor") >= 0)
            canvas->setProperty("backgroundColor", background);
        if (meta->indexOfProperty("backgroundImagePath") >= 0)
            canvas->setProperty("backgroundImagePath", picture);
    }

    QStringList arguments{identifier(w.objectName), QStringLiteral("ZU_MONITOR_WIDTH"),
                          QStringLiteral("ZU_MONITOR_HEIGHT")};
    // Type 1 writes a picture background, with noImage when the path is empty; every other type
    // writes a colour background.
    if (type == 1)
        arguments << QStringLiteral("false") << QStringLiteral("0")
                  << (picture.isEmpty() ? QStringLiteral("noImage") : imageSymbol(picture));
    else
        arguments << QStringLiteral("true") << colourArgument(background) << QStringLiteral("0");
    return QStringLiteral("    //背景\n") + call(QStringLiteral("zuBackgroundQuickCreate"), arguments)
           + QLatin1Char('\n');
}

QString writeCSource(QWidget *widget, const QDomNode &element, QString &characters, QFont &font, QString *error)
{
    if (!widget)
        return QString();
    // An object without the widgetType property reads as 0 here.
    switch (widget->property("widgetType").toInt()) {
    case widgetkind::text:
        // A widget that is not of the expected class breaks out and gives an empty string, as do
        // unlisted kinds, the canvas included.
        if (auto *text = qobject_cast<::zuText *>(widget))
            return textCSource(text, element, characters, font, false, error);
        break;
    case widgetkind::number:
        // The number kind goes through the text writer with isNumber set, which changes only the
        // name of the create call.
        if (auto *text = qobject_cast<::zuText *>(widget))
            return textCSource(text, element, characters, font, true, error);
        break;
    case widgetkind::dateTime:
        if (auto *dateTime = qobject_cast<::zuDateTime *>(widget))
            return dateTimeCSource(dateTime, element, characters, font, error);
        break;
    case widgetkind::progressBar:
        if (auto *bar = qobject_cast<::zuProgressBar *>(widget))
            return progressBarCSource(bar, element, characters, font);
        break;
    case widgetkind::image:
        if (auto *image = qobject_cast<::zuImage *>(widget))
            return imageCSource(image, element);
        break;
    case widgetkind::arc:
        return arcCSource();
    default:
        break;
    }
    return QString();
}
}
