// The editor window's form, built in code: the command bar above the host
// of the editor body.
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class widgetTitleBar;

struct Ui_Ide {
    QGridLayout *gridLayout = nullptr;
    QWidget *widget = nullptr;
    QLabel *label_bg = nullptr;
    QPushButton *pushButton_new = nullptr;
    QPushButton *pushButton_right = nullptr;
    QPushButton *pushButton_top = nullptr;
    QComboBox *comboBox_lcdInfo = nullptr;
    QPushButton *pushButton_left = nullptr;
    QPushButton *pushButton_save = nullptr;
    QPushButton *pushButton_load = nullptr;
    QPushButton *pushButton_startupImage = nullptr;
    QPushButton *pushButton_saveAs = nullptr;
    QLabel *label = nullptr;
    QPushButton *pushButton_bottom = nullptr;
    QLabel *label_title = nullptr;
    QCheckBox *checkBox_freeDrag = nullptr;
    QPushButton *pushButton_download = nullptr;
    QLabel *label_percent = nullptr;
    QLabel *label_projectName = nullptr;
    widgetTitleBar *widget_title = nullptr;
    QPushButton *pushButton_exit = nullptr;
    QPushButton *pushButton_cut = nullptr;
    QWidget *widgetDesigner = nullptr;
    QGridLayout *gridLayoutDesigner = nullptr;

    // Builds the widgets on ide; the slots are connected by name afterwards.
    void setupUi(QDialog *ide);
};
