/*
 * Builds the frameless startup-image dialog by hand: a group of fields for the picture path, cycle
 * count, delay and colour, plus Ok, Cancel and a title strip with its own close button. setParams
 * fills the public result members and shows them in the fields. Ok copies the fields back into
 * those members and accepts, and the caller then reads them. A chosen colour goes into bgColor at
 * once, not only on Ok. Dragging the title strip moves the dialog through titleDrag.
 */
#include "editor/startupimagedialog.h"

#include "base/prompt.h"
#include "editor/pictureimport.h"
#include "editor/widgettitlebar.h"
#include "theme/themepaths.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Creates a W as a child of parent, named and placed. The object name matters: connectSlotsByName
// in the constructor wires the on_<name>_clicked slots by these names.
template <class W>
W *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// The names on the left may be wider than their place in another font or
// language: the column of fields then moves right, and the box widens.
// Returns how far the column moved.
int fitLabelColumn(QWidget *group)
{
    // The x at which the constructor places every field; names sit to its left.
    const int fieldColumn = 100;
    int overflow = 0;
    for (QLabel *name : group->findChildren<QLabel *>()) {
        if (name->x() < fieldColumn && !name->text().isEmpty()) {
            // The label's x, its text width and a 4 px gap; a label at x 20 whose text is 90 px
            // wide needs 114, so the column moves by 14.
            const int needed = name->x() + name->fontMetrics().horizontalAdvance(name->text()) + 4;
            overflow = qMax(overflow, needed - fieldColumn);
        }
    }
    if (overflow <= 0)
        return 0;
    // Only direct children are handled: fields, and the "times"/"ms" labels at x 170, move right,
    // while names left of the column widen to end 4 px before its new place.
    for (QWidget *w : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->x() >= fieldColumn)
            w->move(w->x() + overflow, w->y());
        else
            w->resize(fieldColumn + overflow - 4 - w->x(), w->height());
    }
    group->resize(group->width() + overflow, group->height());
    return overflow;
}

QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text)
{
    QLabel *result = place<QLabel>(parent, name, geometry);
    result->setText(text);
    return result;
}
}

// Frameless, so the title strip and the exit button stand in for the window system's frame and
// close button.
StartupImageDialog::StartupImageDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StartupImageDialog"));
    resize(401, 231);
    setWindowTitle(tr("Startup Image"));

    auto *group = place<QGroupBox>(this, "groupBox_3", {10, 40, 381, 151});
    label(group, "label_6", {20, 20, 81, 21}, tr("Startup Pic"));
    lineEdit_startupPicPath = place<QLineEdit>(group, "lineEdit_startupPicPath", {100, 20, 171, 20});
    lineEdit_startupPicPath->setReadOnly(true);
    toolButton_startupPic = place<QToolButton>(group, "toolButton_startupPic", {280, 20, 37, 21});
    toolButton_startupPic->setText(tr("..."));
    spinBox_startupCycleNum = place<QSpinBox>(group, "spinBox_startupCycleNum", {100, 50, 61, 22});
    spinBox_startupCycleNum->setRange(0, 1000);
    spinBox_startupDelayTime = place<QSpinBox>(group, "spinBox_startupDelayTime", {100, 80, 61, 22});
    spinBox_startupDelayTime->setRange(0, 1000);
    spinBox_startupDelayTime->setSingleStep(10);
    label(group, "label_7", {20, 50, 71, 20}, tr("Cycle Number"));
    label(group, "label_8", {20, 80, 71, 20}, tr("Delay Time"));
    label(group, "label_9", {170, 52, 54, 20}, tr("times"));
    label(group, "label_10", {170, 80, 54, 20}, tr("ms"));
    pushButton_cleanStartup = place<QPushButton>(group, "pushButton_cleanStartup", {320, 20, 47, 23});
    pushButton_cleanStartup->setText(tr("Clean"));
    label(group, "label_11", {20, 110, 71, 20}, tr("Color"));
    label_bgColor = label(group, "label_bgColor", {100, 110, 54, 21}, QString());
    pushButton_setBgColor = place<QPushButton>(group, "pushButton_setBgColor", {170, 110, 75, 23});
    pushButton_setBgColor->setText(tr("Set Color"));
    pushButton_ok = place<QPushButton>(this, "pushButton_ok", {20, 200, 75, 23});
    pushButton_ok->setText(tr("Ok"));
    pushButton_cancel = place<QPushButton>(this, "pushButton_cancel", {300, 200, 75, 23});
    pushButton_cancel->setText(tr("Cancel"));
    // The exit button is a child of the strip, so it is placed in the strip's coordinates.
    widget_title = place<widgetTitleBar>(this, "widget_title", {0, 0, 401, 31});
    pushButton_exit = place<QPushButton>(widget_title, "pushButton_exit", {370, 0, 26, 26});
    pushButton_exit->setStyleSheet(QStringLiteral(
        "QPushButton{background-image: url(:/images/tarmoEditer/exitRelease.png); border: none;color:white;"
        "padding-top:50px}\nQPushButton:pressed{background-image: url(:/images/tarmoEditer/exitPress.png);}\n"
        "QPushButton:hover{background-image: url(:/images/tarmoEditer/exitPress.png);}"));
    QLabel *background = label(this, "label_bg", {0, 0, 401, 27}, QString());
    background->setStyleSheet(QStringLiteral("background-image: url(:/images/tarmoEditer/topBg.png);"));
    // Each raise puts a widget on top, so the stacking from bottom to top ends as: background
    // strip, group, Ok, Cancel, then the title strip above its background.
    background->raise();
    group->raise();
    pushButton_ok->raise();
    pushButton_cancel->raise();
    widget_title->raise();

    // When the name column widened, the whole dialog widens by the same amount. The strip and its
    // background stretch, and the exit and Cancel buttons shift so they keep their distance to the
    // right edge. keepButtonsAtRightEdge is never called on this strip, so the exit button is
    // moved here by hand.
    if (const int wider = fitLabelColumn(group)) {
        resize(width() + wider, height());
        for (QWidget *w : QList<QWidget *>{widget_title, background})
            w->resize(w->width() + wider, w->height());
        for (QWidget *w : QList<QWidget *>{pushButton_exit, pushButton_cancel})
            w->move(w->x() + wider, w->y());
    }

    connect(pushButton_cancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(pushButton_exit, SIGNAL(clicked()), this, SLOT(reject()));
    // Clean only empties the field; the members change at Ok, where an empty field clears the path
    // and zeroes both counts.
    connect(pushButton_cleanStartup, SIGNAL(clicked()), lineEdit_startupPicPath, SLOT(clear()));
    // Must come after every named child exists; it connects the Ok, picture and colour buttons to
    // their on_ slots.
    QMetaObject::connectSlotsByName(this);
    connect(widget_title, SIGNAL(emitMouseState(QEvent::Type,QPoint)), this, SLOT(slotTitleMove(QEvent::Type,QPoint)));
}

