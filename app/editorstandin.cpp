#include "app/editorstandin.h"

#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "theme/themepaths.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

EditorStandIn::EditorStandIn(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("editorStandIn"));
    setWindowTitle(tr("Theme editor"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(tr("The theme editor is not available in this build yet; "
                               "the current theme is shown as it is stored."), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *area = new QScrollArea(this);
    canvas = new Canvas(nullptr, false);
    // Opening makes the theme current; the editor leaves it so.
    if (QFileInfo(currentThemeFile).isFile())
        openThemeDocument(canvas, currentThemeFile);
    canvas->move(0, 0);
    area->setWidget(canvas);
    layout->addWidget(area);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 620);
}

EditorStandIn::~EditorStandIn() = default;
