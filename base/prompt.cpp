/*
 * WidgetPrompt answers each Prompt call with the matching standard Qt dialog. The seam functions
 * hold a replaceable Prompt pointer, and the message-box shorthands go through it, so each box
 * reaches whichever Prompt is installed. withUpperCaseSuffixes rewrites a file chooser filter so
 * its patterns also match upper-case suffixes. Only openFileName applies that rewrite; saving
 * passes the filter as given.
 */
#include "base/prompt.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>

QMessageBox::StandardButton WidgetPrompt::message(QMessageBox::Icon icon, QWidget *parent,
                                                  const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // exec on a box built from standard buttons returns the clicked button's value, which is why
    // the cast holds.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString WidgetPrompt::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    // Only the open chooser widens the filter, because there it decides which existing files can
    // be picked.
    return QFileDialog::getOpenFileName(parent, caption, dir, withUpperCaseSuffixes(filter));
}

QString WidgetPrompt::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString WidgetPrompt::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor WidgetPrompt::color(const QColor &initial, QWidget *parent, const QString &title)
{
    // ShowAlphaChannel lets the chosen colour keep its transparency.
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

QFont WidgetPrompt::font(bool *ok, const QFont &initial, QWidget *parent, const QString &title)
{
    return QFontDialog::getFont(ok, initial, parent, title);
}

QString WidgetPrompt::text(QWidget *parent, const QString &title, const QString &label,
                           const QString &initial, bool *ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, ok);
}

QAction *Prompt::popup(QMenu &menu, const QPoint &globalPos)
{
    // popup has the one default body in Prompt, shared by WidgetPrompt, and a test prompt may
    // override it.
    return menu.exec(globalPos);
}

int WidgetPrompt::exec(QDialog *dialog)
{
    return dialog->exec();
}

QString withUpperCaseSuffixes(const QString &filter)
{
    // Each ";;" part is one entry, such as "Images (*.bmp *.jpg)".
    QStringList filters = filter.split(QStringLiteral(";;"));
    for (QString &entry : filters) {
        // The last parentheses are used, so a label with its own brackets keeps them. An entry
        // with no "(" or with ")" before "(" is left unchanged.
        const int open = entry.lastIndexOf(QLatin1Char('('));
        const int close = entry.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        QStringList patterns = entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The loop walks a copy because patterns grows inside it.
        const QStringList given = patterns;
        for (const QString &pattern : given) {
            const int dot = pattern.lastIndexOf(QLatin1Char('.'));
            // A pattern with no dot, like "*", has no suffix and gains nothing.
            if (dot < 0)
                continue;
            // "update*.bin" also matches "update1.BIN" and "UPDATE1.BIN".
            for (const QString &upper : {pattern.left(dot) + pattern.mid(dot).toUpper(), pattern.toUpper()}) {
                // The contains check keeps duplicates out. "*.jpg" yields "*.JPG" twice and adds
                // it once; "*.JPG" adds nothing.
                if (!patterns.contains(upper))
                    patterns << upper;
            }
        }
        // The label and everything from ")" on are kept, so "Images (*.bmp)" becomes "Images
        // (*.bmp *.BMP)".
        entry = entry.left(open + 1) + patterns.join(QLatin1Char(' ')) + entry.mid(close);
    }
    // Entries are rejoined with ";;" in their original order.
    return filters.join(QStringLiteral(";;"));
}

namespace seam {
namespace {
// Null means the real dialogs.
Prompt *current = nullptr;
}

Prompt &prompt()
{
    // The real prompt is built on first use and lives until the program ends.
    static WidgetPrompt real;
    return current ? *current : real;
}

void setPrompt(Prompt *prompt)
{
    current = prompt;
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    // The three shorthands differ only in the icon they pass.
    return prompt().message(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return prompt().message(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return prompt().message(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}
}
