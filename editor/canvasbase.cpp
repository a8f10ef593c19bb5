/*
 * Holds the editing state every canvas shares: per-key tables of taken numbers from which theme
 * widgets draw their IDs, the active widget with its selection, and the background as a colour or
 * a picture. allocSameTypeId and markSameTypeIdUsed fill a table, slotAutoNumberDel and
 * deleteSelectedWidgets release entries, and clear drops every table along with the named
 * children. The background setters store the value, rebuild the window palette through
 * applyBackground and repaint. setBackgroundImagePath first passes the path through
 * takeBackgroundPicture, which imports the file and hands videos to the derived canvas's
 * converter.
 */
#include "editor/canvasbase.h"

#include "base/prompt.h"
#include "editor/propertybrowser.h"
#include "editor/selection.h"
#include "editor/widgetboxtables.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "theme/picturechoice.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/widgetbase.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>

namespace {
// Stored numbers come from theme files; a bound keeps a damaged file from
// making a table allocate without limit.
constexpr int kMaxNumber = 65535;
}

CanvasBase::CanvasBase(QWidget *parent, bool previewMode)
    : Grid(parent)
    , previewMode(previewMode)
{
    selection = new Selection(this);
    connect(this, &Grid::emitRaise, this, &CanvasBase::slotRaise);
    connect(this, &Grid::emitLower, this, &CanvasBase::slotLower);
}

CanvasBase::~CanvasBase()
{
    clear();
    delete selection;
}

bool CanvasBase::isThemeWidget(const QWidget *widget) const
{
    return widget && widget != this && widget->parentWidget() == this && !widget->objectName().isEmpty();
}

CanvasBase::numberList &CanvasBase::tableFor(const QString &key)
{
    // Linear search by key; an unknown key gets a new empty table, so every lookup returns a
    // usable table.
    for (numberList &table : usedNumbers) {
        if (table.key == key)
            return table;
    }
    usedNumbers.push_back({key, {}});
    return usedNumbers.back();
}

void CanvasBase::markTaken(numberList &table, int number)
{
    // Pads with free entries up to number, then marks it: used [T] with number 3 becomes [T, F, F]
    // and then [T, F, F, T].
    while (table.used.size() < number)
        table.used.append(false);
    if (number < table.used.size())
        table.used[number] = true;
    else
        table.used.append(true);
}

int CanvasBase::allocSameTypeId(const QString &key)
{
    numberList &table = tableFor(key);
    // Lowest free entry first, so [T, F, T] yields 1; a table with no free entry, such as [T, T],
    // yields its size 2, which markTaken appends.
    int number = table.used.indexOf(false);
    if (number < 0)
        number = table.used.size();
    markTaken(table, number);
    return number;
}

void CanvasBase::markSameTypeIdUsed(const QString &key, int number)
{
    // Numbers outside 0 to kMaxNumber are left unrecorded, which bounds how far markTaken can pad
    // a table.
    if (number < 0 || number > kMaxNumber)
        return;
    markTaken(tableFor(key), number);
}

void CanvasBase::slotAutoNumberDel(QString name, int num)
{
    for (numberList &table : usedNumbers) {
        if (table.key != name)
            continue;
        // A name with no table, or a number the table never reached, releases nothing.
        if (num < 0 || num >= table.used.size())
            return;
        // Releasing the highest number shortens the table, so a table never
        // ends in free entries that were once taken.
        if (num == table.used.size() - 1)
            table.used.removeLast();
        else
            table.used[num] = false;
        return;
    }
}

void CanvasBase::slotRaise()
{
    if (!activeWidget)
        return;
    activeWidget->raise();
    emit emitNeedSave();
}

void CanvasBase::slotLower()
{
    if (!activeWidget)
        return;
    activeWidget->lower();
    emit emitNeedSave();
}

void CanvasBase::deleteSelectedWidgets()
{
    QWidget *widget = activeWidget.data();
    // Only a named direct child qualifies, so the canvas itself and unnamed children are never
    // deleted here.
    if (!isThemeWidget(widget))
        return;
    const int type = getWidgetProperty(widget, QStringLiteral("widgetType")).toInt();
    // Both numbers are released before the widget goes, so allocSameTypeId can hand them out
    // again; the kind's table is the one under the word that typeWordMap gives for the widget's
    // type.
    slotAutoNumberDel(QStringLiteral("GLOBAL_ID"), getWidgetProperty(widget, QStringLiteral("globalID")).toInt());
    slotAutoNumberDel(typeWordMap.value(type), getWidgetProperty(widget, QStringLiteral("sameTypeID")).toInt());
    emit emitDeleteWidget(widget->objectName());
    selection->clear();
    // Hidden and unnamed at once, so nothing finds it before it goes.
    widget->hide();
    widget->setObjectName(QString());
    widget->deleteLater();
    activeWidget = nullptr;
    emit emitSelectedWidget(nullptr);
    emit emitNeedSave();
}

