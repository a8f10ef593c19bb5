// The older build's text and number elements. They look and edit like the
// current ones; only their elements differ: they never touch the theme
// folder's quick font colour, and the number resolves its fast sensor
// against the older table, which has no weather temperature.
#pragma once

#include "theme/zunumber.h"
#include "theme/zutext.h"

namespace legacy {

// The element children the older text and number share, after "geometry"
// and "isHide": "font" up to "isEnable".
struct labelFields
{
    QString text;   // as stored: line breaks as backslash-n
    QFont font;
    QColor fontColor;
    QColor backgroundColor;
    bool isTransparent = true;
    bool isAutoLineBreak = false;
    int characterSet = 0;
    int hAlign = 0;
    int vAlign = 0;
    bool isEnable = true;
};

class zuText : public ::zuText
{
    Q_OBJECT
public:
    explicit zuText(QWidget *parent = nullptr) : ::zuText(parent) {}

    void writeXml(QDomDocument &doc, QDomElement &parent) override;
    void readXml(QDomNode element, bool newIds) override;
};

class zuNumber : public ::zuNumber
{
    Q_OBJECT
public:
    explicit zuNumber(QWidget *parent = nullptr) : ::zuNumber(parent) {}

    void writeXml(QDomDocument &doc, QDomElement &parent) override;
    void readXml(QDomNode element, bool newIds) override;
};

// Fast-sensor ids of the older table: 1 to 20; 21 and above resolve to none.
constexpr int fastSensorCount = 21;

// A theme file is outside input: a huge point size would make every repaint
// of a label enormous. Sizes above this are cut to it on reading.
constexpr int maxFontPoints = 512;
void boundFont(QWidget *widget);

// Shared by both kinds.
labelFields labelFieldsOf(const ::zuText &label);
void appendLabelChildren(QDomDocument &doc, QDomElement &element, const labelFields &fields);
// Takes one child of a text or number element into fields; false for a name
// that is not a label child.
bool readLabelChild(QWidget *label, const QString &name, const QDomElement &child, labelFields &fields);
// Applies what was read, through the kind's setters in the older order.
void applyLabelFields(::zuText &label, const labelFields &fields);
}