// The path is checked after resolving it against the theme folder. The spin boxes hold 0 to 1000,
// so a stored delay of 5000 is shown, and later saved on Ok, as 1000.
void StartupImageDialog::setParams(const QString &path, quint16 delayMs, quint16 cycleNum, const QColor &bgColor)
{
    if (QFileInfo(toThemeAbsolutePath(path)).isFile()) {
        this->path = path;
        this->delayMs = delayMs;
        this->cycleNum = cycleNum;
        this->bgColor = bgColor;
    } else {
        this->path.clear();
        this->delayMs = 0;
        this->cycleNum = 0;
        this->bgColor = QColor(0, 0, 0);
    }
    lineEdit_startupPicPath->setText(this->path);
    spinBox_startupCycleNum->setValue(this->cycleNum);
    spinBox_startupDelayTime->setValue(this->delayMs);
    showColour();
}

void StartupImageDialog::showColour()
{
    // Without auto-fill the label would not paint its Window brush, and the colour would not show.
    label_bgColor->setAutoFillBackground(true);
    QPalette palette = label_bgColor->palette();
    palette.setBrush(QPalette::Window, QBrush(bgColor));
    label_bgColor->setPalette(palette);
}

void StartupImageDialog::on_toolButton_startupPic_clicked()
{
    const QString previous = lineEdit_startupPicPath->text();
    // Shown while the chooser and the import run; on every outcome it is replaced below.
    lineEdit_startupPicPath->setText(tr("wait process ..."));
    const QString file = seam::prompt().openFileName(this, tr("Open File"), toThemeAbsolutePath(previous),
                                                     withUpperCaseSuffixes(tr("File (*.bmp *.jpeg *.jpg *.mp4 *.gif)")));
    // A cancelled chooser gives an empty file, and nothing is imported; an empty import result
    // likewise puts the previous path back.
    const QString taken = file.isEmpty() ? QString() : takeIntoTheme(this, file, false);
    lineEdit_startupPicPath->setText(taken.isEmpty() ? previous : taken);
}

void StartupImageDialog::on_pushButton_setBgColor_clicked()
{
    // The chooser always opens on red, not on the current bgColor.
    const QColor chosen = seam::prompt().color(QColor(Qt::red), this, tr("Select background color"));
    if (!chosen.isValid())
        return;   // cancelled: the colour stays
    bgColor = chosen;
    showColour();
}

void StartupImageDialog::on_pushButton_ok_clicked()
{
    const QString text = lineEdit_startupPicPath->text();
    if (!text.isEmpty()) {
        path = text;
        // The spin boxes have no prefix or suffix, so their text is just the digits, and 0 to 1000
        // fits quint16.
        cycleNum = quint16(spinBox_startupCycleNum->text().toUInt());
        delayMs = quint16(spinBox_startupDelayTime->text().toUInt());
    } else {
        // The colour is kept even when no picture is chosen.
        path.clear();
        cycleNum = 0;
        delayMs = 0;
    }
    accept();
}

void StartupImageDialog::slotTitleMove(QEvent::Type type, QPoint pos)
{
    // The strip reports press and drag offsets; titleDrag turns them into moves of this dialog.
    titleDrag.follow(this, type, pos);
}
