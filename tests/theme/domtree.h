// Theme documents compared as trees: Qt writes attributes in hash order, so
// byte comparison would fail on equal documents.
#pragma once

#include <QDomDocument>
#include <QStringList>

// Renders a node as indented lines, two spaces per depth level. A text node becomes its quoted
// value. An element becomes its tag, then its name=value attributes sorted, then its children one
// level deeper. Other node kinds give nothing. For example, <a y="2" x="1">hi</a> gives "a x=1
// y=2\n" followed by two spaces and "\"hi\"\n".
inline QString domTreeText(const QDomNode &node, int depth = 0)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    if (node.isText())
        return indent + QStringLiteral("\"") + node.nodeValue() + QStringLiteral("\"\n");
    if (!node.isElement())
        return QString();
    const QDomElement element = node.toElement();
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
    // Sorting removes the attribute order the writer happened to use, so equal attribute sets give
    // equal text.
    attributes.sort();
    QString text = indent + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))
                   + QLatin1Char('\n');
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        text += domTreeText(child, depth + 1);
    return text;
}

inline QString domTreeText(const QByteArray &xml)
{
    QDomDocument doc;
    // Bytes that do not parse give a fixed marker instead of a tree, so they never compare equal
    // to a parsed document.
    if (!doc.setContent(xml))
        return QStringLiteral("<does not parse>");
    return domTreeText(doc.documentElement());
}
