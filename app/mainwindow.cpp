#include "app/mainwindow.h"

#include "app/devicechoices.h"
#include "app/formscroll.h"
#include "app/themelist.h"
#include "base/programfolder.h"
#include "base/clock.h"
#include "base/systemtray.h"
#include "device/usbcdcconn.h"
#include "editor/canvas.h"
#include "sensors/fastsensors.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorlibrary.h"
#include "sensors/settings.h"
#include "sensors/systemvolume.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
{
    // 1. The form; building it connects the on_<object>_<signal> slots. On a
    // screen smaller than the form it scrolls under its title strip.
    ui->setupUi(this);
    scrollFormUnderTitle(this, ui->centralwidget, ui->widget_title);

    // 2. Debug texts appear at once.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    // 3. Device service buttons stay out of the user's reach.
    ui->pushButton_reset->hide();
    ui->pushButton_boot->hide();

    // 4. Title and version.
    setWindowTitle(versionText());
    ui->label_version->setText(versionText());
    ui->label_version->setWordWrap(true);

    // 5. The canvas the theme preview is drawn on; never shown.
    previewCanvas = new Canvas(nullptr, true);

    // 6. Category names, needed before any reading is listed.
    fillSensorTypeNames();

    // 7. The saved language, before anything shows a text.
    translator = nullptr;
    installLanguage(loadLanguage());

    // 8. Master volume source; the weather value starts at 0.
    systemVolume = new SystemVolume(nullptr, this);
    systemVolume->init();
    weatherTemperature = 0;

    // 9. Every reading; without the sensor library the program runs on its own.
    loadSensorLibrary();

    // 10. The 100 ms main loop.
    loopTimer = new QTimer(this);
    loopTimer->setObjectName(QStringLiteral("loopTimer"));
    connect(loopTimer, SIGNAL(timeout()), this, SLOT(slotLoop()));
    loopTimer->start(100);

    // 11. The preview animation; only the preview's signals start and stop it.
    previewTimer = new QTimer(this);
    previewTimer->setObjectName(QStringLiteral("previewTimer"));
    connect(previewTimer, SIGNAL(timeout()), this, SLOT(slotPreviewRefresh()));
    connect(this, SIGNAL(emitPreviewStart(int)), previewTimer, SLOT(start(int)));
    connect(this, SIGNAL(emitPreviewStop()), previewTimer, SLOT(stop()));

    // 12. Tray icon; where the desktop has a tray, its menu is the only way to
    // end the program.
    auto *tray = new QSystemTrayIcon(QIcon(QStringLiteral("://images/ruvud.png")), this);
    auto *trayMenu = new QMenu(this);
    auto *exitAction = new QAction(tr("exit"), trayMenu);
    exitAction->setObjectName(QStringLiteral("action_exit"));   // re-labelled with the language
    connect(exitAction, SIGNAL(triggered(bool)), this, SLOT(slotExit()));
    trayMenu->addAction(exitAction);
    tray->setContextMenu(trayMenu);
    tray->setVisible(true);
    connect(tray, SIGNAL(activated(QSystemTrayIcon::ActivationReason)),
            this, SLOT(slotIconActived(QSystemTrayIcon::ActivationReason)));

    // 13 to 17. Serial link, frame pacing worker and its thread.
    createLink();

    // 18. The theme's sensor list; empty until a theme is current.
    slotRefreshSensorList();

    // 19. The theme last chosen for the display is current again and shown.
    // A fresh installation starts on its first installed theme, so a new user
    // sees one; without any the current theme stays unset rather than
    // becoming the working folder.
    {
        QString targetUi = loadTargetUiPath();
        if (targetUi.isEmpty()) {
            const QStringList installed = installedThemeNames(seam::programFolder());
            if (!installed.isEmpty())
                targetUi = installedThemePath(seam::programFolder(), installed.first());
        }
        if (!targetUi.isEmpty())
            setCurrentThemeFile(targetUi);
        loadPreview(currentThemeFile);
    }

    // 20. The theme list; connected only once it shows the display's theme.
    loadThemeList();
    connect(ui->comboBox_defaultThemes, SIGNAL(currentIndexChanged(QString)),
            this, SLOT(slotCurrentIndexChanged(QString)));
    connect(link, SIGNAL(emitUpdateEnd()), this, SLOT(slotPreviewResume()));

    // 21. Default devices for the fast sensors.
    initDefaultDevices();

    // 22. Backlight-off time.
    blTurnOffTime = quint8(settings::clampBlTurnOffTime(loadBlTurnOffTime()));
    ui->lineEdit_backlightOffTime->setText(QString::number(blTurnOffTime));
    connect(ui->lineEdit_backlightOffTime, SIGNAL(editingFinished()), this, SLOT(slotSaveBlOffTime()));

    // 23. Status messages clear themselves.
    statusTimer = new QTimer(this);
    statusTimer->setSingleShot(true);
    connect(statusTimer, SIGNAL(timeout()), ui->label_msg, SLOT(clear()));
    // A setting that could not be saved says so there.
    connect(SettingsWriteReport::instance(), &SettingsWriteReport::emitWriteFailed, this,
            [this](const QString &message) { slotSetStatusBar(message, SettingsWriteReport::statusMs); });

    // 24. No system frame: the form draws its own title bar.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);

    // 25. The title bar drags the window.
    connect(ui->widget_title, SIGNAL(emitMouseState(QEvent::Type,QPoint)),
            this, SLOT(slotTitleMove(QEvent::Type,QPoint)));

    // 26. Version again (the form's texts may have been retranslated meanwhile).
    ui->label_version->setText(versionText());
    ui->label_version->setWordWrap(true);

    // 27. Home page.
    setPage(0);

    // 28. City for the weather.
    city = loadCity();
    ui->lineEdit_cityName->setText(city);

    // 29. The only place the window is first shown.
    showAtStart(loadMinimize());

    // 30. Device choices; connected only once they show the saved names.
    {
        fillDeviceChoices(ui->comboBox_network, ui->comboBox_gpu, ui->comboBox_disk);
        connect(ui->comboBox_network, SIGNAL(currentTextChanged(QString)), this, SLOT(slotDefaultDeviceChanged(QString)));
        connect(ui->comboBox_gpu, SIGNAL(currentTextChanged(QString)), this, SLOT(slotDefaultDeviceChanged(QString)));
        connect(ui->comboBox_disk, SIGNAL(currentTextChanged(QString)), this, SLOT(slotDefaultDeviceChanged(QString)));
    }

    // 31, 33. The language combo already names the language step 7 installed.

    // 32. Brightness; unset stays 0 until the display or the slider sets it.
    {
        const int stored = loadBrightness();
        brightness = quint8(stored == 0 ? 0 : settings::clampBrightness(stored));
    }

    // 34. Start with the session.
    ui->checkBox_autoRun->setChecked(isAutoRun());

    // 35.
    ui->horizontalSlider_brightness->setValue(brightness);

    // 36. Connected only now: the start-up selection reloads nothing.
    connect(ui->comboBox_Language, SIGNAL(currentTextChanged(QString)), this, SLOT(slotLanguageChanged(QString)));

    // 37. Temperature unit.
    isF = loadDegreeIsF();
    ui->radioButton_cDegree->setChecked(!isF);
    ui->radioButton_fDegree->setChecked(isF);

    // 38. The firmware path is only ever chosen with the file chooser.
    ui->lineEdit_updatePath->setReadOnly(true);

    // 39. Display direction.
    displayDir = loadDisplayDir();
    ui->comboBox_displayDir->setCurrentIndex(displayDir);

    // 40, 41. The weather worker on its own thread.
    createWeather();
}

