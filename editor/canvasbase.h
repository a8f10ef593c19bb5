// What shared code needs of a canvas, whichever build's canvas it is: the
// number tables from which theme widgets draw their globalID and per-kind
// sameTypeID, the signals that show an element in the property panel and mark
// the theme changed, whether the canvas only previews a theme, and the
// editing state the grid acts on (selection, active widget, press position,
// deletion, raise and lower, the canvas's page of the property panel). Theme
// widgets and the grid find their canvas as a CanvasBase; each program
// derives its own canvas from it.
#pragma once

#include "editor/grid.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class PropertyBrowser;
class QPainter;
class Selection;

class CanvasBase : public Grid
{
    Q_OBJECT
    Q_PROPERTY(enumBackgroundType backgroundType READ getBackgroundType WRITE setBackgroundType)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QString backgroundImagePath READ getBackgroundImagePath WRITE setBackgroundImagePath)
    Q_PROPERTY(int imageDelay READ getImageDelay WRITE setImageDelay)

public:
    enum enumBackgroundType { color = 0, image = 1 };
    Q_ENUM(enumBackgroundType)

    // previewMode: a preview canvas paints nothing of its own.
    CanvasBase(QWidget *parent, bool previewMode);
    ~CanvasBase() override;

    bool isPreviewMode() const { return previewMode; }

    // The background, as the canvas element stores it and the page edits it.
    enumBackgroundType getBackgroundType() const { return enumBackgroundType(backgroundType); }
    void setBackgroundType(int type);
    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // theme-relative
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    // Takes a picture, or a video made into a frame sequence by the
    // canvas's converter, into the theme as the background. A path naming no
    // file yet (a path being typed) changes nothing and asks nothing; a failed
    // conversion is told and leaves the background as it was.
    void setBackgroundImagePath(const QString &path);
    int getImageDelay() const { return imageDelay; }
    void setImageDelay(int ms) { imageDelay = ms < 0 ? 0 : ms; }

    // Lowest free number under key, counting from 0, now taken.
    int allocSameTypeId(const QString &key);
    // Marks a stored number as taken so that allocSameTypeId never hands it out.
    void markSameTypeIdUsed(const QString &key, int number);
    // Unselects everything, deletes the theme widgets (named children) and
    // forgets every number.
    void clear();

    // Deletes activeWidget when it is a theme widget of this canvas: its
    // numbers are released, the panel emptied and the theme marked changed.
    void deleteSelectedWidgets();

    // The canvas's page: geometry (display only), background type, and the
    // colour or the picture with its frame delay.
    void fillPropertyBrowser(PropertyBrowser *browser);

    Selection *selection = nullptr;
    // The element editing acts on: the canvas or one of its theme widgets.
    QPointer<QWidget> activeWidget;
    // Global position of the last left press on a theme widget.
    QPoint pressPos;

    // Whether widget is a theme widget of this canvas (a named direct child).
    bool isThemeWidget(const QWidget *widget) const;

public slots:
    // Releases number num of the table under name.
    void slotAutoNumberDel(QString name, int num);
    void slotRaise();
    void slotLower();

protected:
    // Turns a video already copied into the theme (suffix, absolute path)
    // into numbered frames: frame 0's theme-relative path, or an empty text
    // with error set when the conversion failed.
    using FrameConverter = std::function<QString(const QString &suffix, const QString &absolutePath,
                                                 QString *error)>;
    // The background-picture rule of every canvas. path (typed or chosen) is
    // made absolute; one naming no file yet changes nothing and asks
    // nothing. Other kinds than bmp, jpg, jpeg, mp4 and gif are refused with
    // a warning; the picture is imported into the theme, and a video is
    // converted by convert after the user is told it takes a moment; a failed
    // conversion is told. True with relative set to what the background
    // takes, and converted set when a video became frames; false when it
    // stays as it is.
    bool takeBackgroundPicture(const QString &path, const FrameConverter &convert, QString &relative,
                               bool &converted);
    // How this build turns videos into frames; none (the default) refuses them.
    virtual FrameConverter backgroundConverter() const { return FrameConverter(); }
    // The window brush: the colour (type 0) or the picture at the
    // theme-relative path (a path leading outside the theme shows nothing);
    // a preview canvas paints nothing of its own.
    void applyBackground();

    QColor backgroundColor;
    int backgroundType = 0;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame of a picture sequence
    // The 10-pixel dot grid of an editing canvas, within the exposed area.
    void paintDotGrid(QPainter &painter, const QRect &exposed) const;

signals:
    // The editor shows widget's properties; widgets re-announce themselves
    // through notifyCanvas after a change of what the panel offers.
    void emitSelectedWidget(QWidget *widget);
    void emitNeedSave();
    void emitDeleteWidget(QString objectName);
    void emitSetStatusBar(QString text, int timeout);

private:
    // One table: entry n is true while number n is taken.
    struct numberList {
        QString key;
        QList<bool> used;
    };
    numberList &tableFor(const QString &key);
    static void markTaken(numberList &table, int number);

    std::vector<numberList> usedNumbers;
    bool previewMode = false;
};
