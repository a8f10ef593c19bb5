/*
 * Keeps the values of typed properties (int, bool, string, rect, colour, font, enumeration, group
 * and types wrapped from other managers such as the path manager), and builds their editors. Each
 * property has one Data record in m_data. Rect, colour and font properties get child field
 * properties that mirror parts of the compound value. storeValue copies compound changes down to
 * the fields under m_syncing, and fieldChanged pushes field edits up. The editor factory makes one
 * widget per property, sends user edits through setValue, and shows manager changes in the widgets
 * with signals blocked, so that nothing echoes back.
 */
#include "propertybrowser/qtvariantproperty.h"

#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvarianteditors_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <array>
#include <climits>

// Tags that give the enumeration and group types their own type ids.
struct QtEnumPropertyType {};
struct QtGroupPropertyType {};
struct QtPathPropertyTypeReservation {};
Q_DECLARE_METATYPE(QtEnumPropertyType)
Q_DECLARE_METATYPE(QtGroupPropertyType)
Q_DECLARE_METATYPE(QtPathPropertyTypeReservation)

namespace {
// minimum, maximum and singleStep belong to Int. regExp belongs to String and to the wrapped path
// type. enumNames belongs to enumerations, including the font's Family field.
const QString minimumAttribute = QStringLiteral("minimum");
const QString maximumAttribute = QStringLiteral("maximum");
const QString singleStepAttribute = QStringLiteral("singleStep");
const QString regExpAttribute = QStringLiteral("regExp");
const QString enumNamesAttribute = QStringLiteral("enumNames");

// The type ids the meta-type system gave the enumeration and group tags.
struct TagIds {
    int enumId;
    int groupId;
};

const TagIds &tagIds()
{
    // A function-local static, so registration runs once, on first use. The manager's constructor
    // calls tagIds() before it registers anything of its own.
    static const TagIds ids = [] {
        // 1024, the first id the meta-type system hands out, is the path
        // type: let a placeholder take it (if nothing has yet) so that our
        // own tags end up elsewhere.
        qRegisterMetaType<QtPathPropertyTypeReservation>("QtPathPropertyTypeReservation");
        TagIds result;
        result.enumId = qRegisterMetaType<QtEnumPropertyType>("QtEnumPropertyType");
        result.groupId = qRegisterMetaType<QtGroupPropertyType>("QtGroupPropertyType");
        return result;
    }();
    return ids;
}

// An invalid or empty pattern means no constraint. Both the string normalization and the line-edit
// validator then let any text through.
bool constrains(const QRegExp &regExp)
{
    return regExp.isValid() && !regExp.isEmpty();
}

// Draws the style's checkbox indicator, checked or unchecked, into a transparent pixmap sized by
// the style's indicator metrics. A Bool thus shows as a box in the value column.
QIcon checkIcon(bool on)
{
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    const QStyle *style = QApplication::style();
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option);
    option.rect = QRect(0, 0, width, height);
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    painter.end();
    return QIcon(pixmap);
}

// A requested family that is not installed shows as the one it resolves to.
int familyIndex(const QStringList &families, const QFont &font)
{
    // With families [A, B] and a font asking for Z, which resolves to B, the result is 1. If
    // neither name is in the list, the result is -1.
    const int index = families.indexOf(font.family());
    return index >= 0 ? index : families.indexOf(QFontInfo(font).family());
}

// A rectangle (x, y, width, height) and a colour (red, green, blue, alpha)
// are edited as four whole-number parts each.
using Quad = std::array<int, 4>;

// QRect(10, 20, 30, 40) gives {10, 20, 30, 40}. Any type other than Rect is read as a colour.
Quad quadParts(int type, const QVariant &value)
{
    if (type == QVariant::Rect) {
        const QRect rect = value.toRect();
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }
    const QColor color = value.value<QColor>();
    return {color.red(), color.green(), color.blue(), color.alpha()};
}

// The inverse of quadParts. Colour parts reach here already bounded to 0..255 by the fields'
// ranges.
QVariant fromQuad(int type, const Quad &parts)
{
    if (type == QVariant::Rect)
        return QVariant(QRect(parts[0], parts[1], parts[2], parts[3]));
    return QVariant(QColor(parts[0], parts[1], parts[2], parts[3]));
}

// Indices of the font's child fields, in the order createFields adds them. Data::field holds one
// of these for a font part, and 0..3 for a rect or colour part.
enum FontField { FamilyField, PointSizeField, BoldField, ItalicField, UnderlineField, StrikeOutField, KerningField };
}

// ---- QtVariantProperty ----

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager *manager)
    : QtProperty(manager), m_variantManager(manager)
{
}

// The six accessors all forward to the owning manager, which holds the state. The property object
// stores none of its own.
QVariant QtVariantProperty::value() const
{
    return m_variantManager->value(this);
}

QVariant QtVariantProperty::attributeValue(const QString &attribute) const
{
    return m_variantManager->attributeValue(this, attribute);
}

int QtVariantProperty::valueType() const
{
    return m_variantManager->valueType(this);
}

int QtVariantProperty::propertyType() const
{
    return m_variantManager->propertyType(this);
}

void QtVariantProperty::setValue(const QVariant &value)
{
    m_variantManager->setValue(this, value);
}