MainWindow::~MainWindow()
{
    // Nothing periodic may fire into a half-destroyed window.
    statusTimer->stop();
    loopTimer->stop();
    stopLink();
    stopWeather();
    // Finished but not yet deleted by the event loop (no slotExit ran).
    delete weatherThread;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    delete ui;
    delete previewCanvas;
}

void MainWindow::setPage(quint8 page)
{
    const int tab = page == 2 ? 1 : page == 3 ? 2 : 0;
    ui->tabWidget->setCurrentIndex(tab);
    ui->pushButton_home->setChecked(tab == 0);
    ui->pushButton_setStyle->setChecked(false);
    ui->pushButton_setConnect->setChecked(tab == 1);
    ui->pushButton_About->setChecked(tab == 2);
}

void MainWindow::wait(int ms)
{
    waitProcessingEvents(ms);
}

void MainWindow::showAtStart(bool minimize)
{
    ui->checkBox_minimize->setChecked(minimize);
    // Without a tray a hidden window could never be brought back.
    if (minimize && seam::systemTrayAvailable())
        return;
    show();
}

void MainWindow::slotSetStatusBar(QString str, int timeout)
{
    ui->label_msg->setText(str);
    statusTimer->start(timeout);
    emit emitSetStatusBar(str, timeout);
}

void MainWindow::slotIconActived(QSystemTrayIcon::ActivationReason reason)
{
    if (!trayToggle.accepts(reason))
        return;
    if (isHidden())
        bringToFront();
    else
        hide();
}

void MainWindow::bringToFront()
{
    bringWindowToFront(this);
}

void MainWindow::slotExit()
{
    // Nothing periodic may run once the shutdown has begun, least of all
    // into a library that is about to be released.
    statusTimer->stop();
    loopTimer->stop();

    // 1. Release the sensor library.
    sensorLibrary().exit();

    // 2. The frame pacing worker.
    stopLink();

    // 3. The weather worker; it ends within a second, or after its fetch.
    stopWeather();

    // 4. Leave the event loop; the program entry then destroys the window.
    QCoreApplication::exit(0);
}

void MainWindow::slotTitleMove(QEvent::Type type, QPoint pos)
{
    titleDrag.follow(this, type, pos);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (closeEndsProgram(this, event))
        slotExit();
}

void MainWindow::on_pushButton_home_clicked()
{
    setPage(0);
}

void MainWindow::on_pushButton_setConnect_clicked()
{
    setPage(2);
}

void MainWindow::on_pushButton_About_clicked()
{
    setPage(3);
}

void MainWindow::on_pushButton_exit_clicked()
{
    // The title bar's exit is the window's close button.
    close();
}
