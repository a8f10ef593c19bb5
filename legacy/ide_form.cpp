// The form of the older theme editor window.
#include "legacy/ide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace legacy {

void Ui_Ide::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Ide"));
    // The outer grid has no spacing and no margins, so the toolbar strip and the area below it
    // meet the dialog edges.
    dialog->resize(1024, 768);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    widgetDesigner = new QWidget(dialog);
    widgetDesigner->setObjectName(QStringLiteral("widgetDesigner"));
    // The lower area has its own grid, also with no spacing and no margins.
    gridLayoutDesigner = new QGridLayout(widgetDesigner);
    gridLayoutDesigner->setObjectName(QStringLiteral("gridLayoutDesigner"));
    gridLayoutDesigner->setSpacing(0);
    gridLayoutDesigner->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    // The vertical policy is fixed and the minimum height is 80, so extra height goes to the
    // designer row; the 61-pixel buttons at y 10 end at 71.
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    widget->setMinimumHeight(80);

    // The toolbar has no layout, so every child gets fixed pixel geometry here; the child is
    // returned so calls can chain.
    auto place = [](QWidget *child, const char *name, int x, int y, int w, int h) {
        child->setObjectName(QLatin1String(name));
        child->setGeometry(x, y, w, h);
        return child;
    };
    auto button = [&](const char *name, int x, int y, int w, int h) {
        // The cast only undoes place's widening to QWidget, because place returns the pointer it
        // was given.
        return static_cast<QPushButton *>(place(new QPushButton(widget), name, x, y, w, h));
    };
    // The large buttons are 61 pixels wide and step by 70 (10, 80, 150, 220, 290), which leaves
    // 9-pixel gaps.
    pushButton_new = button("pushButton_new", 10, 10, 61, 61);
    pushButton_load = button("pushButton_load", 80, 10, 61, 61);
    pushButton_save = button("pushButton_save", 150, 10, 61, 61);
    label_projectName = new QLabel(widget);
    place(label_projectName, "label_projectName", 710, 10, 301, 41);
    QFont nameFont;
    nameFont.setFamily(QStringLiteral("Arial"));
    nameFont.setPointSize(16);
    label_projectName->setFont(nameFont);
    // Wider than the other buttons, and moved left to make room, for "Download".
    pushButton_download = button("pushButton_download", 510, 10, 81, 61);
    label_percent = new QLabel(widget);
    place(label_percent, "label_percent", 710, 50, 301, 21);
    comboBox_lcdInfo = new QComboBox(widget);
    place(comboBox_lcdInfo, "comboBox_lcdInfo", 610, 40, 95, 22);
    // Each entry is a width and height as text.
    comboBox_lcdInfo->addItems({QStringLiteral("480 320"), QStringLiteral("320 480"), QStringLiteral("480 480")});
    pushButton_selectTheme = button("pushButton_selectTheme", 220, 10, 61, 61);
    label = new QLabel(widget);
    place(label, "label", 610, 10, 51, 21);
    checkBox_freeDrag = new QCheckBox(widget);
    place(checkBox_freeDrag, "checkBox_freeDrag", 380, 50, 100, 21);
    // Four 20-pixel align buttons at x 380, 410, 440 and 470, above the Free Drag checkbox at y
    // 50.
    pushButton_top = button("pushButton_top", 380, 20, 20, 20);
    pushButton_top->setIcon(QIcon(QStringLiteral(":/images/DIY/align top.png")));
    pushButton_bottom = button("pushButton_bottom", 410, 20, 20, 20);
    pushButton_bottom->setIcon(QIcon(QStringLiteral(":/images/DIY/align bottom.png")));
    pushButton_left = button("pushButton_left", 440, 20, 20, 20);
    pushButton_left->setIcon(QIcon(QStringLiteral(":/images/DIY/align left.png")));
    pushButton_right = button("pushButton_right", 470, 20, 20, 20);
    pushButton_right->setIcon(QIcon(QStringLiteral(":/images/DIY/align right.png")));
    pushButton_startupImage = button("pushButton_startupImage", 290, 10, 61, 61);

    gridLayout->addWidget(widget, 0, 0);
    // The toolbar strip is row 0 and the designer area row 1.
    gridLayout->addWidget(widgetDesigner, 1, 0);
    // Must come after the widgets are created, because retranslateUi sets text on them.
    retranslateUi(dialog);
    // Matches slots named on_<objectName>_<signal>, which is why every child gets an object name.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Ide::retranslateUi(QDialog *dialog)
{
    // The texts use the "legacy::Ide" context; the align buttons show only icons, and "\n" splits
    // the longer captions over two lines on the narrow buttons.
    dialog->setWindowTitle(QCoreApplication::translate("legacy::Ide", "Theme Editor"));
    pushButton_new->setText(QCoreApplication::translate("legacy::Ide", "New"));
    pushButton_load->setText(QCoreApplication::translate("legacy::Ide", "Load"));
    pushButton_save->setText(QCoreApplication::translate("legacy::Ide", "Save"));
    pushButton_selectTheme->setText(QCoreApplication::translate("legacy::Ide", "Select\nTheme"));
    pushButton_startupImage->setText(QCoreApplication::translate("legacy::Ide", "Startup\nImage"));
    checkBox_freeDrag->setText(QCoreApplication::translate("legacy::Ide", "Free Drag"));
    pushButton_download->setText(QCoreApplication::translate("legacy::Ide", "Download"));
    label->setText(QCoreApplication::translate("legacy::Ide", "Size"));
}
}
