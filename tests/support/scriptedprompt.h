// A Prompt that never shows anything: answers come from queues the test fills,
// and every question is recorded so the test can check what was asked.
#pragma once

#include "base/prompt.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

class ScriptedPrompt : public Prompt
{
public:
    struct Message {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedPrompt();   // installs itself
    ~ScriptedPrompt() override;  // restores the real dialogs

    // Answers, taken in order; an empty queue answers "cancel" (or the default button).
    QQueue<QMessageBox::StandardButton> buttonAnswers;
    QQueue<QString> fileAnswers;      // open, save and directory choosers
    QQueue<QColor> colorAnswers;
    QQueue<QFont> fontAnswers;
    QQueue<QString> textAnswers;
    QQueue<int> execAnswers;
    QQueue<QString> menuAnswers;      // the text of the entry to choose; none dismisses
    // Runs while a dialog "is shown" by exec, before its answer is given.
    std::function<void(QDialog *)> onExec;
    // Messages are also shown as real modal boxes, each closed from its own
    // event loop once it is the active window: focus leaves the window that
    // asked and a nested event loop runs, as while a user reads a box.
    bool showBoxes = false;

    // What was asked.
    QList<Message> messages;
    QStringList fileCaptions;
    QStringList fileFilters;
    int colorRequests = 0;
    int fontRequests = 0;
    int textRequests = 0;
    QStringList execClasses;
    QList<QStringList> menus;         // the entries of every menu shown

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
    QAction *popup(QMenu &menu, const QPoint &globalPos) override;
};
