// What shared code needs of a canvas, whichever build's canvas it is: the
// number tables from which theme widgets draw their globalID and per-kind
// sameTypeID, the signal that shows an element in the property panel, and
// whether the canvas only previews a theme. Theme widgets find their canvas as
// a CanvasBase; each program derives its own canvas from it.
#pragma once

#include "editor/grid.h"

#include <QList>
#include <QString>
#include <vector>

class CanvasBase : public Grid
{
    Q_OBJECT
public:
    // previewMode: a preview canvas paints nothing of its own.
    CanvasBase(QWidget *parent, bool previewMode);
    ~CanvasBase() override;

    bool isPreviewMode() const { return previewMode; }

    // Lowest free number under key, counting from 0, now taken.
    int allocSameTypeId(const QString &key);
    // Marks a stored number as taken so that allocSameTypeId never hands it out.
    void markSameTypeIdUsed(const QString &key, int number);
    // Deletes the theme widgets (named children) and forgets every number.
    void clear();

public slots:
    // Releases number num of the table under name.
    void slotAutoNumberDel(QString name, int num);

signals:
    // The editor shows widget's properties; widgets re-announce themselves
    // through notifyCanvas after a change of what the panel offers.
    void emitSelectedWidget(QWidget *widget);

private:
    // One table: entry n is true while number n is taken.
    struct numberList {
        QString key;
        QList<bool> used;
    };
    numberList &tableFor(const QString &key);
    static void markTaken(numberList &table, int number);

    std::vector<numberList> usedNumbers;
    bool previewMode = false;
};
