/*
 * Builds the editor window's form in code. It makes a fixed 150-pixel command bar of picture
 * buttons, labels, a size combo and a free-drag box, and under it an empty host with a zero-margin
 * grid layout that Ide fills with the Designer. The anonymous helpers give the buttons their style
 * sheets and fonts. Every widget gets an object name, because Ide connects its slots by those
 * names afterwards. A CommandBarLayout then lets the full-width strips follow the window's width
 * and closes the command groups up.
 */
#include "editor/ide_form.h"

#include "editor/commandbarlayout.h"
#include "editor/widgettitlebar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// A picture button: released picture, pressed picture also on hover, the
// text in white below the picture. A button made wider than its picture for a
// longer text shows the picture once, centred above the text.
QString pictureStyle(const QString &word, int textOffset)
{
    // %1 picks the Release and Press pictures; hover also shows the Press picture. %2 is a top
    // padding that pushes the text below the picture.
    return QStringLiteral("QPushButton{background-image: url(:/images/newUIEditor/%1Release.png); border: none;"
                          "background-repeat: no-repeat; background-position: top center;"
                          "color:white;padding-top:%2px}\n"
                          "QPushButton:pressed{background-image: url(:/images/newUIEditor/%1Press.png);}\n"
                          "QPushButton:hover{background-image: url(:/images/newUIEditor/%1Press.png);}")
        .arg(word)
        .arg(textOffset);
}

QPushButton *pictureButton(QWidget *parent, const char *name, const QRect &geometry, const QString &label,
                           const QString &word, bool checkable = false)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setText(label);
    // The 22- and 16-pixel icon buttons get a 50-pixel offset and the wide ones 55.
    const bool small = geometry.width() < 40;
    button->setStyleSheet(pictureStyle(word, small ? 50 : 55));
    button->setCheckable(checkable);
    // With no focus policy, clicking a command never takes keyboard focus away from the editor
    // body.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel *whiteLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &label)
{
    auto *result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(geometry);
    result->setText(label);
    result->setStyleSheet(QStringLiteral("color:white;"));
    return result;
}

void setFamily(QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setFamily(QStringLiteral("思源黑体"));
    // Zero or less keeps the widget's current point size and changes only the family.
    if (points > 0)
        font.setPointSize(points);
    widget->setFont(font);
}
}