void QtVariantProperty::setAttribute(const QString &attribute, const QVariant &value)
{
    m_variantManager->setAttribute(this, attribute, value);
}

// ---- QtVariantPropertyManager ----

QtVariantPropertyManager::QtVariantPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent)
{
    // Fixes the tag type ids now, before any type lookup or property creation can need them.
    tagIds();
    // A child of this manager, because connectPropertyManager finds path managers through
    // findChildren.
    m_pathManager = new QtPathPropertyManager(this);
    // The path type reports itself as its value type and accepts only a regExp attribute.
    registerWrappedType(QtPathPropertyManager::pathTypeId, m_pathManager, QtPathPropertyManager::pathTypeId,
                        {{regExpAttribute, QVariant::RegExp}});
    // The path manager's signals come back as this manager's valueChanged and attributeChanged for
    // the wrapping property.
    connect(m_pathManager, &QtPathPropertyManager::valueChanged, this, &QtVariantPropertyManager::slotValueChanged);
    connect(m_pathManager, &QtPathPropertyManager::regExpChanged, this,
            &QtVariantPropertyManager::slotRegExpChanged);
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Removes every property while this manager's own members still exist.
    clear();
}

int QtVariantPropertyManager::enumTypeId()
{
    return tagIds().enumId;
}

int QtVariantPropertyManager::groupTypeId()
{
    return tagIds().groupId;
}

// An unsupported type returns nullptr and creates nothing. initializeProperty reads m_creatingType
// to learn the type, so it is set around the base call. The saved value is restored because
// createFields calls back in here for each field, and a field's creation must not overwrite its
// compound's type.
QtVariantProperty *QtVariantPropertyManager::addProperty(int propertyType, const QString &name)
{
    if (!isPropertyTypeSupported(propertyType))
        return nullptr;
    const int saved = m_creatingType;
    m_creatingType = propertyType;
    QtProperty *property = QtAbstractPropertyManager::addProperty(name);
    m_creatingType = saved;
    return static_cast<QtVariantProperty *>(property);
}

int QtVariantPropertyManager::propertyType(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    // 0 for a property this manager does not know.
    return it == m_data.cend() ? 0 : it->type;
}

int QtVariantPropertyManager::valueType(const QtProperty *property) const
{
    return valueType(propertyType(property));
}

// Built-in types, the two tags, and any type added through registerWrappedType are supported.
bool QtVariantPropertyManager::isPropertyTypeSupported(int propertyType) const
{
    switch (propertyType) {
    case QVariant::Int:
    case QVariant::Bool:
    case QVariant::String:
    case QVariant::Rect:
    case QVariant::Color:
    case QVariant::Font:
        return true;
    default:
        return propertyType == enumTypeId() || propertyType == groupTypeId()
            || m_wrappedTypes.contains(propertyType);
    }
}

// An enumeration stores its index, so it reports Int. A wrapped type reports the value type it was
// registered with.
int QtVariantPropertyManager::valueType(int propertyType) const
{
    switch (propertyType) {
    case QVariant::Int:
    case QVariant::Bool:
    case QVariant::String:
    case QVariant::Rect:
    case QVariant::Color:
    case QVariant::Font:
        return propertyType;
    default:
        if (propertyType == enumTypeId())
            return QVariant::Int;
        return m_wrappedTypes.value(propertyType).valueType;   // 0 for groups and unknown types
    }
}

// Bool, Rect, Color, Font and group take no attributes. Their lookups fall through to an empty
// entry in the wrapped table.
QStringList QtVariantPropertyManager::attributes(int propertyType) const
{
    if (propertyType == QVariant::Int)
        return {maximumAttribute, minimumAttribute, singleStepAttribute};
    if (propertyType == QVariant::String)
        return {regExpAttribute};
    if (propertyType == enumTypeId())
        return {enumNamesAttribute};
    return m_wrappedTypes.value(propertyType).attributeTypes.keys();
}

int QtVariantPropertyManager::attributeType(int propertyType, const QString &attribute) const
{
    // For Int, any of the three names maps to Int. An unknown name or type gives 0, which
    // setAttribute treats as a rejection.
    if (propertyType == QVariant::Int && attributes(propertyType).contains(attribute))
        return QVariant::Int;
    if (propertyType == QVariant::String && attribute == regExpAttribute)
        return QVariant::RegExp;
    if (propertyType == enumTypeId() && attribute == enumNamesAttribute)
        return QVariant::StringList;
    return m_wrappedTypes.value(propertyType).attributeTypes.value(attribute, 0);
}

QVariant QtVariantPropertyManager::value(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return QVariant();
    // Wrapped values live in the other manager, and only the path manager's are read back here, as
    // a string.
    if (it->wrapped) {
        if (it->wrapped->propertyManager() == m_pathManager)
            return QVariant(m_pathManager->value(it->wrapped));
        return QVariant();
    }
    return it->value;
}

QVariant QtVariantPropertyManager::attributeValue(const QtProperty *property, const QString &attribute) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return QVariant();
    if (it->wrapped) {
        if (it->wrapped->propertyManager() == m_pathManager && attribute == regExpAttribute)
            return QVariant(m_pathManager->regExp(it->wrapped));
        return QVariant();
    }
    return it->attributes.value(attribute);
}

