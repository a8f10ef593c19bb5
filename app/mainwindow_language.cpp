// The interface language: one translator, loaded from the translation file
// beside the program, replaced when the user picks another language and
// re-labelling the window at once. The language names themselves are never
// translated, so the stored setting and the comparisons below stay valid in
// every language.
#include "app/mainwindow.h"

#include "base/programfolder.h"
#include "sensors/settings.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTranslator>

namespace {
// The translation file of a language; empty for English, the source language.
QString translationFile(const QString &language)
{
    if (language.isEmpty() || language == QLatin1String("English"))
        return QString();
    QString name = QStringLiteral("/zh_CN.qm");
    if (language == QLatin1String("Korean"))
        name = QStringLiteral("/Korean.qm");
    else if (language == QString::fromUtf8("繁体中文"))
        name = QStringLiteral("/zh_CN_Traditional.qm");
    return seam::programFolder() + name;
}
}

QString MainWindow::versionText()
{
    return tr("Vistrel") + QStringLiteral(" V") + QStringLiteral("2.1.0_alpha_22");
}

void MainWindow::installLanguage(const QString &language)
{
    // An unset language is English, as the setting page shows it.
    const QString file = translationFile(language);
    if (file.isEmpty()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
    } else {
        // A missing or unreadable file leaves the current language in place.
        if (!QFileInfo(file).isFile())
            return;
        auto *next = new QTranslator;
        if (!next->load(file)) {
            delete next;
            return;
        }
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        translator = next;
        QCoreApplication::installTranslator(translator);
    }

    // Re-labelling resets the combo items too; the language combo must not
    // report that as a new choice.
    {
        const QSignalBlocker block(ui->comboBox_Language);
        ui->retranslateUi(this);
    }
    ui->label_version->setText(versionText());
    // Texts the form does not hold: the theme list's own entry and the tray
    // menu (both made later while the window is built).
    retranslateThemeList();
    if (auto *exitAction = findChild<QAction *>(QStringLiteral("action_exit")))
        exitAction->setText(tr("exit"));
    if (isConnected)
        ui->label_usb_status->setText(tr("connect"));
}

void MainWindow::slotLanguageChanged(QString text)
{
    saveLanguage(text);
    installLanguage(text);
}
