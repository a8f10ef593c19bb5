// The palette on the left of the editor body: one category "Widget" with an
// entry per widget kind of widgetKindTable. Pressing an entry starts a drag
// that the canvas turns into a new widget where it is dropped.
#pragma once

#include <QPixmap>
#include <QString>
#include <QTreeWidget>

class QMimeData;

class WidgetBox : public QTreeWidget
{
    Q_OBJECT
public:
    explicit WidgetBox(QWidget *parent = nullptr);

    QTreeWidgetItem *addCategoryItem(const QString &title);
    void addWidgetItems(QTreeWidgetItem *parent, const QString &text, const QString &iconPath);
    // The first top-level item whose text is text, ignoring case; null when none.
    QTreeWidgetItem *findTopLevelItem(const QString &text) const;

public slots:
    // A category opens and closes by a click; kinds' entries stay as they are.
    void slotExpandCollapse(QTreeWidgetItem *item, int column);
};

// The drag picture of a kind; null for a word of no kind or a kind the
// table does not list, for which no drag starts.
QPixmap widgetKindPixmap(const QString &typeWord);

// The drag data of a palette entry: the kind's type word, which the canvas's
// drop turns into a new widget. The caller owns the result.
QMimeData *widgetBoxMimeData(const QString &typeWord);