// Invalid input, an unknown property and a group are dropped. A wrapped path takes the value's
// text form. Any other value is converted to the stored type, normalized, and stored only if it
// differs. Setting 300 on a colour's Red field, whose range is 0..255, stores 255.
void QtVariantPropertyManager::setValue(QtProperty *property, const QVariant &val)
{
    if (!val.isValid())
        return;
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return;
    // A copy, because storeValue and signal receivers can change or remove the m_data entry.
    const Data data = *it;
    const int type = valueType(data.type);
    if (type == 0)
        return;   // a group holds no value
    if (data.wrapped) {
        // The path type takes anything that has a text form.
        if (data.wrapped->propertyManager() == m_pathManager)
            m_pathManager->setValue(data.wrapped, val.toString());
        return;
    }
    QVariant converted = val;
    // The string "12" sent to an Int converts to 12. "abc" fails the conversion and is dropped
    // without a signal.
    if (converted.userType() != type && (!converted.canConvert(type) || !converted.convert(type)))
        return;
    const QVariant accepted = normalized(data, converted);
    // Invalid means normalized rejected the value. Equal means nothing changes, so no signal is
    // sent.
    if (!accepted.isValid() || accepted == data.value)
        return;
    auto *variant = static_cast<QtVariantProperty *>(property);
    storeValue(variant, accepted);
    // A field edited on its own pushes the change up into its compound. While storeValue is
    // writing compound parts down, m_syncing is nonzero and the push is skipped, so field and
    // compound do not feed each other in a loop.
    if (!m_syncing && data.compound)
        fieldChanged(variant);
}

// Int clamps to [minimum, maximum]: with range 0..255, -5 becomes 0. A string that fails a set
// pattern is invalid. A rect's width and height clamp to at least 0. An enumeration index outside
// the names list is invalid. Other types pass through unchanged.
QVariant QtVariantPropertyManager::normalized(const Data &data, const QVariant &value) const
{
    switch (data.type) {
    case QVariant::Int: {
        const int minimum = data.attributes.value(minimumAttribute).toInt();
        const int maximum = data.attributes.value(maximumAttribute).toInt();
        return QVariant(qBound(minimum, value.toInt(), maximum));
    }
    case QVariant::String:
        if (constrains(data.attributes.value(regExpAttribute).toRegExp())
            && !data.attributes.value(regExpAttribute).toRegExp().exactMatch(value.toString())) {
            return QVariant();
        }
        return value;
    case QVariant::Rect: {
        QRect rect = value.toRect();
        rect.setWidth(qMax(0, rect.width()));
        rect.setHeight(qMax(0, rect.height()));
        return QVariant(rect);
    }
    default:
        if (data.type == enumTypeId()) {
            const int index = value.toInt();
            if (index < 0 || index >= data.attributes.value(enumNamesAttribute).toStringList().size())
                return QVariant();
            return QVariant(index);
        }
        return value;
    }
}

// Stores the compound value first, then rewrites and signals each field that differs, and only
// then signals the compound. Listeners therefore see consistent parts when the compound's own
// signal arrives.
void QtVariantPropertyManager::storeValue(QtVariantProperty *property, const QVariant &value)
{
    m_data[property].value = value;
    // A copy of the list, because a receiver may remove fields or the property while the loop
    // runs.
    const QList<QtVariantProperty *> fields = m_data.value(property).fields;
    if (!fields.isEmpty()) {
        // A counter rather than a flag, so nested stores keep it raised until the outermost one
        // finishes.
        ++m_syncing;
        for (QtVariantProperty *field : fields) {
            const auto fieldIt = m_data.find(field);
            if (fieldIt == m_data.end())
                continue;
            const QVariant fieldValue = this->fieldValue(m_data.value(property).type, value, *fieldIt);
            if (fieldIt->value == fieldValue)
                continue;
            fieldIt->value = fieldValue;
            emit propertyChanged(field);
            emit valueChanged(field, fieldValue);
            if (!m_data.contains(property))
                break;   // a receiver cleared the page
        }
        --m_syncing;
        // If the compound itself went away during the field signals, its own signals are not sent.
        if (!m_data.contains(property))
            return;
    }
    emit propertyChanged(property);
    emit valueChanged(property, value);
}

// Reads one part out of a compound value: rect and colour parts by index, font parts by FontField.
// Family is the position of the font's family in the field's enumNames. With list [A, B, C] and a
// font of family B, the result is 1.
QVariant QtVariantPropertyManager::fieldValue(int compoundType, const QVariant &compoundValue,
                                              const Data &fieldData) const
{
    const int field = fieldData.field;
    switch (compoundType) {
    case QVariant::Rect:
    case QVariant::Color:
        return QVariant(quadParts(compoundType, compoundValue)[field]);
    case QVariant::Font: {
        const QFont font = compoundValue.value<QFont>();
        switch (field) {
        case FamilyField:
            return QVariant(familyIndex(fieldData.attributes.value(enumNamesAttribute).toStringList(), font));
        case PointSizeField: return QVariant(font.pointSize());
        case BoldField: return QVariant(font.bold());
        case ItalicField: return QVariant(font.italic());
        case UnderlineField: return QVariant(font.underline());
        case StrikeOutField: return QVariant(font.strikeOut());
        case KerningField: return QVariant(font.kerning());
        default: return QVariant();
        }
    }
    default:
        return QVariant();
    }
}

