/*
 * Builds the older program's main window and wires it to its LinkControl. The constructor starts
 * the link, sets up the tray icon with its exit action, and shows the configured theme's name and
 * preview. Status texts from the link, from failed settings writes and from the window itself go
 * to the status bar and are re-emitted through emitSetStatusBar to whichever dialog is connected.
 * The editor, settings and about dialogs run modally through seam::prompt and are connected only
 * while open. Exiting goes through shutDown, which stops the control and hides the tray before the
 * event loop ends.
 */
#include "legacy/mainwindow.h"

#include "app/traytoggle.h"
#include "base/programfolder.h"
#include "base/prompt.h"
#include "base/systemtray.h"
#include "legacy/connectdialog.h"
#include "legacy/dialogabout.h"
#include "legacy/ide.h"
#include "legacy/linkcontrol.h"
#include "legacy/usbcdcconn.h"
#include "sensors/autostart.h"
#include "sensors/fastsensors.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorreport.h"
#include "sensors/settings.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

namespace legacy {

namespace {
// A function-local static, so the default factory, an Ide with no parent, exists on first use;
// setEditorFactory replaces it, and an empty factory makes the editor button report that there is
// no editor.
EditorFactory &editorFactory()
{
    static EditorFactory factory = [] { return new Ide(nullptr); };
    return factory;
}
}

void setEditorFactory(EditorFactory factory)
{
    editorFactory() = std::move(factory);
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowTitle(tr("Vistrel") + QStringLiteral(" V") + QLatin1String(version));
    // The shared type-name table is filled only once, by whichever window finds it empty.
    if (sensorTypeNames.isEmpty())
        fillSensorTypeNames();
    // At this point neither the theme list nor the exit action exists, so retranslateWindow skips
    // both; they are created afterwards with tr() under the translator installed here.
    loadTranslator(loadLanguage());

    // The device side: sensor library, loop, link, tick timer and pacing worker.
    control = new LinkControl(this);
    connect(control, &LinkControl::emitSetStatusBar, this, &MainWindow::slotSetStatusBar);
    connect(control, &LinkControl::emitReceiveData, this, &MainWindow::emitReceiveData);
    connect(control, &LinkControl::emitDownloadEnd, this, &MainWindow::slotDownloadEnd);
    // Each new connection redraws the preview of the configured theme.
    connect(control, &LinkControl::emitConnected, this, [this] { showThemePreview(loadTargetUiPath()); });
    // A setting that could not be saved says so in the status bar.
    connect(SettingsWriteReport::instance(), &SettingsWriteReport::emitWriteFailed, this,
            [this](const QString &message) { slotSetStatusBar(message, SettingsWriteReport::statusMs); });

    tray = new QSystemTrayIcon(QIcon(QStringLiteral("://images/ruvud.png")), this);
    auto *menu = new QMenu(this);
    QAction *exitAction = menu->addAction(tr("exit"));
    // The object name is how retranslateWindow finds this action again after a language change.
    exitAction->setObjectName(QStringLiteral("action_exit"));   // re-labelled with the language
    connect(exitAction, &QAction::triggered, this, &MainWindow::slotExit);
    tray->setContextMenu(menu);
    tray->show();
    connect(tray, &QSystemTrayIcon::activated, this, &MainWindow::slotIconActived);

    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowMaximizeButtonHint);

    // The link starts before the preview and the theme list are filled.
    control->start();
    ui->label_uiName->setText(QFileInfo(loadTargetUiPath()).fileName());
    showThemePreview(loadTargetUiPath());
    loadThemeList();
    // Without a system tray the window is the only way in.
    if (!seam::systemTrayAvailable())
        show();
}

// The control is stopped while the window and its ui still exist. The translator is removed from
// the application before it is deleted, so the application never keeps a deleted translator.
MainWindow::~MainWindow()
{
    control->stop();
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    delete ui;
}

// "English" removes any installed translator. Any other language loads the single translation
// file; when the file is missing or fails to load, the current translator stays and nothing is
// relabelled. The new translator is loaded before the old one is removed, so a failed load keeps
// the old language.
void MainWindow::loadTranslator(const QString &language)
{
    if (language == QLatin1String("English")) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
        retranslateWindow();
        return;
    }
    const QString path = seam::programFolder() + QLatin1Char('/') + QLatin1String(translationFile);
    if (!QFileInfo::exists(path))
        return;
    auto *loaded = new QTranslator;
    if (!loaded->load(path)) {
        delete loaded;
        return;
    }
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    retranslateWindow();
}

QString MainWindow::languageItem() const
{
    // Derived from whether a translator is actually installed, not from the saved setting: with
    // the file missing and Chinese saved, the settings dialog shows English.
    return translator ? QString::fromUtf8("中文") : QStringLiteral("English");
}

void MainWindow::retranslateWindow()
{
    // Re-labelling resets every text the form defines, the theme's name
    // among them, which shows again as it was.
    const QString themeName = ui->label_uiName->text();
    ui->retranslateUi(this);
    ui->label_uiName->setText(themeName);
    // The theme list's own entry and the tray menu, made while the window is
    // built, in the new language.
    retranslateThemeList();
    if (auto *exitAction = findChild<QAction *>(QStringLiteral("action_exit")))
        exitAction->setText(tr("exit"));
}