void CanvasBase::fillPropertyBrowser(PropertyBrowser *browser)
{
    browser->addVariantProperty(nullptr, this, QStringLiteral("geometry"), tr("Geometry"), true);
    browser->addEnumProperty(nullptr, this, QStringLiteral("backgroundType"), tr("Background Type"),
                             QStringList{QStringLiteral("Color"), QStringLiteral("Image")}, false);
    // The page holds either the colour group or the picture group, chosen by the current type;
    // setBackgroundType re-announces the canvas so the page is rebuilt with the other group.
    if (property("backgroundType").toInt() == 0) {
        QtProperty *group = browser->addGroupProperty(QStringLiteral("Background Color"));
        browser->collapseAll(browser->addVariantProperty(group, this, QStringLiteral("backgroundColor"),
                                                         tr("Background Color"), false));
        return;
    }
    QtProperty *group = browser->addGroupProperty(tr("Background Image"));
    QtBrowserItem *item = browser->addTypedProperty(group, this, QtPathPropertyManager::pathTypeId,
                                                    QStringLiteral("backgroundImagePath"), tr("Path"), false);
    browser->addVariantProperty(group, this, QStringLiteral("imageDelay"), tr("Image Delay(ms)"), false);
    browser->collapseAll(item);
}

void CanvasBase::clear()
{
    selection->clear();
    activeWidget = nullptr;
    forgetRememberedOn(this);
    // Only named direct children are deleted, so unnamed ones such as a canvas's preview label
    // survive; iterating a copied list keeps the loop valid while children go.
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    usedNumbers.clear();
}

void CanvasBase::paintDotGrid(QPainter &painter, const QRect &exposed) const
{
    painter.setPen(QColor(160, 160, 160));
    // Only the exposed part: a canvas can be large, the exposed area is not.
    const QRect area = exposed & rect();
    // Rounds up to the next multiple of 10 so the dots stay on one lattice whatever the exposed
    // area: left 23 gives 30, and left 20 stays 20.
    const int firstX = (area.left() + 9) / 10 * 10;
    const int firstY = (area.top() + 9) / 10 * 10;
    for (int x = firstX; x <= area.right(); x += 10) {
        for (int y = firstY; y <= area.bottom(); y += 10)
            painter.drawPoint(x, y);
    }
}

bool CanvasBase::takeBackgroundPicture(const QString &path, const FrameConverter &convert, QString &relative,
                                       bool &converted)
{
    // Reset first, so every false return leaves converted false.
    converted = false;
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("mp4"), QStringLiteral("gif")};
    const QString absolute = toThemeAbsolutePath(path);
    const QFileInfo info(absolute);
    // Checked before the kind, so typing a path asks nothing on the way.
    if (absolute.isEmpty() || !info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    if (!suffixes.contains(suffix)) {
        seam::warning(this, tr("warning"), tr("Only bmp, jpg, jpeg, mp4 and gif file can be used for background."));
        // Each refusal re-announces the canvas so its page is rebuilt from the background still in
        // force.
        emit emitSelectedWidget(this);
        return false;
    }
    if (!picturechoice::accept(this, absolute)) {
        emit emitSelectedWidget(this);
        return false;
    }
    QString importedAbsolute;
    if (!importImageToTheme(absolute, importedAbsolute, relative)) {
        qDebug() << "background could not be imported:" << absolute;
        emit emitSelectedWidget(this);
        return false;
    }
    // Pictures end here, with relative set by importImageToTheme; only mp4 and gif go on to
    // conversion.
    if (suffix != QLatin1String("mp4") && suffix != QLatin1String("gif"))
        return true;
    seam::warning(this, tr("warning"), tr("Click OK to start converting files. Please wait for a moment."));
    QString error;
    // The imported copy is converted, not the source; without a converter firstFrame stays empty
    // and the general message is shown.
    const QString firstFrame = convert ? convert(suffix, importedAbsolute, &error) : QString();
    if (firstFrame.isEmpty()) {
        // A failed conversion never becomes the background.
        seam::warning(this, tr("warning"), error.isEmpty() ? tr("The file could not be converted.") : error);
        emit emitSelectedWidget(this);
        return false;
    }
    relative = firstFrame;
    converted = true;
    return true;
}

void CanvasBase::applyBackground()
{
    if (previewMode)
        return;
    QPalette palette;
    // Only type 0 means colour; any other stored type, such as 2 read from a file, is drawn as a
    // picture.
    if (backgroundType == 0) {
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(backgroundColor));
    } else {
        const QImage picture = picturereader::read(themeAssetPath(backgroundImagePath));
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap::fromImage(picture)));
    }
    setPalette(palette);
}

void CanvasBase::setBackgroundType(int type)
{
    backgroundType = type;
    applyBackground();
    // Announced because the page shows a different group for each type; setBackgroundColor leaves
    // the page as it is.
    emit emitSelectedWidget(this);
    update();
}

void CanvasBase::setBackgroundColor(const QColor &color)
{
    backgroundColor = color;
    applyBackground();
    update();
}

void CanvasBase::setBackgroundImagePath(const QString &path)
{
    QString relative;
    bool converted = false;
    if (!takeBackgroundPicture(path, backgroundConverter(), relative, converted))
        return;
    backgroundImagePath = relative;
    applyBackground();
    update();
    // The page shows the first frame, not the video typed or chosen: it is
    // rebuilt once the frame is the background, so it never shows the old one.
    if (converted)
        emit emitSelectedWidget(this);
}
