// Static text element of a theme (kind 2, "StaticText"): a label on the canvas
// in the editor, one "widget" element in the theme file, and a text record for
// the device, which the compiler builds from the element alone.
#pragma once

#include "theme/widgetbase.h"

#include <QColor>
#include <QDomNode>
#include <QLabel>
#include <QPoint>

class PropertyBrowser;

class zuText : public QLabel, public widgetBase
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
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool isTransparent READ getIsTransparent WRITE setIsTransparent)
    Q_PROPERTY(enumAlignHType hAlign READ getHAlign WRITE setHAlign)
    Q_PROPERTY(enumAlignVType vAlign READ getVAlign WRITE setVAlign)
    Q_PROPERTY(bool isAutoLineBreak READ getIsAutoLineBreak WRITE setIsAutoLineBreak)
    Q_PROPERTY(QString showText READ showText WRITE setShowText)
    Q_PROPERTY(enumCharacterSetType characterSet READ getCharacterSet WRITE setCharacterSet)

public:
    // Fixed underlying type: values read from a file may lie outside the keys.
    enum enumAlignHType : int { zuAlignHLeft = 0, zuAlignHCenter = 1, zuAlignHRight = 2 };
    Q_ENUM(enumAlignHType)
    enum enumAlignVType : int { zuAlignVTop = 0, zuAlignVCenter = 1, zuAlignVBottom = 2 };
    Q_ENUM(enumAlignVType)
    enum enumCharacterSetType : int {
        characterSet0 = 0, characterSet1 = 1, characterSet2 = 2,
        characterSet3 = 3, characterSet4 = 4, characterSet5 = 5
    };
    Q_ENUM(enumCharacterSetType)

    static constexpr const char *typeWord = "StaticText";

    explicit zuText(QWidget *parent = nullptr);

    virtual void initNewWidget(int number, QPoint pos);
    virtual void writeXml(QDomDocument &doc, QDomElement &parent);
    virtual void readXml(QDomNode element, bool newIds);
    virtual void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget);

    void setFontColor(QColor colour);
    void setBackgroundColor(QColor colour);
    void setIsTransparent(bool transparent);
    void updateBackground(bool transparent);
    void setHAlign(int align);
    void setVAlign(int align);
    void setIsAutoLineBreak(bool lineBreak) { isAutoLineBreak = lineBreak; }
    void setCharacterSet(int set) { characterSet = set; }
    // The label text with line breaks as backslash-n, and back.
    QString showText() const;
    void setShowText(QString text);
    void applyTransparentAttribute();

    QColor getFontColor() const { return fontColor; }
    QColor getBackgroundColor() const { return backgroundColor; }
    bool getIsTransparent() const { return isTransparent; }
    enumAlignHType getHAlign() const { return enumAlignHType(hAlign); }
    enumAlignVType getVAlign() const { return enumAlignVType(vAlign); }
    bool getIsAutoLineBreak() const { return isAutoLineBreak; }
    enumCharacterSetType getCharacterSet() const { return enumCharacterSetType(characterSet); }

    // The device record of a stored element; reads nothing but the element
    // (and the theme's quick font colour).
    static deviceRecord buildDeviceRecord(QDomNode element);

protected:
    // A fresh element as the editor places it: white, showing sample, named
    // after word and number, aligned horizontal and vertically as set.
    void initNewLabel(int number, QPoint pos, const QString &sample, const QString &word, int horizontal);

    // zuNumber is this label with a sensor binding and shares these.
    QColor fontColor;
    QColor backgroundColor;
    bool isTransparent = true;
    int hAlign = 0;
    int vAlign = 0;
    int characterSet = 0;
    bool isAutoLineBreak = false;
};