void Ui_Ide::setupUi(QDialog *ide)
{
    // A name the caller has already set is kept.
    if (ide->objectName().isEmpty())
        ide->setObjectName(QStringLiteral("Ide"));
    // The 1800-pixel width matches the strips laid out below.
    ide->resize(1800, 900);
    ide->setWindowTitle(QCoreApplication::translate("Ide", "Theme Editor"));

    gridLayout = new QGridLayout(ide);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(ide);
    widget->setObjectName(QStringLiteral("widget"));
    // Equal minimum and maximum fix the bar at 150 pixels while the body below takes the rest.
    widget->setMinimumHeight(150);
    widget->setMaximumHeight(150);

    // Created bottom-most first: the order is the stacking order.
    label_bg = new QLabel(widget);
    label_bg->setObjectName(QStringLiteral("label_bg"));
    label_bg->setGeometry(0, 0, 1800, 150);
    label_bg->setStyleSheet(QStringLiteral("background-image: url(:/images/newUIEditor/topBg.png);"));
    pushButton_new = pictureButton(widget, "pushButton_new", {49, 63, 77, 86},
                                   QCoreApplication::translate("Ide", "New"), QStringLiteral("new"));
    setFamily(pushButton_new, 10);
    pushButton_right = pictureButton(widget, "pushButton_right", {973, 72, 22, 22}, QString(), QStringLiteral("right"));
    pushButton_right->setIcon(QIcon(QStringLiteral(":/images/DIY/align right.png")));
    pushButton_top = pictureButton(widget, "pushButton_top", {885, 72, 22, 22}, QString(), QStringLiteral("top"));
    comboBox_lcdInfo = new QComboBox(widget);
    comboBox_lcdInfo->setObjectName(QStringLiteral("comboBox_lcdInfo"));
    comboBox_lcdInfo->setGeometry(1230, 80, 120, 28);
    // Each entry is "width height", which on_comboBox_lcdInfo_activated splits and showCanvasSize
    // matches.
    comboBox_lcdInfo->addItems({QStringLiteral("320 240"), QStringLiteral("240 320"), QStringLiteral("320 320"),
                                QStringLiteral("480 272"), QStringLiteral("272 480"), QStringLiteral("480 320"),
                                QStringLiteral("320 480"), QStringLiteral("480 480"), QStringLiteral("480 800"),
                                QStringLiteral("800 480"), QStringLiteral("320 960"), QStringLiteral("960 320")});
    pushButton_left = pictureButton(widget, "pushButton_left", {943, 72, 22, 22}, QString(), QStringLiteral("left"));
    pushButton_save = pictureButton(widget, "pushButton_save", {323, 63, 77, 86},
                                    QCoreApplication::translate("Ide", "Save"), QStringLiteral("save"));
    setFamily(pushButton_save, 12);
    pushButton_load = pictureButton(widget, "pushButton_load", {185, 63, 77, 86},
                                    QCoreApplication::translate("Ide", "Open"), QStringLiteral("open"));
    pushButton_startupImage = pictureButton(widget, "pushButton_startupImage", {594, 63, 77, 86},
                                            QCoreApplication::translate("Ide", "Startup"), QStringLiteral("startup"),
                                            true);
    pushButton_saveAs = pictureButton(widget, "pushButton_saveAs", {454, 63, 77, 86},
                                      QCoreApplication::translate("Ide", "Save as"), QStringLiteral("save"), true);
    label = whiteLabel(widget, "label", {1190, 88, 36, 13}, QCoreApplication::translate("Ide", "Size"));
    // The picture word here differs from the object name and selects the buttomRelease and
    // buttomPress pictures.
    pushButton_bottom = pictureButton(widget, "pushButton_bottom", {915, 72, 22, 22}, QString(),
                                      QStringLiteral("buttom"));
    label_title = new QLabel(widget);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setGeometry(0, 0, 1800, 52);
    label_title->setText(QCoreApplication::translate("Ide", "Theme Editor"));
    label_title->setStyleSheet(QStringLiteral("color:white;qproperty-alignment: AlignCenter;"));
    setFamily(label_title, 26);
    checkBox_freeDrag = new QCheckBox(widget);
    checkBox_freeDrag->setObjectName(QStringLiteral("checkBox_freeDrag"));
    // A little taller than the text line, so that descenders are not cut.
    checkBox_freeDrag->setGeometry(890, 108, 101, 16);
    checkBox_freeDrag->setText(QCoreApplication::translate("Ide", "Free Drag"));
    checkBox_freeDrag->setStyleSheet(QStringLiteral("QCheckBox {color:white;}\n\n"));
    // Wider than its picture by two pixels each side: "Download" needs them.
    pushButton_download = pictureButton(widget, "pushButton_download", {1058, 63, 81, 86},
                                        QCoreApplication::translate("Ide", "Download"), QStringLiteral("down"));
    label_percent = whiteLabel(widget, "label_percent", {1230, 120, 331, 20}, QString());
    setFamily(label_percent, 0);
    label_projectName = whiteLabel(widget, "label_projectName", {1390, 83, 151, 20}, QString());
    // Created after label_title at the same place, so it lies on top and receives the title's
    // mouse events for dragging and double-clicks.
    widget_title = new widgetTitleBar(widget);
    widget_title->setObjectName(QStringLiteral("widget_title"));
    widget_title->setGeometry(0, 0, 1800, 50);
    // The close button is a child of the title strip, so it moves with that strip when the width
    // changes.
    pushButton_exit = pictureButton(widget_title, "pushButton_exit", {1775, 3, 16, 16}, QString(),
                                    QStringLiteral("exit"));
    pushButton_cut = pictureButton(widget, "pushButton_cut", {735, 63, 77, 86},
                                   QCoreApplication::translate("Ide", "Cut"), QStringLiteral("cut"), true);

    // The window fits screens narrower than the bar is drawn for, and can be
    // maximised: the background, the title and the title strip with its close
    // button follow its width, and the commands close up where it is narrow.
    widget_title->keepButtonsAtRightEdge();
    auto *barLayout = new CommandBarLayout(widget);
    // The background, the title and the title strip are stretched to the bar's width.
    for (QWidget *strip : QList<QWidget *>{label_bg, label_title, widget_title})
        barLayout->addStrip(strip);
    // Each large command is a group of its own, while the four alignment buttons and the free-drag
    // box move together, and so do the size and status labels.
    for (QPushButton *alone : {pushButton_new, pushButton_load, pushButton_save, pushButton_saveAs,
                               pushButton_startupImage, pushButton_cut, pushButton_download})
        barLayout->addGroup({alone});
    barLayout->addGroup({pushButton_top, pushButton_bottom, pushButton_left, pushButton_right, checkBox_freeDrag});
    barLayout->addGroup({label, comboBox_lcdInfo, label_projectName, label_percent});
    gridLayout->addWidget(widget, 0, 0);

    widgetDesigner = new QWidget(ide);
    widgetDesigner->setObjectName(QStringLiteral("widgetDesigner"));
    gridLayoutDesigner = new QGridLayout(widgetDesigner);
    gridLayoutDesigner->setObjectName(QStringLiteral("gridLayoutDesigner"));
    gridLayoutDesigner->setContentsMargins(0, 0, 0, 0);
    gridLayoutDesigner->setSpacing(0);
    // The bar sits in row 0 and the designer host in row 1 of the outer grid.
    gridLayout->addWidget(widgetDesigner, 1, 0);

    // Close goes through reject, so it passes the download and unsaved-changes questions in Ide.
    QObject::connect(pushButton_exit, SIGNAL(clicked()), ide, SLOT(reject()));
}