// Invalid when the part holds no usable value (a family index out of range).
QVariant QtVariantPropertyManager::withField(int compoundType, const QVariant &compoundValue,
                                             const Data &fieldData) const
{
    // The reverse of fieldValue: writes the field's current value into a copy of the compound
    // value.
    const int field = fieldData.field;
    const QVariant &value = fieldData.value;
    switch (compoundType) {
    case QVariant::Rect:
    case QVariant::Color: {
        Quad parts = quadParts(compoundType, compoundValue);
        // qBound keeps the index within the four parts.
        parts[qBound(0, field, 3)] = value.toInt();
        return fromQuad(compoundType, parts);
    }
    case QVariant::Font: {
        QFont font = compoundValue.value<QFont>();
        switch (field) {
        case FamilyField: {
            const QStringList families = fieldData.attributes.value(enumNamesAttribute).toStringList();
            const int index = value.toInt();
            if (index < 0 || index >= families.size())
                return QVariant();
            font.setFamily(families.at(index));
            break;
        }
        case PointSizeField: font.setPointSize(value.toInt()); break;
        case BoldField: font.setBold(value.toBool()); break;
        case ItalicField: font.setItalic(value.toBool()); break;
        case UnderlineField: font.setUnderline(value.toBool()); break;
        case StrikeOutField: font.setStrikeOut(value.toBool()); break;
        case KerningField: font.setKerning(value.toBool()); break;
        default: break;
        }
        return QVariant(font);
    }
    default:
        return compoundValue;
    }
}

// Rebuilds the compound from its stored value with this one part replaced, then sends the result
// through setValue. That normalizes it and, through storeValue, rewrites every field that differs.
// Typing 50 into a rect's Width field gives a rect of width 50, and the other fields stay as they
// were unless the new value differs from them.
void QtVariantPropertyManager::fieldChanged(QtVariantProperty *field)
{
    const auto fieldIt = m_data.constFind(field);
    if (fieldIt == m_data.cend() || !fieldIt->compound)
        return;
    QtVariantProperty *compound = fieldIt->compound;
    const auto compoundIt = m_data.constFind(compound);
    if (compoundIt == m_data.cend())
        return;
    setValue(compound, withField(compoundIt->type, compoundIt->value, *fieldIt));   // invalid: ignored
}

// A wrapped path property accepts only regExp. Other attributes on it are ignored.
void QtVariantPropertyManager::setAttribute(QtProperty *property, const QString &attribute, const QVariant &value)
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return;
    const Data data = *it;
    if (data.wrapped) {
        if (data.wrapped->propertyManager() == m_pathManager && attribute == regExpAttribute)
            m_pathManager->setRegExp(data.wrapped, value.toRegExp());
        return;
    }
    const int type = attributeType(data.type, attribute);
    QVariant converted = value;
    // An unknown attribute (type 0) or a value that cannot be converted is dropped.
    if (type == 0 || (converted.userType() != type && (!converted.canConvert(type) || !converted.convert(type))))
        return;
    auto *variant = static_cast<QtVariantProperty *>(property);

    // Keeps minimum at or below maximum. Raising minimum above maximum drags maximum up, and
    // lowering maximum below minimum drags minimum down. With range 0..10, setting minimum to 20
    // gives 20..20.
    if (data.type == QVariant::Int) {
        int minimum = data.attributes.value(minimumAttribute).toInt();
        int maximum = data.attributes.value(maximumAttribute).toInt();
        int step = data.attributes.value(singleStepAttribute).toInt();
        const int n = converted.toInt();
        if (attribute == singleStepAttribute) {
            // A negative step, or the step already set, is ignored.
            if (n < 0 || n == step)
                return;
            step = n;
        } else if (attribute == minimumAttribute) {
            if (n == minimum)
                return;
            minimum = n;
            maximum = qMax(minimum, maximum);
        } else {
            if (n == maximum)
                return;
            maximum = n;
            minimum = qMin(minimum, maximum);
        }
        // Compared with the record copied before the change, so only bounds that really moved are
        // announced.
        const bool minimumMoved = minimum != data.attributes.value(minimumAttribute).toInt();
        const bool maximumMoved = maximum != data.attributes.value(maximumAttribute).toInt();
        Data &stored = m_data[property];
        stored.attributes[minimumAttribute] = minimum;
        stored.attributes[maximumAttribute] = maximum;
        stored.attributes[singleStepAttribute] = step;
        if (attribute == singleStepAttribute) {
            emit attributeChanged(property, attribute, step);
            return;
        }
        if (minimumMoved)
            emit attributeChanged(property, minimumAttribute, minimum);
        // Each emit can reach code that removes the property, hence the contains checks between
        // the signals.
        if (maximumMoved && m_data.contains(property))
            emit attributeChanged(property, maximumAttribute, maximum);
        // The value follows the range.
        if (m_data.contains(property)) {
            const int current = m_data.value(property).value.toInt();
            // With a value of 5 and a new range of 20..20, the value is stored as 20 and its
            // signals follow.
            const int bounded = qBound(minimum, current, maximum);
            if (bounded != current) {
                storeValue(variant, bounded);
                // As in setValue: a field clamped here pushes the change up to its compound,
                // unless the compound is itself syncing its fields.
                if (!m_syncing && data.compound)
                    fieldChanged(variant);
            }
        }
        return;
    }

    if (data.type == QVariant::String) {
        // The same pattern stores and emits nothing.
        if (converted.toRegExp() == data.attributes.value(regExpAttribute).toRegExp())
            return;
        m_data[property].attributes[regExpAttribute] = converted;
        emit attributeChanged(property, attribute, converted);
        return;
    }

    // Setting names [Low, High] on an enumeration whose value is -1 stores index 0. Setting an
    // empty list stores -1.
    if (data.type == enumTypeId()) {
        const QStringList names = converted.toStringList();
        if (names == data.attributes.value(enumNamesAttribute).toStringList())
            return;
        m_data[property].attributes[enumNamesAttribute] = names;
        emit attributeChanged(property, attribute, names);
        if (!m_data.contains(property))
            return;
        // New names start from the first one (none: no value).
        const int reset = names.isEmpty() ? -1 : 0;
        // When the index already equals the reset value, only the names changed, so just
        // propertyChanged is sent to refresh the text.
        if (reset != data.value.toInt())
            storeValue(variant, reset);
        else
            emit propertyChanged(property);
    }
}

