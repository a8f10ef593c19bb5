// Fits the theme's background picture to the display: a black frame of the
// display's size holds the picture, which the user stretches (Fill), zooms
// in 1 % steps (buttons or wheel) and drags; OK renders the frame into a
// picture of the frame's size and writes it over the source file.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QString>

class QPushButton;
class QWheelEvent;

// The draggable picture inside the frame.
class scaleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit scaleLabel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint dragOffset;   // cursor (screen) minus the label's position at the press
};

class ScalePictureDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScalePictureDialog(QWidget *parent = nullptr);

    // path is theme-relative ("./images/bg.jpg"); the output is width x height.
    void setImage(const QString &path, int width, int height);

    scaleLabel *pictureLabel = nullptr;
    QLabel *frameLabel = nullptr;
    QWidget *buttonBar = nullptr;
    // Renders the frame as OK saves it.
    QImage frameImage() const;

public slots:
    void on_pushButton_zoomIn_clicked();
    void on_pushButton_zoomOut_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_fill_clicked();

protected:
    void wheelEvent(QWheelEvent *event) override;
    // Wheel turns over the frame's scroll area zoom too.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zoom(double factor);

    QPushButton *pushButton_zoomIn = nullptr;
    QPushButton *pushButton_zoomOut = nullptr;
    QPushButton *pushButton_ok = nullptr;
    QPushButton *pushButton_cancel = nullptr;
    QPushButton *pushButton_fill = nullptr;
    QImage image;
    QString imagePath;
    int targetWidth = 0;
    int targetHeight = 0;
};
