// Picture element of a theme (kind 4, "Image"): a still picture or a numbered
// picture sequence the display plays with a fixed delay per frame. In the
// editor and the preview it is a label showing the picture at its natural
// size; a translucent blue placeholder marks an element without a picture.
#pragma once

#include "theme/widgetbase.h"

#include <QDomNode>
#include <QImage>
#include <QLabel>
#include <QPoint>

class PropertyBrowser;

class zuImage : public QLabel, public widgetBase
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QString imagePath READ getImagePath WRITE setImagePath)
    Q_PROPERTY(int imageDelay READ getImageDelay WRITE setImageDelay)

public:
    static constexpr const char *typeWord = "Image";

    explicit zuImage(QWidget *parent = nullptr);

    virtual void initNewWidget(int number, QPoint pos);
    virtual void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget);
    virtual void writeXml(QDomDocument &doc, QDomElement &parent);
    virtual void readXml(QDomNode element, bool newIds);

    // A picture the user chose: it is imported into the theme's images folder
    // and shown. An empty path removes the picture; a path naming no file, or
    // a file of another kind (with a warning), changes nothing.
    void setImagePath(QString path);
    // Milliseconds per frame; negative values become 0.
    void setImageDelay(int ms) { imageDelay = ms < 0 ? 0 : ms; }

    QString getImagePath() const { return imagePath; }
    int getImageDelay() const { return imageDelay; }
    // The picture shown; null while the placeholder shows.
    QImage shownPicture() const { return image; }

    // The device record of a stored element; reads nothing but the element
    // and the frames of its picture sequence.
    static deviceRecord buildDeviceRecord(QDomNode element);
    // The record at the size of the picture the compiler stored for it, as
    // the editor shows it: the display reads the pixels at the size the
    // record gives, and a picture replaced on disk or a hand-edited theme
    // need not match the element. Both compilers take it.
    static deviceRecord atStoredSize(deviceRecord record, QSize stored);

private:
    // Decodes and shows the picture at absolutePath (size-checked), or the
    // placeholder when there is none; never copies anything.
    void showPicture(const QString &absolutePath);
    void setBackgroundBrush(const QColor &colour);

    int imageDelay = 0;
    QString imagePath;   // theme-relative
    QImage image;
};