// Only groups have no value, and the tree browser leaves their rows uneditable. A property this
// manager does not know has type 0, which is not the group id, so it counts as having a value.
bool QtVariantPropertyManager::hasValue(const QtProperty *property) const
{
    return propertyType(property) != groupTypeId();
}

// Builds the text shown in the value column. A rect at (1, 2) of size 30 x 40 reads "[(1, 2), 30 x
// 40]". A wrapped property uses its wrapped property's text.
QString QtVariantPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return QString();
    if (it->wrapped)
        return it->wrapped->valueText();
    switch (it->type) {
    case QVariant::Int:
        return QString::number(it->value.toInt());
    case QVariant::Bool:
        return it->value.toBool() ? tr("True") : tr("False");
    case QVariant::String:
        return it->value.toString();
    case QVariant::Rect: {
        const QRect rect = it->value.toRect();
        return QStringLiteral("[(%1, %2), %3 x %4]").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QVariant::Color:
        return colorValueText(it->value.value<QColor>());
    case QVariant::Font:
        return fontValueText(it->value.value<QFont>());
    default:
        // An index outside the names list, such as -1, gives an empty string through
        // QStringList::value.
        if (it->type == enumTypeId())
            return it->attributes.value(enumNamesAttribute).toStringList().value(it->value.toInt());
        return QString();
    }
}

// Bool shows a drawn checkbox and Color a swatch. Every other type has no icon.
QIcon QtVariantPropertyManager::valueIcon(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return QIcon();
    if (it->type == QVariant::Bool)
        return checkIcon(it->value.toBool());
    if (it->type == QVariant::Color)
        return QIcon(colorSwatch(it->value.value<QColor>()));
    return QIcon();
}

QtProperty *QtVariantPropertyManager::createProperty()
{
    // Every property this manager creates is a QtVariantProperty, which makes the static casts
    // elsewhere hold.
    return new QtVariantProperty(this);
}

// Fills the Data record for the type addProperty chose. Int starts at 0 with the full int range
// and step 1. An enumeration starts at -1, meaning no name is chosen. A wrapped type gets a
// matching property, under the same name, in its own manager, and the map back to this property
// lets that manager's signals be relayed.
void QtVariantPropertyManager::initializeProperty(QtProperty *property)
{
    auto *variant = static_cast<QtVariantProperty *>(property);
    Data data;
    data.type = m_creatingType;
    switch (data.type) {
    case QVariant::Int:
        data.value = 0;
        data.attributes = {{minimumAttribute, INT_MIN}, {maximumAttribute, INT_MAX}, {singleStepAttribute, 1}};
        break;
    case QVariant::Bool:
        data.value = false;
        break;
    case QVariant::String:
        data.value = QString();
        data.attributes = {{regExpAttribute, QRegExp()}};
        break;
    case QVariant::Rect:
        data.value = QRect();
        break;
    case QVariant::Color:
        data.value = QColor();
        break;
    case QVariant::Font:
        data.value = QFont();
        break;
    default:
        if (data.type == enumTypeId()) {
            data.value = -1;
            data.attributes = {{enumNamesAttribute, QStringList()}};
        } else if (m_wrappedTypes.contains(data.type)) {
            data.wrapped = m_wrappedTypes.value(data.type).manager->addProperty(property->propertyName());
            m_wrappedToVariant.insert(data.wrapped, variant);
        }
        break;
    }
    // Inserted before createFields, because addField and the value sync there look up this
    // compound's record.
    m_data.insert(property, data);
    createFields(variant, data.type);
}

