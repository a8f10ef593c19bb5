/*
 * Builds a dialog with a note that the theme editor is absent, the given preview picture centred
 * beneath it, and a single Close button.
 */
#include "app/editorstandin.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

EditorStandIn::EditorStandIn(const QPixmap &preview, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("editorStandIn"));
    setWindowTitle(tr("Theme editor"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(tr("The theme editor is not part of this build yet. "
                               "The current theme looks like this:"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(preview);
    layout->addWidget(picture);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button reports rejected, so the dialog ends through reject, the same way Escape
    // ends it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
