/*
 * Builds the theme editor's body and runs the open theme's save cycle. The constructor nests
 * splitters so the widget box sits left of a scrolling canvas and a tabbed property panel, then
 * wires the box, canvas and browser signals to each other and to this widget. Every change reaches
 * slotNeedSave, which sets both modified and backupPending. saveTheme either writes the theme
 * file, which clears both flags through markSaved, or writes a backup copy, which clears only
 * backupPending. A one-second timer calls slotBackupTick, which compares the clock seam against
 * backupPeriodStart to decide when a backup is due.
 */
#include "editor/designer.h"

#include "base/clock.h"
#include "base/prompt.h"
#include "compiler/mediaconversion.h"
#include "editor/canvas.h"
#include "editor/canvasscroll.h"
#include "editor/propertybrowser.h"
#include "editor/themedocument.h"
#include "editor/widgetbox.h"
#include "theme/themedocumentreader.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"

#include <QDir>
#include <QDomDocument>
#include <QDrag>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {
// A grid layout with no margins and no spacing, so its one widget fills the owner edge to edge.
QGridLayout *bareGridLayout(QWidget *owner)
{
    auto *layout = new QGridLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A zero handle width lets neighbouring panes meet with no visible strip between them.
QSplitter *bareSplitter(Qt::Orientation orientation)
{
    auto *splitter = new QSplitter(orientation);
    splitter->setHandleWidth(0);
    return splitter;
}

// The editor's canvas takes videos as backgrounds through the program's
// media conversion.
void useMediaConversion()
{
    // The converter hands back the path of the video's first frame only on Converted; every other
    // status yields an empty string. The error text is filled only on Failed and only when the
    // caller passed somewhere to put it, so other outcomes leave the caller's error untouched.
    Canvas::setMediaConverter([](const QString &suffix, const QString &absolutePath, QString *error) {
        const FrameConversion conversion = convertMedia(suffix, absolutePath);
        if (conversion.status == FrameConversion::Failed && error)
            *error = conversion.message;
        return conversion.status == FrameConversion::Converted ? conversion.firstFrame : QString();
    });
}
}

Designer::Designer(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Designer"));
    QGridLayout *layout = bareGridLayout(this);

    boxPane = new QWidget;
    canvasPane = new QWidget;
    tabPane = new QWidget;
    auto *outerInner = new QWidget;
    auto *innerInner = new QWidget;
    QGridLayout *boxLayout = bareGridLayout(boxPane);
    QGridLayout *tabLayout = bareGridLayout(tabPane);
    QGridLayout *outerInnerLayout = bareGridLayout(outerInner);
    QGridLayout *innerInnerLayout = bareGridLayout(innerInner);

    // outer splits the widget box from everything else, vertical holds that remainder, and inner
    // splits the scrolling canvas from the tab pane.
    QSplitter *outer = bareSplitter(Qt::Horizontal);
    outer->addWidget(boxPane);
    outer->addWidget(outerInner);
    layout->addWidget(outer);
    QSplitter *vertical = bareSplitter(Qt::Vertical);
    vertical->addWidget(innerInner);
    outerInnerLayout->addWidget(vertical);
    QSplitter *inner = bareSplitter(Qt::Horizontal);
    inner->addWidget(scrollingCanvasPane(canvasPane));
    inner->addWidget(tabPane);
    innerInnerLayout->addWidget(inner);
    // The numbers act as weights: a 1:4 split of an 850-pixel body gives the box about 170 pixels
    // and the rest about 680; inner splits canvas and tabs 5:3.
    outer->setSizes({10000, 40000});
    inner->setSizes({50000, 30000});

    tabWidget = new QTabWidget(tabPane);
    tabWidget->setTabPosition(QTabWidget::South);
    widgetBox = new WidgetBox(boxPane);
    boxLayout->addWidget(widgetBox);
    widgetBox->show();

    QPalette white = canvasPane->palette();
    white.setBrush(QPalette::Window, QBrush(Qt::white));
    canvasPane->setPalette(white);
    canvasPane->setAutoFillBackground(true);
    // Installed before the canvas is built, so the canvas can turn a video background into a frame
    // from the start.
    useMediaConversion();
    canvas = new Canvas(canvasPane, false);
    canvas->move(0, 0);
    canvas->show();

    propertyBrowser = new PropertyBrowser;
    tabWidget->addTab(propertyBrowser, tr("Attribute"));
    tabLayout->addWidget(tabWidget);
    propertyBrowser->show();
    propertyBrowser->setCanvas(canvas);

    connect(widgetBox, SIGNAL(itemPressed(QTreeWidgetItem*,int)), this, SLOT(slotWidgetBoxDrag(QTreeWidgetItem*,int)));
    connect(canvas, SIGNAL(emitSelectedWidget(QWidget*)), propertyBrowser, SLOT(slotShowProperty(QWidget*)));
    // A property edit is forwarded as the canvas's own change signal, so it reaches slotNeedSave
    // through the next connection, the same way as changes made on the canvas.
    connect(propertyBrowser, SIGNAL(emitPropertyChange()), canvas, SIGNAL(emitNeedSave()));
    connect(canvas, SIGNAL(emitNeedSave()), this, SLOT(slotNeedSave()));
    connect(canvas, SIGNAL(emitSetTabPage(int)), tabWidget, SLOT(setCurrentIndex(int)));
    connect(propertyBrowser, SIGNAL(emitSetStatusBar(QString,int)), this, SIGNAL(emitSetStatusBar(QString,int)));

    resize(850, 600);
    // The clock seam decides when a backup is due, so tests can step time.
    backupPeriodStart = seam::clock().monotonicMs();
    // The timer only polls; whether a backup is due is decided in slotBackupTick by the clock
    // seam, not by the timer's interval.
    backupTimer = new QTimer(this);
    connect(backupTimer, SIGNAL(timeout()), this, SLOT(slotBackupTick()));
    backupTimer->start(backupPollMs);
    connect(canvas, SIGNAL(emitSetStatusBar(QString,int)), this, SIGNAL(emitSetStatusBar(QString,int)));
    // Stays hidden until slotOpenFile shows it, and only when it has a parent.
    hide();
}

