// The older build's editor body: widget box, older canvas and property panel,
// and the life cycle of the open theme file, which it keeps in members of its
// own; opening a theme also makes its folder the one theme paths resolve
// against (currentThemeDir). Unsaved changes are
// asked about before another theme opens and before the window closes; No
// always drops them.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QObjectList>
#include <QSize>
#include <QString>
#include <QWidget>

class PropertyBrowser;
class QKeyEvent;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class WidgetBox;

namespace legacy {

class Canvas;

class Designer : public QWidget
{
    Q_OBJECT
public:
    // Backups of a changed theme come this often.
    static constexpr int backupIntervalMs = 300000;

    explicit Designer(QWidget *parent = nullptr);

    // Saves the canvas to path (a normal save), or writes a time-stamped copy
    // into its folder's "backup" (backup true). Nothing happens unless path
    // is an existing file and the theme has changes; a backup only when
    // something changed since the last backup or save.
    void saveTheme(const QString &path, bool backup);
    // When the theme has changes: asks whether to save them; Yes saves, any
    // other answer drops the changed state (the changes stay on the canvas).
    void askToSave();
    bool isModified() const { return modified; }
    void resetModified(const QString &displayName);
    void markSaved();
    // Resizes the canvas and marks the theme changed when size differs.
    void resizeCanvas(QSize size);

    // canvas itself when it carries objectName, else its first direct child
    // of that name when that child is a widget, else null.
    static QWidget *findCanvasChild(QWidget *canvas, const QString &objectName);
    static void writeWidgetsXml(const QObjectList &children, QDomDocument &doc, QDomElement &root);
    // The whole theme document of canvas: root "ui", the canvas element, the
    // widgets in stacking order.
    static QByteArray themeDocument(Canvas *canvas);

    Canvas *canvas = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *boxPane = nullptr;
    QWidget *canvasPane = nullptr;
    QWidget *tabPane = nullptr;
    WidgetBox *widgetBox = nullptr;
    PropertyBrowser *propertyBrowser = nullptr;
    QTimer *backupTimer = nullptr;

    // The open theme file (empty until the window sets or opens one) and its
    // file name, the name shown.
    QString themeFilePath;
    QString themeFileName;

signals:
    void emitNewFilePath(QString path);
    void emitSetStatusBar(QString text, int timeout);
    void emitJumpCode(QString logicFileName, QString functionName);
    void emitShowFileName(QString fileName);

public slots:
    // Makes path the open theme and its folder the theme folder, after
    // asking about unsaved changes. A path that is no file changes nothing;
    // a document the theme reader refuses is told and changes nothing
    // either.
    void slotOpenFile(QString path);
    void slotSaveFile();
    void slotBgResize(QSize newSize);
    void slotWidgetBoxDrag(QTreeWidgetItem *item, int column);
    void slotNeedSave();
    void slotJumpCode(QString codeName);
    void slotBackupSave();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool modified = false;
    bool backupPending = false;
};
}
