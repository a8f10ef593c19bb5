// Properties whose value travels as a QVariant, and the editors for them. Part
// of our property-browser layer: it knows the value types the theme pages use
// (int, bool, string, enumeration, group, rectangle, colour, font) and the
// file-path type 1024 (qtpathproperty.h), which it holds through a wrapped
// sub-manager like any type registered with registerWrappedType().
//
// Value rules: an int is clamped into [minimum, maximum]; a string or path
// must match its "regExp" exactly (a pattern that is not valid accepts all);
// an enumeration takes only an index of its "enumNames" (-1 while it has no
// names; new names reset it to 0); a rectangle's width and height are never
// negative. The parts of a rectangle (X, Y, Width, Height), a colour (Red,
// Green, Blue, Alpha) and a font (Family, Point Size, Bold, Italic, Underline,
// Strikeout, Kerning) are sub-properties: changing one changes the compound.
#pragma once

#include "propertybrowser/qteditorfactoryprivate.h"
#include "propertybrowser/qtpropertybrowser.h"

#include <QHash>
#include <QVariant>

class QtVariantPropertyManager;
class QtPathPropertyManager;
class QtPathEditFactory;

class QtVariantProperty : public QtProperty
{
public:
    QVariant value() const;
    QVariant attributeValue(const QString &attribute) const;
    int valueType() const;
    int propertyType() const;

    void setValue(const QVariant &value);
    void setAttribute(const QString &attribute, const QVariant &value);

protected:
    explicit QtVariantProperty(QtVariantPropertyManager *manager);

private:
    friend class QtVariantPropertyManager;
    QtVariantPropertyManager *m_variantManager;
};

class QtVariantPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject *parent = nullptr);
    ~QtVariantPropertyManager() override;

    // Null when type is not supported.
    virtual QtVariantProperty *addProperty(int propertyType, const QString &name = QString());

    int propertyType(const QtProperty *property) const;
    int valueType(const QtProperty *property) const;

    virtual bool isPropertyTypeSupported(int propertyType) const;
    virtual int valueType(int propertyType) const;
    virtual QStringList attributes(int propertyType) const;
    virtual int attributeType(int propertyType, const QString &attribute) const;

    virtual QVariant value(const QtProperty *property) const;
    virtual QVariant attributeValue(const QtProperty *property, const QString &attribute) const;

    static int enumTypeId();
    static int groupTypeId();

public slots:
    virtual void setValue(QtProperty *property, const QVariant &val);
    virtual void setAttribute(QtProperty *property, const QString &attribute, const QVariant &value);

signals:
    void valueChanged(QtProperty *property, const QVariant &val);
    void attributeChanged(QtProperty *property, const QString &attribute, const QVariant &val);

protected:
    bool hasValue(const QtProperty *property) const override;
    QString valueText(const QtProperty *property) const override;
    QIcon valueIcon(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;
    QtProperty *createProperty() override;

    // The hook for types held by a sub-manager: items of propertyType are
    // made by manager and wrapped; their value reads as valueType and their
    // attributes are attributeTypes. The sub-manager's own signals reach the
    // variant manager through wrappedValueChanged/wrappedAttributeChanged.
    void registerWrappedType(int propertyType, QtAbstractPropertyManager *manager, int valueType,
                             const QMap<QString, int> &attributeTypes);
    void wrappedValueChanged(QtProperty *wrapped, const QVariant &value);
    void wrappedAttributeChanged(QtProperty *wrapped, const QString &attribute, const QVariant &value);

private slots:
    void slotValueChanged(QtProperty *property, const QString &val);
    void slotRegExpChanged(QtProperty *property, const QRegExp &regExp);

private:
    friend class QtVariantEditorFactory;
    struct Data {
        int type = 0;
        QVariant value;
        QMap<QString, QVariant> attributes;
        QtProperty *wrapped = nullptr;
        QtVariantProperty *compound = nullptr;   // set on the parts of a compound
        int field = -1;
        QList<QtVariantProperty *> fields;       // set on a compound
    };
    struct WrappedType {
        QtAbstractPropertyManager *manager = nullptr;
        int valueType = 0;
        QMap<QString, int> attributeTypes;
    };

    QtProperty *wrappedProperty(const QtProperty *property) const;
    void createFields(QtVariantProperty *property, int type);
    QtVariantProperty *addField(QtVariantProperty *compound, int index, int type, const QString &name);
    QVariant normalized(const Data &data, const QVariant &value) const;
    QVariant fieldValue(int compoundType, const QVariant &compoundValue, const Data &fieldData) const;
    QVariant withField(int compoundType, const QVariant &compoundValue, const Data &fieldData) const;
    void storeValue(QtVariantProperty *property, const QVariant &value);
    void fieldChanged(QtVariantProperty *field);

    QHash<const QtProperty *, Data> m_data;
    QHash<const QtProperty *, QtVariantProperty *> m_wrappedToVariant;
    QMap<int, WrappedType> m_wrappedTypes;
    QtPathPropertyManager *m_pathManager = nullptr;
    int m_creatingType = 0;
    int m_syncing = 0;   // while a compound pushes its value into its parts
};

class QtVariantEditorFactory : public QtAbstractEditorFactory<QtVariantPropertyManager>
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject *parent = nullptr);
    ~QtVariantEditorFactory() override;

protected:
    void connectPropertyManager(QtVariantPropertyManager *manager) override;
    QWidget *createEditor(QtVariantPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtVariantPropertyManager *manager) override;
    using QtAbstractEditorFactory<QtVariantPropertyManager>::createEditor;

private slots:
    void slotPropertyChanged(QtProperty *property, const QVariant &value);
    void slotAttributeChanged(QtProperty *property, const QString &attribute, const QVariant &value);
    void slotPropertyDestroyed(QtProperty *property);
    void slotEditorDestroyed(QObject *object);

private:
    void writeFromEditor(QWidget *editor, const QVariant &value);
    void showValue(QWidget *editor, const QVariant &value);

    QtPathEditFactory *m_pathEditFactory;
    QMap<int, QtAbstractEditorFactoryBase *> m_typeToFactory;
    EditorFactoryPrivate<QWidget> m_editors;   // the editors of the types above
};
