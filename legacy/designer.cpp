/*
 * Builds the older editor body, with the widget box on the left and a scrollable canvas beside a
 * tab of attributes on the right, and tracks whether the open theme has unsaved changes. Canvas
 * edits and property changes both reach slotNeedSave, which sets modified and backupPending and
 * shows the file name with a '*'. saveTheme serialises the canvas through themeDocument, either
 * over the theme file or as a time-stamped copy. A timer drives those copies, and markSaved and
 * resetModified clear the flags. slotOpenFile asks about unsaved work before it clears the canvas
 * and rebuilds it from the document's elements.
 */
#include "legacy/designer.h"

#include "base/clock.h"
#include "base/prompt.h"
#include "editor/canvasscroll.h"
#include "editor/grid.h"
#include "editor/propertybrowser.h"
#include "editor/widgetbox.h"
#include "legacy/canvas.h"
#include "legacy/widgetboxtables.h"
#include "legacy/widgetfromxml.h"
#include "theme/themedocumentreader.h"
#include "theme/themedocumentwriter.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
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

namespace legacy {
namespace {
// Constructing the layout with pane as parent installs it as pane's layout, so callers only add
// widgets to the result.
QGridLayout *tightGrid(QWidget *pane)
{
    auto *layout = new QGridLayout(pane);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A handle width of 0 hides the splitter bars; each pane is reparented into the splitter in list
// order.
QSplitter *splitter(Qt::Orientation orientation, const QList<QWidget *> &panes)
{
    auto *result = new QSplitter(orientation);
    result->setHandleWidth(0);
    for (QWidget *pane : panes)
        result->addWidget(pane);
    return result;
}
}

Designer::Designer(QWidget *parent)
    : QWidget(parent)
{
    // The widget box lists the kinds of the tables.
    initWidgetBoxTables();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Designer"));
    QGridLayout *layout = tightGrid(this);

    boxPane = new QWidget;
    canvasPane = new QWidget;
    tabPane = new QWidget;
    auto *outerInner = new QWidget;
    auto *innerInner = new QWidget;
    QGridLayout *boxLayout = tightGrid(boxPane);
    QGridLayout *tabLayout = tightGrid(tabPane);

    // The nesting is outer (box | rest), then a vertical splitter holding only innerInner, then
    // inner (canvas | tabs).
    QSplitter *outer = splitter(Qt::Horizontal, {boxPane, outerInner});
    layout->addWidget(outer);
    tightGrid(outerInner)->addWidget(splitter(Qt::Vertical, {innerInner}));
    QSplitter *inner = splitter(Qt::Horizontal, {scrollingCanvasPane(canvasPane), tabPane});
    tightGrid(innerInner)->addWidget(inner);
    // Only the ratios matter: 10000:40000 gives the box a fifth of the width, and 50000:30000
    // gives the canvas five eighths of the rest.
    outer->setSizes({10000, 40000});
    inner->setSizes({50000, 30000});

    tabWidget = new QTabWidget(tabPane);
    tabWidget->setTabPosition(QTabWidget::South);
    widgetBox = new WidgetBox(boxPane);
    // The older box: no hint, no highlight, small icons.
    widgetBox->setToolTip(QString());
    widgetBox->setStyleSheet(QStringLiteral(
        "QTreeWidget::item:hover{background-color:argb(0,0,0,0)}"
        "QTreeWidget::item:selected{background-color:argb(0,0,0,0);color:black}"));
    widgetBox->setIconSize(QSize(22, 22));
    boxLayout->addWidget(widgetBox);
    widgetBox->show();

    QPalette white;
    white.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    canvasPane->setPalette(white);
    canvasPane->setAutoFillBackground(true);
    canvas = new Canvas(canvasPane);
    canvas->move(0, 0);
    canvas->show();

    propertyBrowser = new PropertyBrowser;
    tabWidget->addTab(propertyBrowser, tr("Attribute"));
    tabLayout->addWidget(tabWidget);
    propertyBrowser->show();
    propertyBrowser->setCanvas(canvas);

    connect(widgetBox, &QTreeWidget::itemPressed, this, &Designer::slotWidgetBoxDrag);
    connect(canvas, &CanvasBase::emitSelectedWidget, propertyBrowser, &PropertyBrowser::slotShowProperty);
    // Property edits are re-emitted as the canvas's emitNeedSave, so both kinds of change reach
    // slotNeedSave through one path.
    connect(propertyBrowser, &PropertyBrowser::emitPropertyChange, canvas, &CanvasBase::emitNeedSave);
    connect(canvas, &CanvasBase::emitNeedSave, this, &Designer::slotNeedSave);
    connect(canvas, &Grid::emitSetTabPage, tabWidget, &QTabWidget::setCurrentIndex);
    connect(propertyBrowser, &PropertyBrowser::emitSetStatusBar, this, &Designer::emitSetStatusBar);

    resize(850, 600);
    // Every 300000 ms slotBackupSave runs, but it writes nothing unless something changed since
    // the last backup or save.
    backupTimer = new QTimer(this);
    connect(backupTimer, &QTimer::timeout, this, &Designer::slotBackupSave);
    backupTimer->start(backupIntervalMs);
    connect(canvas, &CanvasBase::emitSetStatusBar, this, &Designer::emitSetStatusBar);
    // Stays hidden until slotOpenFile has loaded a theme and calls show().
    hide();
}

QWidget *Designer::findCanvasChild(QWidget *canvas, const QString &objectName)
{
    return themexml::findCanvasChild(canvas, objectName);
}

void Designer::writeWidgetsXml(const QObjectList &children, QDomDocument &doc, QDomElement &root)
{
    for (QObject *child : children)
        writeWidgetXmlByType(child, doc, root);
}

QByteArray Designer::themeDocument(Canvas *canvas)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    // The canvas element comes first, then one element per direct child of the canvas, in
    // children() order.
    canvas->writeXml(doc, root);
    writeWidgetsXml(canvas->children(), doc, root);
    return themeDocumentText(doc);
}

void Designer::slotOpenFile(QString path)
{
    if (!QFileInfo(path).isFile())
        return;
    // The file is outside input: the hardened reader refuses a damaged or
    // oversized document. Such a file is not made current, so that a later
    // save cannot overwrite what could not be read.
    QDomDocument doc;
    QString error;
    if (!loadThemeDocument(path, doc, &error)) {
        seam::warning(this, tr("warning"), tr("The theme %1 could not be opened: %2").arg(path, error));
        return;
    }
    // Unsaved changes go into the theme they belong to, in its own folder;
    // only then does the opened theme's folder become the one paths resolve
    // against.
    askToSave();
    // Still changed only when Yes could not save: that work stays open.
    if (modified)
        return;
    // The folder is set before any widget is created, because paths read from the elements resolve
    // against it.
    currentThemeDir = QFileInfo(path).path() + QLatin1Char('/');
    canvas->clear();
    themeFileName = QFileInfo(path).fileName();
    resetModified(themeFileName);
    themeFilePath = path;

    QDomElement root = doc.documentElement();
    themexml::reserveStoredIds(canvas, root);
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const int type = element.attribute(QStringLiteral("type")).toInt();
        if (element.tagName() == QLatin1String("widgetParent")) {
            // Only a widgetParent of type 1 configures the canvas; other widgetParent elements are
            // skipped.
            if (type == 1)
                canvas->readXml(element);
        } else if (element.tagName() == QLatin1String("widget")) {
            // An unknown parentName yields null here, and that null is passed on to
            // createWidgetFromXml.
            QWidget *parent = findCanvasChild(canvas, element.attribute(QStringLiteral("parentName")));
            createWidgetFromXml(type, parent, element, false);
        }
    }
    propertyBrowser->slotShowProperty(nullptr);
    update();
    show();
}

