// The editing surface that stands for the display's screen. It is the parent
// of every widget of the open theme, the theme's background element
// (widgetType 1) and the keeper of the number tables from which new widgets
// draw their globalID and per-kind sameTypeID. The editor body edits one; the
// main window keeps a second one in preview mode for the theme preview.
#pragma once

#include "editor/grid.h"
#include "theme/startuppic.h"
#include "theme/widgetbase.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QString>
#include <vector>

class QLabel;

class Canvas : public Grid, public widgetBase
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)

public:
    // previewMode: a preview canvas paints nothing of its own.
    Canvas(QWidget *parent, bool previewMode);
    ~Canvas() override;

    int getWidgetType() const { return widgetType; }
    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool isPreviewMode() const { return previewMode; }

    // Lowest free number under key, counting from 0, now taken.
    int allocSameTypeId(const QString &key);
    // Marks a stored number as taken so that allocSameTypeId never hands it out.
    void markSameTypeIdUsed(const QString &key, int number);
    // Deletes the theme widgets (named children) and forgets every number.
    void clear();

    // Created before any theme widget, so every widget lies above it. The
    // canvas never fills it; the main window's preview shows the background in it.
    QLabel *previewLabel = nullptr;

public slots:
    // Releases number num of the table under name.
    void slotAutoNumberDel(QString name, int num);

signals:
    // The editor shows widget's properties; widgets re-announce themselves
    // through notifyCanvas after a change of what the panel offers.
    void emitSelectedWidget(QWidget *widget);

public:
    // The canvas element of a theme document, and the [FastBg] override.
    void writeXml(QDomDocument &doc, QDomElement &root);
    void readXml(QDomNode node);
    // 0 plain colour, 1 picture.
    int getBackgroundType() const { return backgroundType; }
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    int getImageDelay() const { return imageDelay; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // One table: entry n is true while number n is taken.
    struct numberList {
        QString key;
        QList<bool> used;
    };
    numberList &tableFor(const QString &key);
    static void markTaken(numberList &table, int number);
    void applyBackground();

    QColor backgroundColor;
    int backgroundType = 0;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame of a picture sequence
    std::vector<numberList> usedNumbers;
    bool previewMode = false;
};

