// The editing behaviour of a canvas: selecting widgets with the mouse,
// dragging the selection, snapping to a 10-pixel grid, moving with the arrow
// keys, deleting, copying and pasting widgets through the clipboard, creating
// a widget where a widget-box entry is dropped, the context menu and six
// alignments. It acts through one event filter, installed on the canvas and
// on every widget placed on it, on the CanvasBase it is given as container.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class CanvasBase;
class QAction;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

// The widget-box drag data: one QString, the type word of a widget kind.
extern const char *const widgetBoxMimeType;

// The largest clipboard document a paste reads, and the most widgets it makes
// (the display tells at most 255 widgets apart).
constexpr int maxPastedBytes = 4 * 1024 * 1024;
constexpr int maxPastedWidgets = 255;

class Grid : public QWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // The widget whose area bounds drops and pastes; a canvas is its own.
    void setContainer(QWidget *widget) { container = widget; }

    bool isSnapToGrid() const { return snapEnabled; }
    void setSnapToGrid(bool on) { snapEnabled = on; }

    // Per coordinate against the area's size S: negative becomes 0, up to
    // S - 5 rounds to a multiple of 10 (remainder 6 and up rounds up), any
    // other becomes S - 20.
    static QPoint snapToGrid(QPoint p, QWidget *area);
    static QPoint snapToGrid(QPoint p, const QSize &area);
    // The same without the rounding.
    static QPoint clampToArea(QPoint p, QWidget *area);
    static QPoint clampToArea(QPoint p, const QSize &area);

    // One entry of the remembered selection: a widget and its position.
    struct rememberedWidget {
        QPointer<QWidget> widget;
        QPoint pos;
    };
    // The widgets drags, keys, deletion, copying and alignment act on; it
    // changes with the selection.
    static QList<rememberedWidget> draggedWidgets;
    static QList<rememberedWidget> copiedWidgets;

    void rememberWidgetPos(QWidget *widget, bool clearFirst);
    static void updateRememberedPositions();
    void pruneRememberedWidgets(QList<rememberedWidget> &list);
    static void writeSelectionXml(const QList<QWidget *> &widgets, QDomDocument &doc, QDomElement &root);
    // A new widget of the kind at the global position, selected; null for a
    // word of no kind.
    QWidget *createWidgetAtDrop(const QString &typeWord, const QPoint &globalPos);

    // The clipboard document of the remembered widgets.
    QByteArray copyDocument();
    // Places the widgets of a clipboard document at pos (canvas coordinates),
    // selected, with fresh numbers, and marks the theme changed; the number
    // placed. The document is outside input: bounded in size and widgets.
    int pasteDocument(const QByteArray &xml, const QPoint &pos);

signals:
    void emitRefreshRelation();
    void emitAddTimer(QWidget *widget);
    void emitSetTabPage(int page);
    void emitRaise();
    void emitLower();

public slots:
    void slotSetSelectedWidgetPosTop();
    void slotSetSelectedWidgetPosLeft();
    void slotSetSelectedWidgetPosRight();
    void slotSetSelectedWidgetPosBottom();
    void slotSetSelectedWidgetPosHorizontal();
    void slotSetSelectedWidgetPosVertical();
    void slotDelKeyEvent();
    void slotPasteKeyEvent();
    void slotCopyKeyEvent();
    void slotRightClicked(QPoint pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Where a single dragged widget lands with snapping off.
    virtual QPoint unsnappedDropPosition(const QPoint &pos, QWidget *area) const;
    // A widget from a pasted element, with fresh numbers; null for an
    // element of no kind.
    virtual QWidget *createPastedWidget(int type, const QDomElement &element);
    // The new widget of a palette drop at pos (container coordinates) with
    // fresh numbers; null for a word of no kind. tab says which panel page
    // to show.
    virtual QWidget *createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab);

    // Drops the remembered entries of widgets placed on canvas.
    static void forgetRememberedOn(QWidget *canvas);

    QWidget *container = nullptr;

private:
    CanvasBase *canvas() const;
    bool mousePress(QWidget *watched, QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease();
    bool keyPress(QKeyEvent *event);
    void deleteRemembered();
    void moveRemembered(int dx, int dy);
    void paste();
    void sendKey(int key, Qt::KeyboardModifiers modifiers);
    enum class Edge { top, left, right, bottom, horizontal, vertical };
    void align(Edge edge);
    bool acceptsWidgetBoxDrag(QDropEvent *event);

    QAction *deleteAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *raiseAction = nullptr;
    QAction *lowerAction = nullptr;
    bool snapEnabled = true;

    static bool dragInProgress;
    static bool pressInProgress;
    static bool pastePosPending;
    static QPoint pendingPastePos;
};