void Designer::slotSaveFile()
{
    saveTheme(themeFilePath, false);
}

void Designer::saveTheme(const QString &path, bool backup)
{
    // Both a normal save and a backup need an existing file and unsaved changes; an empty
    // themeFilePath therefore saves nothing.
    if (!QFileInfo(path).isFile() || !modified)
        return;
    QByteArray bytes = themeDocument(canvas);
    if (!backup) {
        if (!writeThemeFile(path, bytes)) {
            // Unsaved work must not look saved.
            seam::warning(this, tr("warning"), tr("The theme could not be saved to %1.").arg(path));
            return;
        }
        // Restarting the timer puts the next backup a full interval after this save.
        backupTimer->start(backupIntervalMs);
        markSaved();
        return;
    }
    if (!backupPending)
        return;
    const QFileInfo info(path);
    const QString folder = info.path() + QStringLiteral("/backup");
    QDir().mkpath(folder);
    // info.baseName() stops at the first dot, so "a.b.ui" gives copies named "a" plus the stamp
    // plus ".ui" in the "backup" folder beside it.
    const QString stamp = seam::clock().now().toString(QStringLiteral("_yyyy.MM.dd_hh.mm.ss"));
    if (!writeThemeFile(folder + QLatin1Char('/') + info.baseName() + stamp + QStringLiteral(".ui"), bytes))
        qDebug() << "backup not written into" << folder;
    // Cleared even when the write failed, so the next backup waits for a new change.
    backupPending = false;
}

