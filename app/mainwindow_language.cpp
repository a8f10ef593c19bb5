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
#include <QLabel>
#include <QSignalBlocker>
#include <QTranslator>

namespace {
// The language a stored or chosen text puts the window in, by its name in
// the language combo. The loader's rule: "English" is the source language,
// "Korean" and "繁体中文" their translations, and every other text (the
// older program's "中文" among them) Simplified Chinese.
QString languageOf(const QString &language)
{
    if (language.isEmpty() || language == QLatin1String("English"))
        return QStringLiteral("English");
    if (language == QLatin1String("Korean") || language == QString::fromUtf8("繁体中文"))
        return language;
    return QString::fromUtf8("简体中文");
}

// The translation file of a language name; empty for English, the source language.
QString translationFile(const QString &name)
{
    if (name == QLatin1String("English"))
        return QString();
    QString file = QStringLiteral("/zh_CN.qm");
    if (name == QLatin1String("Korean"))
        file = QStringLiteral("/Korean.qm");
    else if (name == QString::fromUtf8("繁体中文"))
        file = QStringLiteral("/zh_CN_Traditional.qm");
    return seam::programFolder() + file;
}
}

QString MainWindow::versionText()
{
    return tr("Vistrel") + QStringLiteral(" V") + QStringLiteral("2.1.0_alpha_22");
}

void MainWindow::installLanguage(const QString &language)
{
    const QString name = languageOf(language);
    const QString file = translationFile(name);
    if (file.isEmpty()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
    } else {
        // A missing or unreadable file leaves the current language in place.
        auto *next = new QTranslator;
        if (!QFileInfo(file).isFile() || !next->load(file)) {
            delete next;
            showLanguage();
            return;
        }
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        translator = next;
        QCoreApplication::installTranslator(translator);
    }
    shownLanguage = name;
    retranslateWindow();
}

void MainWindow::retranslateWindow()
{
    // Re-labelling resets every text the form defines, also those the window
    // has set since. Texts that came from elsewhere (the display's model, the
    // outdoor temperature, a status message) show again as they were.
    QLabel *const fromElsewhere[] = {ui->label_deviceModel, ui->label_weatherTemp, ui->label_msg};
    QStringList kept;
    for (QLabel *label : fromElsewhere)
        kept << label->text();
    {
        // Re-labelling resets the combo items too; the language combo must
        // not report that as a new choice.
        const QSignalBlocker block(ui->comboBox_Language);
        ui->retranslateUi(this);
    }
    for (int i = 0; i < kept.size(); ++i)
        fromElsewhere[i]->setText(kept.at(i));

    // Texts of the window's own state, in the new language; the theme list's
    // entry and the tray menu are made later while the window is built.
    ui->label_version->setText(versionText());
    showLinkState(linkShownConnected);
    retranslateThemeList();
    if (auto *exitAction = findChild<QAction *>(QStringLiteral("action_exit")))
        exitAction->setText(tr("exit"));
    showLanguage();
}

void MainWindow::showLanguage()
{
    // Whatever the setting holds (another program shares it), the combo names
    // the language the window runs in, so that choosing any other applies it.
    const QSignalBlocker block(ui->comboBox_Language);
    ui->comboBox_Language->setCurrentText(shownLanguage);
}

void MainWindow::slotLanguageChanged(QString text)
{
    saveLanguage(text);
    installLanguage(text);
}
