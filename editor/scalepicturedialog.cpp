/*
 * Lets the user fit a picture to a target size and then overwrite the source file with the result.
 * setImage, called after construction, builds the frame, the picture and the button strip.
 * Zooming, Fill and dragging change only the picture label's size and position inside the black
 * frame label, which clips it. OK renders that frame at the target size and saves it over the
 * source in the format its suffix names.
 */
#include "editor/scalepicturedialog.h"
#include "base/savefile.h"

#include "base/prompt.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

scaleLabel::scaleLabel(QWidget *parent)
    : QLabel(parent)
{
}

void scaleLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragOffset = event->globalPos() - pos();
}

void scaleLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - dragOffset);
}

ScalePictureDialog::ScalePictureDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ScalePictureDialog"));
    resize(571, 575);
    setWindowTitle(QString());
    // QT_TR_NOOP marks the texts for extraction and tr translates them here. Each object name must
    // match its on_..._clicked slot for connectSlotsByName.
    const auto button = [this](const char *name, const char *text) {
        auto *result = new QPushButton(tr(text), this);
        result->setObjectName(QLatin1String(name));
        return result;
    };
    pushButton_zoomIn = button("pushButton_zoomIn", QT_TR_NOOP("Zoom In"));
    pushButton_zoomOut = button("pushButton_zoomOut", QT_TR_NOOP("Zoom Out"));
    pushButton_ok = button("pushButton_ok", QT_TR_NOOP("OK"));
    pushButton_cancel = button("pushButton_cancel", QT_TR_NOOP("Cancel"));
    pushButton_fill = button("pushButton_fill", QT_TR_NOOP("Fill"));
    // Cancel has no on_ slot, so it is wired to reject by hand.
    connect(pushButton_cancel, SIGNAL(clicked(bool)), this, SLOT(reject()));
    QMetaObject::connectSlotsByName(this);
}

void ScalePictureDialog::setImage(const QString &path, int width, int height)
{
    // A stored path that leaves the theme folder names nothing.
    imagePath = path.isEmpty() ? QString() : toThemeAbsolutePath(path);
    targetWidth = width;
    targetHeight = height;

    // The frame sits in a scroll area and the buttons in a strip below it:
    // where the screen is smaller than the display, the frame scrolls and
    // the buttons stay in view.
    auto *framePane = new QWidget;
    frameLabel = new QLabel(framePane);
    frameLabel->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(0,0,0);}"));
    // The frame is exactly the target size, so its child picture is clipped to what frameImage
    // renders.
    frameLabel->setGeometry(30, 30, width, height);
    pictureLabel = new scaleLabel(frameLabel);
    // Read as everywhere else, so that it shows what the display will.
    image = picturereader::read(imagePath);
    pictureLabel->setPixmap(QPixmap::fromImage(image));
    pictureLabel->setScaledContents(true);
    // Starts small at the frame's corner; Fill or zooming gives it a real size.
    pictureLabel->setGeometry(0, 0, 100, 30);

    auto *buttonStrip = new QWidget;
    buttonBar = new QWidget(buttonStrip);
    auto *layout = new QHBoxLayout(buttonBar);
    for (QPushButton *b : {pushButton_fill, pushButton_zoomIn, pushButton_zoomOut, pushButton_ok, pushButton_cancel})
        layout->addWidget(b);
    // Under a narrow display the bar keeps the room its buttons' texts need,
    // and the dialog widens to hold it.
    const int barWidth = qMax(width, layout->minimumSize().width());
    buttonBar->setGeometry(30, 0, barWidth, 80);
    buttonStrip->setFixedHeight(70);
    buttonStrip->setMinimumWidth(layout->minimumSize().width() + 30);
    framePane->setFixedSize(barWidth + 70, height + 30);

    auto *frameArea = new QScrollArea;
    frameArea->setFrameShape(QFrame::NoFrame);
    frameArea->setFocusPolicy(Qt::NoFocus);
    frameArea->setWidget(framePane);
    // The wheel zooms the picture, as everywhere in the dialog.
    frameArea->viewport()->installEventFilter(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(frameArea);
    column->addWidget(buttonStrip);
    resize(barWidth + 70, height + 100);
    // Without a picture OK would only write a black frame over the file.
    pushButton_ok->setEnabled(!image.isNull());
}

void ScalePictureDialog::zoom(double factor)
{
    if (!pictureLabel)
        return;
    // Scales the current size and rounds each side: 1.01 turns a 100 pixel width into 101, and
    // 0.99 turns it into 99.
    const QSize size(int(std::lround(pictureLabel->width() * factor)), int(std::lround(pictureLabel->height() * factor)));
    pictureLabel->setFixedSize(size);
}

void ScalePictureDialog::on_pushButton_zoomIn_clicked()
{
    zoom(1.01);
}

void ScalePictureDialog::on_pushButton_zoomOut_clicked()
{
    zoom(0.99);
}

void ScalePictureDialog::wheelEvent(QWheelEvent *event)
{
    // A positive vertical turn zooms in. Any other turn, including a purely horizontal one, zooms
    // out.
    zoom(event->angleDelta().y() > 0 ? 1.01 : 0.99);
    event->accept();
}

bool ScalePictureDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        // Returning true keeps the scroll area from also scrolling on the wheel.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ScalePictureDialog::on_pushButton_fill_clicked()
{
    if (!pictureLabel)
        return;
    // Puts the picture back at the frame's corner at exactly the target size, so it covers the
    // frame with no black border.
    pictureLabel->move(0, 0);
    pictureLabel->setFixedSize(targetWidth, targetHeight);
}

QImage ScalePictureDialog::frameImage() const
{
    QPixmap pixmap(targetWidth, targetHeight);
    // Parts the picture leaves uncovered come out black from the frame's style sheet.
    pixmap.fill(Qt::transparent);
    frameLabel->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return pixmap.toImage();
}

void ScalePictureDialog::on_pushButton_ok_clicked()
{
    // Without a picture or a file on disk nothing happens and the dialog stays open.
    if (!frameLabel || image.isNull() || !QFileInfo(imagePath).isFile())
        return;
    if (seam::question(this, tr("notice"), tr("Clicking OK will overwrite the source file?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    const QString suffix = QFileInfo(imagePath).suffix();
    const char *format = nullptr;
    // Only these exact suffixes map to a format. Another spelling such as "Jpeg", or a suffix such
    // as "bmp", skips the save, and the dialog still closes.
    if (suffix == QLatin1String("png") || suffix == QLatin1String("PNG"))
        format = "PNG";
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("JPG"))
        format = "JPG";
    if (format) {
        // Written beside the picture and put in its place only when complete.
        QSaveFile file(imagePath);
        // Quality 100 is the highest. A failed open, encode or commit each ends in the same
        // warning.
        if (!file.open(QIODevice::WriteOnly) || !frameImage().save(&file, format, 100) || !commitWhole(file))
            seam::warning(this, tr("warning"), tr("The picture could not be saved."));
    }
    close();
}