void Designer::slotBackupSave()
{
    saveTheme(themeFilePath, true);
}

void Designer::askToSave()
{
    if (!modified)
        return;
    const QMessageBox::StandardButton answer = seam::prompt().message(
        QMessageBox::Question, nullptr, tr("warning"),
        themeFileName + QLatin1Char('\n') + tr("The file has not been saved, do you want to save it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        saveTheme(themeFilePath, false);
    else
        resetModified(QString());
}

void Designer::resetModified(const QString &displayName)
{
    modified = false;
    backupPending = false;
    emit emitShowFileName(displayName);
}

void Designer::markSaved()
{
    // The plain name is emitted only on a real change of state; backupPending is cleared either
    // way.
    if (modified) {
        modified = false;
        emit emitShowFileName(themeFileName);
    }
    backupPending = false;
}

void Designer::slotNeedSave()
{
    // The starred name is emitted once per run of edits, but every edit sets backupPending again.
    if (!modified) {
        modified = true;
        emit emitShowFileName(themeFileName + QLatin1Char('*'));
    }
    backupPending = true;
}

void Designer::resizeCanvas(QSize size)
{
    if (canvas->size() == size)
        return;
    canvas->resize(size);
    // Goes through the canvas signal so a resize follows the same path as any other edit.
    emit canvas->emitNeedSave();
}

void Designer::slotBgResize(QSize)
{
}

void Designer::slotWidgetBoxDrag(QTreeWidgetItem *item, int column)
{
    // Category rows, which have children, and null items start no drag; neither does a word with
    // no kind pixmap.
    if (!item || item->childCount() > 0)
        return;
    const QString typeWord = item->text(column);
    const QPixmap pixmap = widgetKindPixmap(typeWord);
    if (pixmap.isNull())
        return;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The payload is the type word serialised with QDataStream under widgetBoxMimeType, which the
    // drop side must read the same way.
    stream << typeWord;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(widgetBoxMimeType), data);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(5, 5));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void Designer::slotJumpCode(QString codeName)
{
    // For example, a theme ".../main.ui" and codeName "Ok" give "mainLogic.c" and "bool
    // mainAction_Ok(zuConnectInfo info)".
    const QString base = QFileInfo(themeFilePath).baseName();
    emit emitJumpCode(base + QStringLiteral("Logic.c"),
                      QStringLiteral("bool ") + base + QStringLiteral("Action_") + codeName
                          + QStringLiteral("(zuConnectInfo info)"));
}

void Designer::keyPressEvent(QKeyEvent *event)
{
    // Only Ctrl+S with no other modifier saves; every other key is dropped here rather than passed
    // to QWidget.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_S)
        saveTheme(themeFilePath, false);
}
}
