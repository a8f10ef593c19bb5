/*
 * Implements the Prompt seam for tests. Constructing one installs it and destroying it uninstalls
 * it. Each method records what was asked before taking the next answer from its own queue, with a
 * fixed fallback when that queue is empty. The save and directory choosers go through
 * openFileName, so all three share fileAnswers and the caption and filter lists.
 */
#include "tests/support/scriptedprompt.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

namespace {
void showBriefly(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    QElapsedTimer shown;
    shown.start();
    QTimer closer;
    // The lambda captures locals by reference, which holds because exec blocks until the box
    // closes; the 10 ms timer keeps polling until the box has become active.
    QObject::connect(&closer, &QTimer::timeout, &box, [&] {
        // A platform that never activates the box still lets it go.
        if (box.isActiveWindow() || shown.hasExpired(10000))
            box.done(0);
    });
    closer.start(10);
    box.exec();
}
}

ScriptedPrompt::ScriptedPrompt()
{
    seam::setPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    seam::setPrompt(nullptr);
}

QMessageBox::StandardButton ScriptedPrompt::message(QMessageBox::Icon icon, QWidget *parent,
                                                    const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    messages.append({icon, title, text, buttons});
    if (showBoxes)
        showBriefly(icon, parent, title, text, buttons);
    // Fallback order: a queued answer, then the caller's default, then the first of Cancel, Close,
    // No or Ok that is offered; Yes|No with neither gives No.
    if (!buttonAnswers.isEmpty())
        return buttonAnswers.dequeue();
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    for (auto b : {QMessageBox::Cancel, QMessageBox::Close, QMessageBox::No, QMessageBox::Ok}) {
        if (buttons.testFlag(b))
            return b;
    }
    return QMessageBox::NoButton;
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &caption, const QString &,
                                     const QString &filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedPrompt::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    return openFileName(parent, caption, dir, filter);
}

QString ScriptedPrompt::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    // Records an empty filter, since a directory chooser has none.
    return openFileName(parent, caption, dir, QString());
}

QColor ScriptedPrompt::color(const QColor &, QWidget *, const QString &)
{
    ++colorRequests;
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
}

QFont ScriptedPrompt::font(bool *ok, const QFont &initial, QWidget *, const QString &)
{
    ++fontRequests;
    const bool answered = !fontAnswers.isEmpty();
    // ok reports whether a scripted font was used; without one, the initial font comes back
    // unchanged.
    if (ok)
        *ok = answered;
    return answered ? fontAnswers.dequeue() : initial;
}

QString ScriptedPrompt::text(QWidget *, const QString &, const QString &, const QString &, bool *ok)
{
    ++textRequests;
    const bool answered = !textAnswers.isEmpty();
    if (ok)
        *ok = answered;
    return answered ? textAnswers.dequeue() : QString();
}

int ScriptedPrompt::exec(QDialog *dialog)
{
    execClasses.append(QString::fromLatin1(dialog->metaObject()->className()));
    // onExec sees the dialog before the answer is returned, so a test can fill in its fields or
    // inspect it; an empty queue rejects.
    if (onExec)
        onExec(dialog);
    return execAnswers.isEmpty() ? QDialog::Rejected : execAnswers.dequeue();
}

QAction *ScriptedPrompt::popup(QMenu &menu, const QPoint &)
{
    QStringList entries;
    for (QAction *action : menu.actions())
        entries << action->text();
    menus << entries;
    const QString answer = menuAnswers.isEmpty() ? QString() : menuAnswers.dequeue();
    // Only the first action whose text equals the answer is triggered; no answer or no match
    // triggers nothing and returns null.
    for (QAction *action : menu.actions()) {
        if (!answer.isEmpty() && action->text() == answer) {
            action->trigger();
            return action;
        }
    }
    return nullptr;
}
