// The theme selector and the still preview of the selected theme.
#include "legacy/mainwindow.h"

#include "app/themelist.h"
#include "base/programfolder.h"
#include "editor/canvasbase.h"
#include "legacy/canvaselement.h"
#include "legacy/widgetfromxml.h"
#include "sensors/settings.h"
#include "theme/picturereader.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QSignalBlocker>

#include <memory>

namespace legacy {

namespace {
// Background type 1 reads the theme's picture through picturereader; any other type fills an image
// of the canvas size with the background colour.
QImage backgroundImage(const canvasElement &canvas)
{
    if (canvas.backgroundType == 1)
        return picturereader::read(themeAssetPath(canvas.backgroundImagePath));
    QImage image(canvas.geometry.size(), QImage::Format_RGB32);
    image.fill(canvas.backgroundColor);
    return image;
}
}

void MainWindow::showThemePreview(const QString &uiPath)
{
    // The previewed theme's relative paths resolve against its own folder; a
    // preview (on every reconnection, also while the editor is open) never
    // moves the current theme.
    const CurrentThemeScope scope(uiPath);
    // A hidden child of the window, gone when the picture is taken.
    auto canvas = std::make_unique<CanvasBase>(this, true);
    canvas->setObjectName(QStringLiteral("background"));
    canvas->hide();
    QSize size;
    QDomDocument doc;
    // An empty path or an unreadable document leaves size empty, which clears the preview below.
    if (!uiPath.isEmpty() && loadThemeDocument(uiPath, doc)) {
        for (QDomElement element = doc.documentElement().firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            // A widgetParent of type 1 is the canvas: its size becomes the size of the grab, and
            // its background goes into a label at the canvas origin.
            if (element.tagName() == QLatin1String("widgetParent")
                && element.attribute(QStringLiteral("type")).toInt() == 1) {
                const canvasElement background = readCanvasElement(element);
                size = background.geometry.size();
                // An oversized canvas stops the reading of all further elements; size then fails
                // the drawable check, so the preview is cleared.
                if (!picturereader::isSizeAcceptable(size))
                    break;
                auto *label = new QLabel(canvas.get());
                const QImage image = backgroundImage(background);
                label->setPixmap(QPixmap::fromImage(image));
                label->resize(image.size());
            } else if (element.tagName() == QLatin1String("widget")) {
                const QString parentName = element.attribute(QStringLiteral("parentName"));
                QWidget *parent = canvas.get();
                // Widgets that name the canvas attach to it. Others attach to a widget already
                // created under that name, so a widget listed before its parent is left out.
                if (parentName != canvas->objectName())
                    parent = canvas->findChild<QWidget *>(parentName);
                if (parent)
                    createWidgetFromXml(element.attribute(QStringLiteral("type")).toInt(), parent, element, false);
            }
        }
    }
    // A theme is outside input: a canvas too large to picture safely shows nothing.
    const bool drawable = !size.isEmpty() && picturereader::isSizeAcceptable(size);
    if (drawable)
        canvas->resize(size);
    // The grab is scaled to the label's size, keeping the aspect ratio, with the fast
    // transformation.
    const QPixmap shot = drawable ? canvas->grab() : QPixmap();
    if (shot.isNull())
        ui->label_preview->clear();
    else
        ui->label_preview->setPixmap(
            shot.scaled(ui->label_preview->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void MainWindow::loadThemeList()
{
    {
        // Filling the list selects nothing yet.
        const QSignalBlocker quiet(ui->comboBox_defaultThemes);
        ui->comboBox_defaultThemes->clear();
        ui->comboBox_defaultThemes->addItem(tr("Other"));
        ui->comboBox_defaultThemes->addItems(installedThemeNames(seam::programFolder()));
    }
    selectTargetThemeItem();
}

void MainWindow::retranslateThemeList()
{
    // When the translator is loaded during construction, the list is still empty and nothing is
    // relabelled.
    if (ui->comboBox_defaultThemes->count() > otherThemeEntry)
        ui->comboBox_defaultThemes->setItemText(otherThemeEntry, tr("Other"));
}

void MainWindow::selectTargetThemeItem()
{
    ui->comboBox_defaultThemes->setCurrentIndex(
        themeListEntry(*ui->comboBox_defaultThemes, seam::programFolder(), loadTargetUiPath()));
}

QString MainWindow::selectedThemePath() const
{
    return shownThemePath(*ui->comboBox_defaultThemes, seam::programFolder(), loadTargetUiPath());
}

void MainWindow::on_comboBox_defaultThemes_currentIndexChanged(QString)
{
    // A listed theme is previewed as chosen, but it becomes the configured theme only through a
    // completed download.
    if (!showsOtherTheme(*ui->comboBox_defaultThemes)) {
        showThemePreview(selectedThemePath());
        return;
    }
    // Choosing Other shows the configured theme and moves the selection back to its entry;
    // setCurrentIndex emits currentIndexChanged again only when the index actually changes.
    showThemePreview(loadTargetUiPath());
    selectTargetThemeItem();
}

}
