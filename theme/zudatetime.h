// Date-and-time element of a theme (kind 6, "DateTime"). The display fills in
// the date and time itself from the periodic frame; the element only tells it
// the format, font, colour, alignment and place. In the editor and the preview
// the label shows the format with fixed sample values.
#pragma once

#include "theme/widgetbase.h"

#include <QColor>
#include <QDomNode>
#include <QLabel>
#include <QPoint>

class PropertyBrowser;

class zuDateTime : public QLabel, public widgetBase
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QString dateTimeFormat READ getDateTimeFormat WRITE setDateTimeFormat)
    Q_PROPERTY(bool isTransparent READ getIsTransparent WRITE setIsTransparent)
    Q_PROPERTY(QColor fontColor READ getFontColor WRITE setFontColor)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(enumAlignHType hAlign READ getHAlign WRITE setHAlign)
    Q_PROPERTY(enumAlignVType vAlign READ getVAlign WRITE setVAlign)

public:
    // Fixed underlying type: values read from a file may lie outside the keys.
    enum enumAlignHType : int { zuAlignHLeft = 0, zuAlignHCenter = 1, zuAlignHRight = 2 };
    Q_ENUM(enumAlignHType)
    enum enumAlignVType : int { zuAlignVTop = 0, zuAlignVCenter = 1, zuAlignVBottom = 2 };
    Q_ENUM(enumAlignVType)

    static constexpr const char *typeWord = "DateTime";

    explicit zuDateTime(QWidget *parent = nullptr);

    virtual void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget);
    virtual void writeXml(QDomDocument &doc, QDomElement &parent);
    virtual void readXml(QDomNode element, bool newIds);
    virtual void initNewWidget(int number, QPoint pos);

    void setFontColor(QColor colour);
    void setBackgroundColor(QColor colour);
    void setIsTransparent(bool transparent);
    void setHAlign(int align);
    void setVAlign(int align);
    // Stored as given; the label shows its sample.
    void setDateTimeFormat(QString format);
    // The format with line breaks as backslash-n, as the panel edits it.
    QString getDateTimeFormat() const;
    void applyTransparentAttribute();

    QColor getFontColor() const { return fontColor; }
    QColor getBackgroundColor() const { return backgroundColor; }
    bool getIsTransparent() const { return isTransparent; }
    enumAlignHType getHAlign() const { return enumAlignHType(hAlign); }
    enumAlignVType getVAlign() const { return enumAlignVType(vAlign); }

    // The format with fixed values in place of its placeholders.
    static QString sampleText(const QString &format);

    // The device record of a stored element; reads nothing but the element
    // (and the theme's quick font colour).
    static deviceRecord buildDeviceRecord(QDomNode element);

private:
    QColor fontColor;
    QColor backgroundColor;
    bool isTransparent = false;
    QString dateTimeFormat;
    int hAlign = 0;
    int vAlign = 0;
};