void QtVariantPropertyManager::createFields(QtVariantProperty *property, int type)
{
    if (type == QVariant::Rect) {
        addField(property, 0, QVariant::Int, tr("X"));
        addField(property, 1, QVariant::Int, tr("Y"));
        // Width and Height cannot go below 0, matching the rect normalization.
        m_data[addField(property, 2, QVariant::Int, tr("Width"))].attributes[minimumAttribute] = 0;
        m_data[addField(property, 3, QVariant::Int, tr("Height"))].attributes[minimumAttribute] = 0;
    } else if (type == QVariant::Color) {
        // Each colour part is bounded to 0..255.
        const QString names[] = {tr("Red"), tr("Green"), tr("Blue"), tr("Alpha")};
        for (int i = 0; i < 4; ++i) {
            Data &field = m_data[addField(property, i, QVariant::Int, names[i])];
            field.attributes[minimumAttribute] = 0;
            field.attributes[maximumAttribute] = 255;
        }
    } else if (type == QVariant::Font) {
        Data &family = m_data[addField(property, FamilyField, enumTypeId(), tr("Family"))];
        // Family is an enumeration over the installed font families, so its value is an index into
        // that list.
        family.attributes[enumNamesAttribute] = QFontDatabase().families();
        // Point Size starts with a minimum of 1.
        m_data[addField(property, PointSizeField, QVariant::Int, tr("Point Size"))].attributes[minimumAttribute] = 1;
        addField(property, BoldField, QVariant::Bool, tr("Bold"));
        addField(property, ItalicField, QVariant::Bool, tr("Italic"));
        addField(property, UnderlineField, QVariant::Bool, tr("Underline"));
        addField(property, StrikeOutField, QVariant::Bool, tr("Strikeout"));
        addField(property, KerningField, QVariant::Bool, tr("Kerning"));
    } else {
        return;
    }
    // Bring the parts in line with the initial value, without signals: no
    // one can be listening to a property that is being created.
    const QVariant value = m_data.value(property).value;
    for (QtVariantProperty *field : m_data.value(property).fields) {
        Data &fieldData = m_data[field];
        fieldData.value = fieldValue(type, value, fieldData);
    }
}

// Creates the field through addProperty, which re-enters initializeProperty with the field's type.
// It then links the two both ways: the field records its compound and index, and the compound
// lists the field and shows it as a sub-property.
QtVariantProperty *QtVariantPropertyManager::addField(QtVariantProperty *compound, int index, int type,
                                                      const QString &name)
{
    QtVariantProperty *field = addProperty(type, name);
    Data &data = m_data[field];
    data.compound = compound;
    data.field = index;
    m_data[compound].fields.append(field);
    compound->addSubProperty(field);
    return field;
}

void QtVariantPropertyManager::uninitializeProperty(QtProperty *property)
{
    // Taken out first, so code reached from the retire calls below no longer finds this property.
    const Data data = m_data.take(property);
    if (data.wrapped) {
        m_wrappedToVariant.remove(data.wrapped);
        // The wrapped counterpart is retired in its own manager.
        data.wrapped->propertyManager()->retireProperty(data.wrapped);
    }
    for (QtVariantProperty *field : data.fields) {
        if (m_data.contains(field)) {
            // Clearing compound first means the field's own removal skips the removeAll on a
            // compound record that is already gone.
            m_data[field].compound = nullptr;
            retireProperty(field);
        }
    }
    // A field removed on its own is dropped from its compound's list.
    if (data.compound && m_data.contains(data.compound))
        m_data[data.compound].fields.removeAll(static_cast<QtVariantProperty *>(property));
}

QtProperty *QtVariantPropertyManager::wrappedProperty(const QtProperty *property) const
{
    // The editor factory hands this property to the wrapped type's own factory.
    return m_data.value(property).wrapped;
}

// Makes propertyType supported. addProperty will then create a matching property in manager,
// valueType answers valueType, and the attribute lookups answer from attributeTypes. Registering
// the same id again replaces the entry.
void QtVariantPropertyManager::registerWrappedType(int propertyType, QtAbstractPropertyManager *manager,
                                                   int valueType, const QMap<QString, int> &attributeTypes)
{
    WrappedType wrapped;
    wrapped.manager = manager;
    wrapped.valueType = valueType;
    wrapped.attributeTypes = attributeTypes;
    m_wrappedTypes.insert(propertyType, wrapped);
}

// Relays a change made in the wrapped manager as a change of the variant property. valueChanged is
// skipped if a receiver of propertyChanged removed the property.
void QtVariantPropertyManager::wrappedValueChanged(QtProperty *wrapped, const QVariant &value)
{
    QtVariantProperty *property = m_wrappedToVariant.value(wrapped);
    if (!property)
        return;
    emit propertyChanged(property);
    if (m_data.contains(property))
        emit valueChanged(property, value);
}

void QtVariantPropertyManager::wrappedAttributeChanged(QtProperty *wrapped, const QString &attribute,
                                                       const QVariant &value)
{
    if (QtVariantProperty *property = m_wrappedToVariant.value(wrapped))
        emit attributeChanged(property, attribute, value);
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QString &val)
{
    // The path manager's string becomes a QVariant. Strings from wrapped properties this manager
    // does not map are dropped in wrappedValueChanged.
    wrappedValueChanged(property, QVariant(val));
}

