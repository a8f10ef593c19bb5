// The selection frames of a canvas: Selection is the set of selected widgets,
// each framed by a WidgetSelection of eight WidgetHandle squares on its
// corners and edge midpoints. The handles are children of the canvas (so they
// stay visible at its edges), follow the widget when it moves or is resized,
// and resize it through its "geometry" property when dragged. The canvas owns
// one Selection; the grid's editing adds to it, clears it and reads it.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>

class WidgetHandle : public QWidget
{
    Q_OBJECT
public:
    // handleType 0 to 7: top-left, top, top-right, right, bottom-right,
    // bottom, bottom-left, left.
    WidgetHandle(QWidget *parent, int handleType);

    int type() const { return handleType; }
    void setWidget(QWidget *widget) { this->widget = widget; }
    void setActive(bool active);

signals:
    void sizeChanged(int x, int y, int width, int height);
    void mouse_button_release(QRect old, QRect now);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Left and top handles keep the far edge in place; at most the widget's
    // maximum size, at least 20 pixels.
    void requestGeometry(int x, int y, int w, int h);
    // Right and bottom handles keep the position; at least 16 pixels.
    void requestSize(int w, int h);

    int handleType = 0;
    QWidget *widget = nullptr;
    bool active = true;
    QPoint origPressPos;
    QRect geom;
    QRect origGeom;
};

class WidgetSelection : public QObject
{
    Q_OBJECT
public:
    explicit WidgetSelection(QWidget *container);
    // The handles go with the frame, so clicks never leave hidden ones behind.
    ~WidgetSelection() override;

    void setWidget(QWidget *widget);
    QWidget *getWidget() const { return widget; }
    void updateGeometry();
    void show();
    WidgetHandle *handle(int type) const { return handles[size_t(type)].data(); }

signals:
    void sizeChanged(QWidget *wid, QRect old, QRect now);

public slots:
    void changedsize(int x, int y, int width, int height);
    void mouse_button_release(QRect old, QRect now);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void setFilters(QWidget *widget, bool install);

    // Guarded: a framed widget may go before its frame, and the handles go
    // with the container.
    std::array<QPointer<WidgetHandle>, 8> handles{};
    QPointer<QWidget> widget;
    QWidget *container = nullptr;
};

class Selection : public QObject
{
    Q_OBJECT
public:
    explicit Selection(QWidget *container);
    ~Selection() override;

    WidgetSelection *addWidget(QWidget *widget);
    bool isWidgetSelected(QWidget *widget) const { return usedSelections.contains(widget); }
    // Unselects everything and deletes every frame.
    void clear();
    // Widgets that went while selected are left out.
    QList<QWidget *> selectedWidgets() const;
    WidgetSelection *frameOf(QWidget *widget) const { return usedSelections.value(widget); }

signals:
    void sizeChanged(QWidget *wid, QRect old, QRect now);

private:
    QList<WidgetSelection *> selectionPool;
    QHash<QWidget *, WidgetSelection *> usedSelections;
    WidgetSelection *currentSelection = nullptr;
    QWidget *container = nullptr;
};
