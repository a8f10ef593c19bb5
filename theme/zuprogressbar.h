// Progress-bar element of a theme (kind 3, "ProgressBar"): a horizontal bar
// whose filled part stands for a bound sensor's value, drawn with three
// colours or with a background and a fill picture. The editor holds it at
// 50 % so both parts show; the display draws it from the device record.
#pragma once

#include "theme/sensorbinding.h"
#include "theme/widgetbase.h"

#include <QColor>
#include <QDomNode>
#include <QPoint>
#include <QProgressBar>

class PropertyBrowser;

class zuProgressBar : public QProgressBar, public widgetBase, public sensorBoundProperties
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(int defaultPercent READ getDefaultPercent WRITE setDefaultPercent)
    Q_PROPERTY(bool showPercentText READ getShowPercentText WRITE setShowPercentText)
    Q_PROPERTY(enumXgType showType READ getShowType WRITE setShowType)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QString bgImagePath READ getBgImagePath WRITE setBgImagePath)
    Q_PROPERTY(QColor fgColor READ getFgColor WRITE setFgColor)
    Q_PROPERTY(QString fgImagePath READ getFgImagePath WRITE setFgImagePath)
    Q_PROPERTY(QColor frameColor READ getFrameColor WRITE setFrameColor)
    Q_PROPERTY(int iSensorName READ getISensorName WRITE setISensorName)
    Q_PROPERTY(int iSensorTypeName READ getISensorTypeName WRITE setISensorTypeName)
    Q_PROPERTY(int iReadingName READ getIReadingName WRITE setIReadingName)
    Q_PROPERTY(QString readingUnits READ getReadingUnits)
    Q_PROPERTY(int iFastSensor READ getIFastSensor WRITE setIFastSensor)

public:
    // Fixed underlying type: a hand-edited file may store other values.
    enum enumXgType : int { color = 0, image = 1 };
    Q_ENUM(enumXgType)

    static constexpr const char *typeWord = "ProgressBar";

    explicit zuProgressBar(QWidget *parent = nullptr);

    virtual void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget);
    virtual void writeXml(QDomDocument &doc, QDomElement &parent);
    virtual void readXml(QDomNode element, bool newIds);
    virtual void initNewWidget(int number, QPoint pos);

    void setFontColor(QColor colour);
    void setDefaultPercent(int percent);
    void setShowPercentText(bool show);
    void setShowType(int type);
    void setBgColor(QColor colour);
    void setFgColor(QColor colour);
    void setFrameColor(QColor colour);
    // Panel edits of the pictures: an empty path clears the picture; a path
    // naming no file keeps the previous one; any other file is imported into
    // the theme and stored theme-relative. A new background picture sizes
    // the bar to it when its header gives an acceptable size.
    void setBgImagePath(QString path);
    void setFgImagePath(QString path);

    QColor getFontColor() const { return fontColor; }
    int getDefaultPercent() const { return defaultPercent; }
    bool getShowPercentText() const { return showPercentText; }
    enumXgType getShowType() const { return enumXgType(showType); }
    QColor getBgColor() const { return bgColor; }
    QString getBgImagePath() const { return bgImagePath; }
    QColor getFgColor() const { return fgColor; }
    QString getFgImagePath() const { return fgImagePath; }
    QColor getFrameColor() const { return frameColor; }

    // The style sheet the bar is drawn with (also what updateStyleSheet sets).
    QString buildStyleSheet() const;

    static deviceRecord buildDeviceRecord(QDomNode element);

private:
    void updateStyleSheet();
    // Imports path for a picture property; false when stored is unchanged.
    bool importPicture(const QString &path, QString &stored, QString &absolutePath);

    QColor fontColor;
    int defaultPercent = 10;
    bool showPercentText = false;
    int showType = color;
    QColor bgColor{230, 230, 230};
    QString bgImagePath;   // theme-relative
    QColor fgColor{6, 176, 37};
    QString fgImagePath;   // theme-relative
    QColor frameColor{188, 188, 188};
};