void QtVariantPropertyManager::slotRegExpChanged(QtProperty *property, const QRegExp &regExp)
{
    wrappedAttributeChanged(property, regExpAttribute, QVariant(regExp));
}

// ---- QtVariantEditorFactory ----

QtVariantEditorFactory::QtVariantEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent)
    , m_pathEditFactory(new QtPathEditFactory(this))
{
    // Path properties get their editors from the path edit factory, which createEditor looks up by
    // type.
    m_typeToFactory.insert(QtPathPropertyManager::pathTypeId, m_pathEditFactory);
}

// Each editor is disconnected before deletion so that slotEditorDestroyed does not run for it
// while the factory is being torn down.
QtVariantEditorFactory::~QtVariantEditorFactory()
{
    const QList<QWidget *> editors = m_editors.m_editorToProperty.keys();
    for (QWidget *editor : editors) {
        disconnect(editor, nullptr, this, nullptr);
        delete editor;
    }
}

void QtVariantEditorFactory::connectPropertyManager(QtVariantPropertyManager *manager)
{
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &QtVariantEditorFactory::slotPropertyChanged);
    connect(manager, &QtVariantPropertyManager::attributeChanged, this,
            &QtVariantEditorFactory::slotAttributeChanged);
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtVariantEditorFactory::slotPropertyDestroyed);
    // Only path managers that are children of the variant manager are passed to the path edit
    // factory, which takes in the one the manager makes in its constructor.
    const QList<QtPathPropertyManager *> pathManagers = manager->findChildren<QtPathPropertyManager *>();
    for (QtPathPropertyManager *pathManager : pathManagers)
        m_pathEditFactory->addPropertyManager(pathManager);
}

void QtVariantEditorFactory::disconnectPropertyManager(QtVariantPropertyManager *manager)
{
    disconnect(manager, &QtVariantPropertyManager::valueChanged, this, &QtVariantEditorFactory::slotPropertyChanged);
    disconnect(manager, &QtVariantPropertyManager::attributeChanged, this,
               &QtVariantEditorFactory::slotAttributeChanged);
    disconnect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
               &QtVariantEditorFactory::slotPropertyDestroyed);
    const QList<QtPathPropertyManager *> pathManagers = manager->findChildren<QtPathPropertyManager *>();
    for (QtPathPropertyManager *pathManager : pathManagers)
        m_pathEditFactory->removePropertyManager(pathManager);
}

QWidget *QtVariantEditorFactory::createEditor(QtVariantPropertyManager *manager, QtProperty *property,
                                              QWidget *parent)
{
    const int type = manager->propertyType(property);
    // A type with its own factory creates its editor from the wrapped property. Such editors are
    // not recorded in m_editors here.
    if (QtAbstractEditorFactoryBase *factory = m_typeToFactory.value(type)) {
        QtProperty *wrapped = manager->wrappedProperty(property);
        return wrapped ? factory->createEditor(wrapped, parent) : nullptr;
    }

    const QVariant value = manager->value(property);
    QWidget *editor = nullptr;
    if (type == QVariant::Int) {
        auto *spinBox = new QSpinBox(parent);
        spinBox->setRange(manager->attributeValue(property, minimumAttribute).toInt(),
                          manager->attributeValue(property, maximumAttribute).toInt());
        spinBox->setSingleStep(manager->attributeValue(property, singleStepAttribute).toInt());
        spinBox->setValue(value.toInt());
        // Typed digits count once the user confirms (Enter, leaving the
        // editor); arrows step at once. A size that took every keystroke
        // would resize the element at the first digit, and the panel shows
        // a resized element again, which closes the editor mid-number.
        spinBox->setKeyboardTracking(false);
        connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, spinBox](int v) { writeFromEditor(spinBox, v); });
        editor = spinBox;
    } else if (type == QVariant::Bool) {
        auto *checkBox = new QCheckBox(parent);
        // showValue sets the check state and text with signals blocked, so building the editor
        // writes nothing back.
        showValue(checkBox, value);
        // The text follows the box as it toggles, and then the new state goes to the manager.
        connect(checkBox, &QCheckBox::toggled, this, [this, checkBox](bool on) {
            checkBox->setText(on ? QtVariantPropertyManager::tr("True") : QtVariantPropertyManager::tr("False"));
            writeFromEditor(checkBox, on);
        });
        editor = checkBox;
    } else if (type == QVariant::String) {
        auto *lineEdit = new QLineEdit(parent);
        const QRegExp regExp = manager->attributeValue(property, regExpAttribute).toRegExp();
        if (constrains(regExp))
            lineEdit->setValidator(new QRegExpValidator(regExp, lineEdit));
        lineEdit->setText(value.toString());
        // textEdited fires only when the user types, not on setText, so showValue's updates do not
        // feed back. Text in progress that the pattern does not fully match is rejected by
        // normalized and not stored.
        connect(lineEdit, &QLineEdit::textEdited, this,
                [this, lineEdit](const QString &text) { writeFromEditor(lineEdit, text); });
        editor = lineEdit;
    } else if (type == QtVariantPropertyManager::enumTypeId()) {
        auto *comboBox = new QComboBox(parent);
        comboBox->addItems(manager->attributeValue(property, enumNamesAttribute).toStringList());
        // An index of -1, meaning no name is chosen, leaves the combo with no current item.
        comboBox->setCurrentIndex(value.toInt());
        connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, comboBox](int index) { writeFromEditor(comboBox, index); });
        editor = comboBox;
    } else if (type == QVariant::Color) {
        auto *colorEdit = new QtColorEditWidget(parent);
        colorEdit->setValue(value.value<QColor>());
        connect(colorEdit, &QtColorEditWidget::valueChanged, this,
                [this, colorEdit](const QColor &color) { writeFromEditor(colorEdit, color); });
        editor = colorEdit;
    } else if (type == QVariant::Font) {
        auto *fontEdit = new QtFontEditWidget(parent);
        fontEdit->setValue(value.value<QFont>());
        connect(fontEdit, &QtFontEditWidget::valueChanged, this,
                [this, fontEdit](const QFont &font) { writeFromEditor(fontEdit, font); });
        editor = fontEdit;
    }
    if (editor) {
        // Records the editor under its property so the property and attribute slots can reach it.
        m_editors.initializeEditor(property, editor);
        connect(editor, &QObject::destroyed, this, &QtVariantEditorFactory::slotEditorDestroyed);
    }
    return editor;
}

