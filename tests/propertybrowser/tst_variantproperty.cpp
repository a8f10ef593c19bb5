/*
 * Tests QtVariantPropertyManager as a table of property types: which types it supports, the value
 * type and attributes of each, how setValue converts, clamps or refuses input, and how values
 * become display text. Data-driven slots pair a _data table with one check that builds a fresh
 * manager for each row. The compound types rect, color and font are checked through their
 * sub-properties, where a change to a part emits valueChanged for the part before the whole, and a
 * change to the whole reaches only the parts that differ. The last case has a receiver clear the
 * manager during such a signal and checks that the detached properties stay readable.
 */
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/testmain.h"

#include <QFont>
#include <QSignalSpy>

// Lets QSignalSpy arguments be read back with value<QtProperty *>() in changedNames and the
// equal-value test.
Q_DECLARE_METATYPE(QtProperty *)

// A Q_ENUM type as the theme widgets carry them.
class EnumHolder : public QObject
{
    Q_OBJECT
public:
    // Star is the third enumerator, value 2, which the "enum from Q_ENUM" row expects as the
    // stored index.
    enum Shape { Round, Square, Star };
    Q_ENUM(Shape)
};

namespace {
// Searches only the direct sub-properties by display name and returns the first match, cast
// without a check to QtVariantProperty, or null when no part has that name.
QtVariantProperty *subProperty(QtProperty *compound, const QString &name)
{
    for (QtProperty *sub : compound->subProperties()) {
        if (sub->propertyName() == name)
            return static_cast<QtVariantProperty *>(sub);
    }
    return nullptr;
}

// The order in which valueChanged named its properties.
QStringList changedNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &call : spy)
        names << call.at(0).value<QtProperty *>()->propertyName();
    return names;
}
}


