// The body of the theme editor: widget box, canvas and property panel, and the
// life cycle of the open theme file: open, save, the backup every five
// minutes while changed, and the question before changes are dropped. The
// open theme is the program's current theme (theme/themepaths.h).
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class Canvas;
class PropertyBrowser;
class QDomDocument;
class QDomElement;
class QKeyEvent;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class WidgetBox;

class Designer : public QWidget
{
    Q_OBJECT
public:
    // Time between two backups of a changed theme, on the clock seam.
    static constexpr qint64 backupIntervalMs = 300000;
    // How often the backup clock is looked at.
    static constexpr int backupPollMs = 1000;

    explicit Designer(QWidget *parent = nullptr);

    // canvas itself when it carries objectName, else its first direct child of
    // that name when that child is a widget, else null. Theme files name a
    // widget's parent this way; "background" is the canvas.
    static QWidget *findCanvasChild(QWidget *canvas, const QString &objectName);
    // One "widget" element per theme widget of children, in their order (the
    // stacking order); other objects add nothing.
    static void writeWidgetsXml(const QObjectList &children, QDomDocument &doc, QDomElement &root);

    // A normal save (backup false) writes path when it is an existing file
    // and the theme has changes; a backup writes a time-stamped copy into
    // the theme folder's "backup" folder when something changed since the
    // last backup or save. False only when a write was due and failed; a
    // failed normal save leaves the theme changed and tells the user.
    bool saveTheme(const QString &path, bool backup);
    // Asks about unsaved changes. Yes saves; No drops them when resetOnNo
    // (they stay on the canvas, the theme counts as clean and no name is
    // shown), otherwise keeps the theme changed. False only when Yes was
    // answered and the save failed: the caller must not go on.
    bool askToSave(bool resetOnNo);
    bool isModified() const { return modified; }
    void resetModified(const QString &displayName);
    void markSaved();
    // Resizes the canvas and marks the theme changed when size differs.
    void resizeCanvas(QSize size);
    // Used by the main window between open and save; does nothing.
    void emptyHook() {}

    Canvas *canvas = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *boxPane = nullptr;
    QWidget *canvasPane = nullptr;
    QWidget *tabPane = nullptr;
    WidgetBox *widgetBox = nullptr;
    PropertyBrowser *propertyBrowser = nullptr;

signals:
    void emitNewFilePath(QString path);
    void emitSetStatusBar(QString text, int timeout);
    void emitJumpCode(QString logicFileName, QString functionName);
    void emitShowFileName(QString fileName);

public slots:
    // Opens a theme file onto the canvas and makes it the current theme.
    // False, with the canvas and the current theme as they were, when path
    // is no file, the file is refused by the reader (the user is told), or
    // the unsaved-changes question ended in a failed save.
    bool slotOpenFile(QString path);
    void slotSaveFile(QString fullPath);
    void slotBgResize(QSize newSize);
    void slotWidgetBoxDrag(QTreeWidgetItem *item, int column);
    void slotNeedSave();
    void slotJumpCode(QString codeName);
    void slotBackupSave();
    // Writes the backup once backupIntervalMs have passed since the last
    // backup time or normal save.
    void slotBackupTick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool modified = false;
    bool backupPending = false;
    QTimer *backupTimer = nullptr;
    qint64 backupPeriodStart = 0;   // monotonic ms on the clock seam
};