// Finds the property the editor belongs to. An editor whose property was forgotten writes nothing.
// The manager's setValue then clamps or rejects, and its valueChanged returns through
// slotPropertyChanged to bring the editor in line.
void QtVariantEditorFactory::writeFromEditor(QWidget *editor, const QVariant &value)
{
    QtProperty *property = m_editors.m_editorToProperty.value(editor);
    if (!property)
        return;
    if (QtVariantPropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtVariantEditorFactory::showValue(QWidget *editor, const QVariant &value)
{
    // Blocking stops the widget's change signal from looping back into writeFromEditor. The
    // earlier block state is restored afterwards, not simply cleared.
    const bool blocked = editor->blockSignals(true);
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor)) {
        spinBox->setValue(value.toInt());
    } else if (auto *checkBox = qobject_cast<QCheckBox *>(editor)) {
        checkBox->setChecked(value.toBool());
        checkBox->setText(value.toBool() ? QtVariantPropertyManager::tr("True") : QtVariantPropertyManager::tr("False"));
    } else if (auto *comboBox = qobject_cast<QComboBox *>(editor)) {
        comboBox->setCurrentIndex(value.toInt());
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        // Replaced only when the text differs, so an edit that round-trips leaves the cursor where
        // the user is typing.
        if (lineEdit->text() != value.toString())
            lineEdit->setText(value.toString());
    } else if (auto *colorEdit = qobject_cast<QtColorEditWidget *>(editor)) {
        colorEdit->setValue(value.value<QColor>());
    } else if (auto *fontEdit = qobject_cast<QtFontEditWidget *>(editor)) {
        fontEdit->setValue(value.value<QFont>());
    }
    editor->blockSignals(blocked);
}

void QtVariantEditorFactory::slotPropertyChanged(QtProperty *property, const QVariant &value)
{
    // A copy, because a receiver may change the editor lists during the loop.
    const QList<QWidget *> editors = m_editors.m_createdEditors.value(property);
    for (QWidget *editor : editors)
        showValue(editor, value);
}

void QtVariantEditorFactory::slotAttributeChanged(QtProperty *property, const QString &attribute,
                                                  const QVariant &value)
{
    const QList<QWidget *> editors = m_editors.m_createdEditors.value(property);
    for (QWidget *editor : editors) {
        const bool blocked = editor->blockSignals(true);
        if (auto *spinBox = qobject_cast<QSpinBox *>(editor)) {
            if (attribute == minimumAttribute)
                spinBox->setMinimum(value.toInt());
            else if (attribute == maximumAttribute)
                spinBox->setMaximum(value.toInt());
            else if (attribute == singleStepAttribute)
                spinBox->setSingleStep(value.toInt());
        } else if (auto *comboBox = qobject_cast<QComboBox *>(editor)) {
            if (attribute == enumNamesAttribute) {
                // Refilling clears the selection, so the index is read back from the manager. A
                // later reset of the value reaches the combo through slotPropertyChanged.
                comboBox->clear();
                comboBox->addItems(value.toStringList());
                if (QtVariantPropertyManager *manager = propertyManager(property))
                    comboBox->setCurrentIndex(manager->value(property).toInt());
            }
        } else if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
            if (attribute == regExpAttribute) {
                // The old validator is deleted only after the new one is set.
                const QValidator *old = lineEdit->validator();
                const QRegExp regExp = value.toRegExp();
                lineEdit->setValidator(constrains(regExp) ? new QRegExpValidator(regExp, lineEdit) : nullptr);
                delete old;
            }
        }
        editor->blockSignals(blocked);
    }
}

void QtVariantEditorFactory::slotPropertyDestroyed(QtProperty *property)
{
    // Forgets the editors of a property being destroyed, so later writes from them find no
    // property.
    m_editors.forgetProperty(property);
}

void QtVariantEditorFactory::slotEditorDestroyed(QObject *object)
{
    m_editors.slotEditorDestroyed(object);
}