class TestVariantProperty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<QtProperty *>();
    }

    // Each row gives a type id, the value type it stores and its attribute names in the order
    // attributes() returns them.
    void typeTables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QStringList>("attributes");
        QTest::newRow("int") << int(QVariant::Int) << int(QVariant::Int)
                             << QStringList{"maximum", "minimum", "singleStep"};
        QTest::newRow("bool") << int(QVariant::Bool) << int(QVariant::Bool) << QStringList();
        QTest::newRow("string") << int(QVariant::String) << int(QVariant::String) << QStringList{"regExp"};
        // An enum stores an Int index into its enumNames.
        QTest::newRow("enum") << QtVariantPropertyManager::enumTypeId() << int(QVariant::Int)
                              << QStringList{"enumNames"};
        // A group stores nothing, so its value type is 0 and it has no attributes.
        QTest::newRow("group") << QtVariantPropertyManager::groupTypeId() << 0 << QStringList();
        QTest::newRow("rect") << int(QVariant::Rect) << int(QVariant::Rect) << QStringList();
        QTest::newRow("color") << int(QVariant::Color) << int(QVariant::Color) << QStringList();
        QTest::newRow("font") << int(QVariant::Font) << int(QVariant::Font) << QStringList();
        // The path type under id 1024 stores a value of its own type, with one regExp attribute.
        QTest::newRow("path") << 1024 << 1024 << QStringList{"regExp"};
    }

    // Checks the manager's per-type answers and then the same answers read from a property of that
    // type.
    void typeTables()
    {
        QFETCH(int, type);
        QFETCH(int, valueType);
        QFETCH(QStringList, attributes);
        QtVariantPropertyManager manager;
        QVERIFY(manager.isPropertyTypeSupported(type));
        QCOMPARE(manager.valueType(type), valueType);
        QCOMPARE(manager.attributes(type), attributes);
        QtVariantProperty *property = manager.addProperty(type, "p");
        QVERIFY(property);
        QCOMPARE(property->propertyType(), type);
        QCOMPARE(property->valueType(), valueType);
    }

    void ownTypeIdsLeavePathIdFree()
    {
        // The manager's own ids for enum and group differ from each other and from 1024, so a path
        // property's id cannot be taken for either.
        QVERIFY(QtVariantPropertyManager::enumTypeId() != 1024);
        QVERIFY(QtVariantPropertyManager::groupTypeId() != 1024);
        QVERIFY(QtVariantPropertyManager::enumTypeId() != QtVariantPropertyManager::groupTypeId());
        QtVariantPropertyManager manager;
        // Double is not supported, and addProperty returns null for it instead of a property.
        QVERIFY(!manager.isPropertyTypeSupported(QVariant::Double));
        QVERIFY(!manager.addProperty(QVariant::Double, "unsupported"));
    }

    // An empty attribute name means the row sets no attribute; otherwise the attribute is set
    // before the input so its limits apply.
    void valueRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QVariant>("attributeValue");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("expected");

        const int enumType = QtVariantPropertyManager::enumTypeId();
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("int") << int(QVariant::Int) << "" << QVariant() << QVariant(42) << QVariant(42);
        // Worked clamps: with maximum 10 an input of 42 becomes 10, and with minimum 5 an input of
        // 1 becomes 5.
        QTest::newRow("int above maximum") << int(QVariant::Int) << "maximum" << QVariant(10) << QVariant(42)
                                           << QVariant(10);
        QTest::newRow("int below minimum") << int(QVariant::Int) << "minimum" << QVariant(5) << QVariant(1)
                                           << QVariant(5);
        // The text "17" converts to the int 17, while a QRect or an invalid QVariant cannot
        // convert and leave the default 0.
        QTest::newRow("int from text") << int(QVariant::Int) << "" << QVariant() << QVariant("17") << QVariant(17);
        QTest::newRow("int refuses a rect") << int(QVariant::Int) << "" << QVariant() << QVariant(QRect(1, 2, 3, 4))
                                            << QVariant(0);
        QTest::newRow("int ignores invalid") << int(QVariant::Int) << "" << QVariant() << QVariant() << QVariant(0);
        QTest::newRow("bool") << int(QVariant::Bool) << "" << QVariant() << QVariant(true) << QVariant(true);
        QTest::newRow("string") << int(QVariant::String) << "" << QVariant() << QVariant("abc") << QVariant("abc");
        // The pattern "[0-9]+" refuses "abc", which leaves the default empty string, and accepts
        // "123".
        QTest::newRow("string against pattern") << int(QVariant::String) << "regExp" << QVariant(QRegExp("[0-9]+"))
                                                << QVariant("abc") << QVariant(QString());
        QTest::newRow("string matching pattern") << int(QVariant::String) << "regExp" << QVariant(QRegExp("[0-9]+"))
                                                 << QVariant("123") << QVariant("123");
        // An invalid pattern such as "(" filters nothing, so "x(" is stored.
        QTest::newRow("string invalid pattern accepts")
            << int(QVariant::String) << "regExp" << QVariant(QRegExp("(")) << QVariant("x(") << QVariant("x(");
        QTest::newRow("enum index") << enumType << "enumNames" << QVariant(abc) << QVariant(2) << QVariant(2);
        // With three names only 0 to 2 pass; 3 and -1 are refused and the value stays at 0, where
        // setting the names put it.
        QTest::newRow("enum past the end") << enumType << "enumNames" << QVariant(abc) << QVariant(3) << QVariant(0);
        QTest::newRow("enum negative") << enumType << "enumNames" << QVariant(abc) << QVariant(-1) << QVariant(0);
        // Without names the default -1 remains and even 0 is refused.
        QTest::newRow("enum without names") << enumType << "" << QVariant() << QVariant(0) << QVariant(-1);
        // A Q_ENUM value converts to its integer, so Star becomes index 2.
        QTest::newRow("enum from Q_ENUM") << enumType << "enumNames" << QVariant(abc)
                                          << QVariant::fromValue(EnumHolder::Star) << QVariant(2);
        QTest::newRow("rect") << int(QVariant::Rect) << "" << QVariant() << QVariant(QRect(1, 2, 30, 40))
                              << QVariant(QRect(1, 2, 30, 40));
        // A negative width and height clamp to 0 while x and y are kept, so (5, 6, -3, -4) becomes
        // (5, 6, 0, 0).
        QTest::newRow("rect negative size") << int(QVariant::Rect) << "" << QVariant()
                                            << QVariant(QRect(5, 6, -3, -4)) << QVariant(QRect(5, 6, 0, 0));
        QTest::newRow("color") << int(QVariant::Color) << "" << QVariant() << QVariant(QColor(1, 2, 3, 4))
                               << QVariant(QColor(1, 2, 3, 4));
        QFont bold("Sans", 12);
        bold.setBold(true);
        QTest::newRow("font") << int(QVariant::Font) << "" << QVariant() << QVariant(bold) << QVariant(bold);
        // A group ignores any input and its value stays invalid.
        QTest::newRow("group holds nothing") << QtVariantPropertyManager::groupTypeId() << "" << QVariant()
                                             << QVariant(5) << QVariant();
        QTest::newRow("path") << 1024 << "" << QVariant() << QVariant("/a/b.png") << QVariant("/a/b.png");
        // A path turns the number 42 into the text "42", and under the "*.png" wildcard the text
        // "b.jpg" is refused, leaving an empty string.
        QTest::newRow("path from a number") << 1024 << "" << QVariant() << QVariant(42) << QVariant("42");
        QTest::newRow("path against pattern")
            << 1024 << "regExp" << QVariant(QRegExp("*.png", Qt::CaseSensitive, QRegExp::Wildcard))
            << QVariant("b.jpg") << QVariant(QString());
    }

    // Each row runs on a new manager, so defaults and attributes start fresh, and setting the
    // attribute first lets its limits act on the input.
    void valueRules()
    {
        QFETCH(int, type);
        QFETCH(QString, attribute);
        QFETCH(QVariant, attributeValue);
        QFETCH(QVariant, input);
        QFETCH(QVariant, expected);
        QtVariantPropertyManager manager;
        QtVariantProperty *property = manager.addProperty(type, "p");
        QVERIFY(property);
        if (!attribute.isEmpty())
            property->setAttribute(attribute, attributeValue);
        property->setValue(input);
        QCOMPARE(property->value(), expected);
    }

    void equalValueEmitsNothing()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *property = manager.addProperty(QVariant::Int, "n");
        property->setValue(3);
        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        // Writing the value already held emits nothing; writing 4 emits once.
        property->setValue(3);
        QCOMPARE(changed.count(), 0);
        property->setValue(4);
        QCOMPARE(changed.count(), 1);
        // Argument 1 of valueChanged carries the new value.
        QCOMPARE(changed.at(0).at(1).value<QVariant>(), QVariant(4));
    }

    void intRangeMovesValue()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *property = manager.addProperty(QVariant::Int, "n");
        property->setValue(50);
        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        // Lowering the maximum to 10 clamps the value 50 down to 10 and counts as one value
        // change.
        property->setAttribute("maximum", 10);
        QCOMPARE(property->value(), QVariant(10));
        QCOMPARE(changed.count(), 1);
        property->setAttribute("minimum", 20);   // above the maximum: the maximum follows
        QCOMPARE(property->attributeValue("maximum"), QVariant(20));
        QCOMPARE(property->value(), QVariant(20));
        // The raised range moves the value from 10 up to 20, and the display text follows.
        QCOMPARE(property->valueText(), QString("20"));
    }

    void enumNamesResetValue()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *property = manager.addProperty(QtVariantPropertyManager::enumTypeId(), "e");
        // With no names the value is -1 and the display text is empty.
        QCOMPARE(property->value(), QVariant(-1));
        QCOMPARE(property->valueText(), QString());
        // Giving names resets the value to index 0, and the display text is the name at the
        // current index.
        property->setAttribute("enumNames", QStringList{"Left", "Center", "Right"});
        QCOMPARE(property->value(), QVariant(0));
        property->setValue(2);
        QCOMPARE(property->valueText(), QString("Right"));

        QSignalSpy attributeChanged(&manager, &QtVariantPropertyManager::attributeChanged);
        property->setAttribute("enumNames", QStringList{"Left", "Center", "Right"});
        QCOMPARE(attributeChanged.count(), 0);   // same names: nothing happens
        // A different list resets the index to 0, so the text becomes "X".
        property->setAttribute("enumNames", QStringList{"X", "Y"});
        QCOMPARE(property->value(), QVariant(0));
        QCOMPARE(property->valueText(), QString("X"));
        // An empty list brings back -1, and 0 is then refused as out of range.
        property->setAttribute("enumNames", QStringList());
        QCOMPARE(property->value(), QVariant(-1));
        QCOMPARE(property->valueText(), QString());
        property->setValue(0);
        QCOMPARE(property->value(), QVariant(-1));
    }

    // Each row pairs a value with the display text valueText should give for it.
    void valueTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << int(QVariant::Int) << QVariant(-7) << "-7";
        QTest::newRow("bool") << int(QVariant::Bool) << QVariant(true) << "True";
        QTest::newRow("string") << int(QVariant::String) << QVariant("yyyy-mm") << "yyyy-mm";
        QTest::newRow("rect") << int(QVariant::Rect) << QVariant(QRect(1, 2, 3, 4)) << "[(1, 2), 3 x 4]";
        // A color shows as "[red, green, blue] (alpha)".
        QTest::newRow("color") << int(QVariant::Color) << QVariant(QColor(10, 20, 30, 40)) << "[10, 20, 30] (40)";
        QFont oddFont(QStringLiteral("Odd %1 Sans"));
        oddFont.setPointSize(12);
        // A family name holding %1 must come out exactly as typed rather than being replaced while
        // the text is built; a font shows as "[family, point size]".
        QTest::newRow("font, family holding %1") << int(QVariant::Font) << QVariant(oddFont) << "[Odd %1 Sans, 12]";
        QTest::newRow("path") << 1024 << QVariant("./images/a.jpg") << "./images/a.jpg";
    }

    void valueTexts()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QtVariantPropertyManager manager;
        QtVariantProperty *property = manager.addProperty(type, "p");
        property->setValue(value);
        QCOMPARE(property->valueText(), text);
    }

    void rectParts()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *rect = manager.addProperty(QVariant::Rect, "Geometry");
        // A rect has four parts: X, Y, Width and Height.
        QCOMPARE(rect->subProperties().size(), 4);
        rect->setValue(QRect(10, 20, 100, 50));
        QCOMPARE(subProperty(rect, "X")->value(), QVariant(10));
        QCOMPARE(subProperty(rect, "Height")->value(), QVariant(50));

        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        subProperty(rect, "X")->setValue(15);
        // Writing a part emits for the part first and then for the rect it belongs to.
        QCOMPARE(changedNames(changed), (QStringList{"X", "Geometry"}));
        QCOMPARE(rect->value(), QVariant(QRect(15, 20, 100, 50)));

        changed.clear();
        subProperty(rect, "Width")->setValue(-5);   // a size part never goes negative
        QCOMPARE(rect->value(), QVariant(QRect(15, 20, 0, 50)));
        QCOMPARE(changedNames(changed), (QStringList{"Width", "Geometry"}));

        changed.clear();
        rect->setValue(QRect(15, 21, 0, 50));   // only the changed part follows
        // From (15, 20, 0, 50) to (15, 21, 0, 50) only Y differs, so no other part emits.
        QCOMPARE(changedNames(changed), (QStringList{"Y", "Geometry"}));
    }

    void colorParts()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *color = manager.addProperty(QVariant::Color, "Text Color");
        color->setValue(QColor(1, 2, 3));
        QtVariantProperty *alpha = subProperty(color, "Alpha");
        QVERIFY(alpha);
        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        alpha->setValue(300);   // parts are 0..255
        // 300 clamps to 255, the alpha QColor(1, 2, 3) already has, so the color is unchanged and
        // no signal is sent.
        QCOMPARE(color->value(), QVariant(QColor(1, 2, 3, 255)));
        QCOMPARE(changed.count(), 0);
        alpha->setValue(128);
        QCOMPARE(color->value(), QVariant(QColor(1, 2, 3, 128)));
        QCOMPARE(changedNames(changed), (QStringList{"Alpha", "Text Color"}));
    }

    void fontParts()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *font = manager.addProperty(QVariant::Font, "Font");
        QStringList names;
        for (QtProperty *sub : font->subProperties())
            names << sub->propertyName();
        // A font has seven parts, listed in this order.
        QCOMPARE(names, (QStringList{"Family", "Point Size", "Bold", "Italic", "Underline", "Strikeout", "Kerning"}));

        QFont start = QFont();
        start.setPointSize(11);
        font->setValue(start);
        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        subProperty(font, "Bold")->setValue(true);
        QVERIFY(font->value().value<QFont>().bold());
        QCOMPARE(changedNames(changed), (QStringList{"Bold", "Font"}));
        subProperty(font, "Point Size")->setValue(0);   // at least 1
        // A point size of 0 is raised to 1.
        QCOMPARE(font->value().value<QFont>().pointSize(), 1);

        QtVariantProperty *family = subProperty(font, "Family");
        // The Family part is an enum whose names list the families to choose from.
        const QStringList families = family->attributeValue("enumNames").toStringList();
        QVERIFY(!families.isEmpty());
        font->setValue(QFont("No Such Family", 9));   // shows the family it resolves to
        // The Family part shows the family QFontInfo resolves for the font, not the requested
        // name.
        QCOMPARE(family->valueText(), QFontInfo(QFont("No Such Family", 9)).family());
        // Choosing the last index writes that family name into the font.
        family->setValue(families.size() - 1);
        QCOMPARE(font->value().value<QFont>().family(), families.last());
    }

    // A receiver may clear the manager while a change is still on its way
    // out; the property must stay readable until the event loop runs.
    void clearInsideChangeKeepsPropertyAlive()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *rect = manager.addProperty(QVariant::Rect, "Geometry");
        QtVariantProperty *x = subProperty(rect, "X");
        int cleared = 0;
        // The receiver clears only on the rect's own signal, which comes after the X part's, so it
        // runs exactly once.
        connect(&manager, &QtVariantPropertyManager::valueChanged, this, [&](QtProperty *property) {
            if (property == rect) {
                manager.clear();
                ++cleared;
            }
        });
        x->setValue(3);
        QCOMPARE(cleared, 1);
        QVERIFY(manager.properties().isEmpty());
        QCOMPARE(x->valueText(), QString());   // detached, not yet released
        // The detached rect reads back an invalid value.
        QCOMPARE(rect->value(), QVariant());
        // Lets the event loop run the deferred release of the cleared properties before the test
        // returns.
        QCoreApplication::processEvents();
    }
};

// The .moc include after this line holds the meta-object code for the Q_OBJECT classes in this
// source file, EnumHolder's Q_ENUM data included.
VISTREL_TEST_MAIN(TestVariantProperty)
#include "tst_variantproperty.moc"
