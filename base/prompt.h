// Every modal question the program asks goes through Prompt, so that tests can
// answer it without a window ever blocking. Production uses WidgetPrompt.
#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

class Prompt
{
public:
    virtual ~Prompt() = default;

    virtual QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption,
                                      const QString &dir) = 0;
    // Invalid colour when cancelled.
    virtual QColor color(const QColor &initial, QWidget *parent, const QString &title) = 0;
    virtual QFont font(bool *ok, const QFont &initial, QWidget *parent, const QString &title) = 0;
    virtual QString text(QWidget *parent, const QString &title, const QString &label,
                         const QString &initial, bool *ok) = 0;
    // Runs one of our own modal dialogs; returns its result code.
    virtual int exec(QDialog *dialog) = 0;
    // Runs a pop-up menu at globalPos; the action chosen (and triggered),
    // null when the menu was dismissed.
    virtual QAction *popup(QMenu &menu, const QPoint &globalPos);
};

// The real dialogs.
class WidgetPrompt : public Prompt
{
public:
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    QColor color(const QColor &initial, QWidget *parent, const QString &title) override;
    QFont font(bool *ok, const QFont &initial, QWidget *parent, const QString &title) override;
    QString text(QWidget *parent, const QString &title, const QString &label,
                 const QString &initial, bool *ok) override;
    int exec(QDialog *dialog) override;
};

// A file chooser filter ("file (*.bmp *.jpg);;...") whose patterns also
// match the upper-case form of their suffix (*.BMP, *.JPG): choosers on
// Linux match case-sensitively, and cameras write upper-case suffixes.
QString withUpperCaseSuffixes(const QString &filter);

namespace seam {
Prompt &prompt();
// Replaces the prompt; nullptr restores the real dialogs. The caller keeps ownership.
void setPrompt(Prompt *prompt);

// Shorthands for the common boxes.
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
}