QWidget *Designer::findCanvasChild(QWidget *canvas, const QString &objectName)
{
    return themexml::findCanvasChild(canvas, objectName);
}

// Children are written in list order, which is the stacking order the theme file keeps.
void Designer::writeWidgetsXml(const QObjectList &children, QDomDocument &doc, QDomElement &root)
{
    for (QObject *child : children)
        writeWidgetXmlByType(child, doc, root);
}

bool Designer::saveTheme(const QString &path, bool backup)
{
    // Nothing to write is not a failure: an unchanged theme or a path that is no existing file
    // returns true.
    if (!modified || !QFileInfo(path).isFile())
        return true;
    // A backup is due only when something changed since the last backup or save.
    if (backup && !backupPending)
        return true;
    // A backup is a copy of the document only; the theme's settings stay.
    QByteArray bytes = serializeThemeDocument(canvas, !backup);
    if (backup) {
        const QString backupPath = themeBackupPath(path, seam::clock().now());
        QDir().mkpath(QFileInfo(backupPath).path());
        // The flag is cleared before the write, so a failed backup is tried again only after the
        // next change sets it again.
        backupPending = false;
        return writeThemeFile(backupPath, bytes);
    }
    if (!writeThemeFile(path, bytes)) {
        // Still changed: the next save, backup or question tries again.
        seam::warning(this, tr("warning"), tr("The theme could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Restarting the period means the next backup comes at least backupIntervalMs after this save,
    // not after the last backup.
    backupPeriodStart = seam::clock().monotonicMs();
    markSaved();
    return true;
}

bool Designer::askToSave(bool resetOnNo)
{
    if (!modified)
        return true;
    // The question has no parent widget, and the message starts with the current theme's name on a
    // line of its own.
    const QMessageBox::StandardButton answer =
        seam::prompt().message(QMessageBox::Warning, nullptr, tr("warning"),
                               currentThemeName + QLatin1Char('\n')
                                   + tr("The file has not been saved, do you want to save it?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // A failed save returns false here, so the caller stops instead of dropping changes that were
    // never written.
    if (answer == QMessageBox::Yes)
        return saveTheme(currentThemeFile, false);
    // Any answer but Yes lands here; without resetOnNo the theme keeps its changes and its "*"
    // name.
    if (resetOnNo)
        resetModified(QString());
    return true;
}

// Unlike markSaved, this always emits, and it shows the name it is given, which may be empty.
void Designer::resetModified(const QString &displayName)
{
    modified = false;
    backupPending = false;
    emit emitShowFileName(displayName);
}

void Designer::markSaved()
{
    // The name is shown without "*" only when it was shown with one, so repeated saves emit
    // nothing.
    if (modified) {
        modified = false;
        emit emitShowFileName(currentThemeName);
    }
    backupPending = false;
}

void Designer::resizeCanvas(QSize size)
{
    // An equal size is no change, so the theme is not marked changed.
    if (canvas->size() == size)
        return;
    canvas->resize(size);
    // Raising the canvas's signal here runs the same path as a change made on the canvas, ending
    // in slotNeedSave.
    emit canvas->emitNeedSave();
}

bool Designer::slotOpenFile(QString path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // A file the reader refuses is never shown as that theme: an empty
    // canvas saved later would overwrite it.
    QDomDocument doc;
    QString error;
    if (!loadThemeDocument(path, doc, &error)) {
        seam::warning(this, tr("warning"), tr("The theme file could not be opened.") + QLatin1Char('\n') + error);
        return false;
    }
    // Saving the changes asked about below may rewrite this very file: then
    // it is read again, else the document just read is the one opened.
    const bool mayRewrite = modified;
    // askToSave(true) drops unsaved changes on No so the open can go on; only a Yes whose save
    // failed stops it.
    if (!askToSave(true))
        return false;
    if (mayRewrite) {
        // The parsed copy is released before the file is read again, since the save may have
        // changed its contents.
        doc = QDomDocument();
        openThemeDocument(canvas, path);
    } else {
        openThemeDocument(canvas, path, doc);
    }
    // The freshly opened theme starts unmodified, with its name shown without "*".
    resetModified(currentThemeName);
    // Clearing the panel keeps it from showing a widget of the theme that was just replaced.
    propertyBrowser->slotShowProperty(nullptr);
    update();
    // A body of its own (the main window's quick background) stays hidden.
    if (parentWidget())
        show();
    return true;
}

void Designer::slotSaveFile(QString fullPath)
{
    saveTheme(fullPath, false);
}

void Designer::slotBgResize(QSize)
{
}

void Designer::slotWidgetBoxDrag(QTreeWidgetItem *item, int column)
{
    // Items with children are categories, and only leaf items start a drag.
    if (!item || item->childCount() > 0)
        return;
    const QString typeWord = item->text(column);
    const QPixmap pixmap = widgetKindPixmap(typeWord);
    // A type word without a picture is no kind that can be dropped, so no drag starts.
    if (pixmap.isNull())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(widgetBoxMimeData(typeWord));
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(5, 5));
    // Both copy and move are offered, with copy preferred; the picture is held 5 pixels right and
    // below the cursor.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Designer::slotNeedSave()
{
    // The "*" name is emitted only on the first change after a save, but every change makes a
    // backup due again.
    if (!modified) {
        modified = true;
        emit emitShowFileName(currentThemeName + QLatin1Char('*'));
    }
    backupPending = true;
}

void Designer::slotJumpCode(QString codeName)
{
    // For a current file "/t/main.xml" and codeName "ok", this asks for "mainLogic.c" and the
    // function "bool mainAction_ok(zuConnectInfo info)"; baseName cuts at the first dot.
    const QString base = QFileInfo(currentThemeFile).baseName();
    emit emitJumpCode(base + QStringLiteral("Logic.c"),
                      QStringLiteral("bool ") + base + QStringLiteral("Action_") + codeName
                          + QStringLiteral("(zuConnectInfo info)"));
}

void Designer::slotBackupSave()
{
    saveTheme(currentThemeFile, true);
}

void Designer::slotBackupTick()
{
    const qint64 now = seam::clock().monotonicMs();
    // With period start 0, a tick at 299999 ms does nothing and a tick at 300000 ms backs up; a
    // clock that jumped to 900000 still gives one backup, and the period restarts at 900000.
    if (now - backupPeriodStart < backupIntervalMs)
        return;
    // One backup per period, however long the clock stood still.
    backupPeriodStart = now;
    slotBackupSave();
}

void Designer::keyPressEvent(QKeyEvent *event)
{
    // Only Ctrl alone counts; Ctrl+Shift+S does not save. Every key is accepted, so no key press
    // reaches the parent widgets.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S)
        saveTheme(currentThemeFile, false);
    event->accept();
}
