// What every theme element shares: the six widget kinds and the canvas carry
// widgetBase as their second base and expose its fields as Qt properties
// 0 to 5, which is how the editor, the dispatchers and the property panel
// read them. Also the small helpers every kind uses.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPoint>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>

class QColor;
class QWidget;

class widgetBase
{
public:
    widgetBase();

    // Theme-wide number; (globalID & 0xff) + 1 is the device id.
    int globalID = 0;
    int widgetType = 0;
    // Number among the elements of its kind; the objectName's suffix.
    int sameTypeID = 0;
    QStringList signalList;
    bool isEnable = false;
    QString widgetTypeName;

    // Property accessors for the kinds' Q_PROPERTY declarations.
    QString getWidgetTypeName() const { return widgetTypeName; }
    int getGlobalID() const { return globalID; }
    int getWidgetType() const { return widgetType; }
    int getSameTypeID() const { return sameTypeID; }
    QStringList getSignalList() const { return signalList; }
    bool getIsEnable() const { return isEnable; }
    void setIsEnable(bool enable) { isEnable = enable; }
};

Q_DECLARE_INTERFACE(widgetBase, "vistrel.widgetBase")

// What the compiler turns into device data: deviceTypeCode, device id, then
// the kind's own values.
using deviceRecord = QList<QVariant>;

// Kind codes (widgetType) and device kind codes.
namespace widgetkind {
constexpr int canvas = 1;
constexpr int text = 2;
constexpr int progressBar = 3;
constexpr int image = 4;
constexpr int number = 5;
constexpr int dateTime = 6;
constexpr int arc = 7;
}

// Ids stored in a theme file are trusted only within this range; anything
// else would make the canvas counters allocate without bound.
constexpr int maxStoredId = 65535;
inline bool isStoredIdValid(int id)
{
    return id >= 0 && id <= maxStoredId;
}

// The value of the Qt property name; invalid when the object has none.
QVariant getWidgetProperty(QObject *object, const QString &name);

// The canvas above widget (widget itself while it has no objectName yet);
// null when there is none.
QWidget *findBackgroundAncestor(QWidget *widget);

// Makes the canvas above widget announce it again, so the property panel is
// rebuilt after a setter changed what it offers.
void notifyCanvas(QWidget *widget);

// A detached element named tag; a non-null text becomes its one text child.
QDomElement appendTextElement(QDomDocument &doc, const QString &tag, const QString &text);

// "<typeWord> <number>", the objectName of a kind's element.
QString elementName(const QString &typeWord, int number);
// The end of every kind's initNewWidget: named, moved to pos and shown.
void placeNewWidget(QWidget *widget, const QString &typeWord, int number, QPoint pos);

// Stored hAlign and vAlign values: 0 left or top, 2 right or bottom, any
// other centred.
Qt::Alignment horizontalAlignment(int align);
Qt::Alignment verticalAlignment(int align);

// Sets the brush of role in every colour group of the widget's palette.
void setPaletteBrush(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
// Shown behind a transparent text or date-time label in the editor, so it can
// still be found.
QColor transparentLabelColour();
