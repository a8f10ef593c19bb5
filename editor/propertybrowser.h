// The editor's property panel: shows the properties of one theme element (the
// canvas background or a widget) and writes every edit straight back into the
// element's Qt property of the same name. The panel knows no widget kinds:
// each element fills it through its page operation, which calls the add
// operations below. The editor body owns the panel; the canvas asks it to show
// an element.
#pragma once

#include "propertybrowser/qttreepropertybrowser.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class QtVariantEditorFactory;
class QtVariantProperty;
class QtVariantPropertyManager;

class PropertyBrowser : public QtTreePropertyBrowser
{
    Q_OBJECT
public:
    // Fills the panel with an element's page: the widget-kind dispatch
    // (fillPropertyBrowserByType) unless a test puts its own in.
    using PageFiller = std::function<void(PropertyBrowser *browser, QWidget *widget)>;

    explicit PropertyBrowser(QWidget *parent = nullptr);
    ~PropertyBrowser() override;

    // The root below which object names must stay unique (the canvas).
    void setCanvas(QWidget *canvas);
    void setPageFiller(PageFiller filler);

    QtVariantProperty *addGroupProperty(const QString &title);
    // Each returns what showing the item gave: its own browser item at the
    // top level, the group's at the first item of a group, else null.
    QtBrowserItem *addVariantProperty(QtProperty *group, QObject *object, const QString &propertyName,
                                      const QString &title, bool displayOnly = false);
    QtBrowserItem *addEnumProperty(QtProperty *group, QObject *object, const QString &propertyName,
                                   const QString &title, const QStringList &enumNames, bool displayOnly = false);
    QtBrowserItem *addTypedProperty(QtProperty *group, QObject *object, int propertyType,
                                    const QString &propertyName, const QString &title, bool displayOnly = false);
    void collapseAll(QtBrowserItem *item);
    void expandAll(QtBrowserItem *item);

    // The write-back, connected to the manager's valueChanged.
    void slotPropertyValueChanged(QtProperty *property, const QVariant &value);
    static bool hasObjectName(const QString &name, QObject *root);

signals:
    void emitPropertyChange();
    void emitSetStatusBar(QString text, int timeout);

public slots:
    void slotShowProperty(QWidget *widget);

private:
    QtBrowserItem *addBoundProperty(QtProperty *group, QObject *object, int propertyType,
                                    const QString &propertyName, const QString &title,
                                    const QStringList *enumNames, bool displayOnly);

    QtVariantPropertyManager *variantManager;
    QtVariantEditorFactory *variantFactory;
    QMap<QtProperty *, QString> propertyTitles;       // bound items only
    QMap<QString, QString> titlePropertyNames;        // title -> property name
    QPointer<QWidget> currentWidget;
    QPointer<QWidget> canvas;
    PageFiller pageFiller;
};