void MainWindow::on_pushButton_setStyle_clicked()
{
    // Both an empty factory and a factory that returns null lead to the status-bar message.
    QDialog *editor = editorFactory() ? editorFactory()() : nullptr;
    if (!editor) {
        slotSetStatusBar(tr("The theme editor is not part of this build."), 3000);
        return;
    }
    // String-based connections, since the editor is known only as a QDialog with the signals and
    // slots named in the header.
    connect(editor, SIGNAL(emitDownload(QString)), this, SLOT(slotDownload(QString)));
    connect(editor, SIGNAL(emitRefreshSensor()), this, SLOT(slotRefreshSensorList()));
    // The link's progress and the end of every download, as the link signals
    // them; a request refused while another runs signals no end.
    connect(control, SIGNAL(emitSetStatusBar(QString,int)), editor, SLOT(slotSetStatusBar(QString,int)));
    connect(control, SIGNAL(emitDownloadResult(bool)), editor, SLOT(slotDownloadEnd(bool)));
    seam::prompt().exec(editor);
    // The editor window lives only as long as it is open.
    delete editor;
    // The editor may have changed the configured theme, so its name, preview and list entry are
    // read again.
    ui->label_uiName->setText(QFileInfo(loadTargetUiPath()).fileName());
    showThemePreview(loadTargetUiPath());
    selectTargetThemeItem();
}

void MainWindow::on_pushButton_setConnect_clicked()
{
    ConnectDialog dialog(this);
    // Brightness reaches the link while the dialog is open, whatever its result; the language,
    // autostart and default device names are applied only on Accepted.
    connect(&dialog, &ConnectDialog::emitBrightness, this, &MainWindow::slotSetBrightness);
    dialog.setValues(loadLanguage(), languageItem(), isAutoRun(), control->brightness());
    if (seam::prompt().exec(&dialog) != QDialog::Accepted)
        return;
    saveLanguage(dialog.language);
    loadTranslator(dialog.language);
    setAutoRun(dialog.autoRun);
    loadDefaultDeviceNames(defaultNetworkName, defaultGpuName, defaultDiskName, defaultAudioName);
}

void MainWindow::on_pushButton_About_clicked()
{
    DialogAbout dialog(this);
    connect(&dialog, &DialogAbout::emitDownload, this, &MainWindow::slotDownload);
    connect(&dialog, &DialogAbout::emitGetDeviceModel, this, &MainWindow::slotGetDeviceModel);
    // The dialog lives on the stack, so these connections end when this method returns.
    connect(this, &MainWindow::emitReceiveData, &dialog, &DialogAbout::slotReceiveData);
    // QOverload picks the two-argument emitSetStatusBar, because the signal is overloaded.
    connect(this, QOverload<QString, int>::of(&MainWindow::emitSetStatusBar), &dialog,
            &DialogAbout::slotSetStatusBar);
    seam::prompt().exec(&dialog);
}

void MainWindow::on_pushButton_infoOutput_clicked()
{
    exportSensorReport(this, tr("save info"), tr("info(*.txt)"));
}

void MainWindow::slotSetStatusBar(QString str, int timeout)
{
    ui->statusBar->showMessage(str, timeout);
    emit emitSetStatusBar(str, timeout);
}

// trayToggle decides which activation reasons count; an accepted one shows a hidden window or
// hides a shown one.
void MainWindow::slotIconActived(QSystemTrayIcon::ActivationReason reason)
{
    if (!trayToggle.accepts(reason))
        return;
    if (isHidden())
        bringWindowToFront(this);
    else
        hide();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Whether a close ends the program is left to closeEndsProgram; when it does, slotExit stops
    // the link before the event loop quits.
    if (closeEndsProgram(this, event))
        slotExit();
}

void MainWindow::shutDown()
{
    control->stop();
    tray->hide();
}

void MainWindow::slotExit()
{
    shutDown();
    QCoreApplication::exit(0);
}

void MainWindow::saveWeatherCity(QString province, QString city, QString station)
{
    // A relative path, so the file is resolved against the working directory, not the program
    // folder.
    QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("weatherCity"));
    settings.setValue(QStringLiteral("province"), province);
    settings.setValue(QStringLiteral("city"), city);
    settings.setValue(QStringLiteral("station"), station);
    settings.endGroup();
}

QStringList MainWindow::loadWeatherCity()
{
    QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("weatherCity"));
    // Keys that are missing read as empty strings.
    return {settings.value(QStringLiteral("province")).toString(), settings.value(QStringLiteral("city")).toString(),
            settings.value(QStringLiteral("station")).toString()};
}

bool MainWindow::isAutoRun()
{
    // Autostart is checked and set for this executable's own path.
    return autostart::isEnabled(QCoreApplication::applicationFilePath());
}

void MainWindow::setAutoRun(bool on)
{
    autostart::setEnabled(on, QCoreApplication::applicationFilePath(), seam::programFolder());
}

}
