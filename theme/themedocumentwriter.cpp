/*
 * Turns a theme DOM into the UTF-8 text of a theme file by walking its nodes recursively.
 * themeDocumentText writes the declaration and the top-level nodes, writeNode dispatches by node
 * kind, and writeElement writes one element with its sorted attributes and then its children one
 * indent step deeper. Whitespace is added only around elements and comments, never next to text,
 * so an element's text content reads back unchanged.
 */
#include "theme/themedocumentwriter.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>

namespace {
constexpr int indentStep = 4;

// Maps the five fixed names to 0 through 4 and every other name to 5, so unknown attributes sort
// after them and, by the comparator in writeElement, among themselves by name.
int attributeRank(const QString &name)
{
    static const QStringList order = {QStringLiteral("objectName"), QStringLiteral("parentName"),
                                      QStringLiteral("type"), QStringLiteral("globalID"),
                                      QStringLiteral("sameTypeID")};
    const int rank = order.indexOf(name);
    return rank < 0 ? order.size() : rank;
}

// The DOM's escaping: markup characters always, line breaks and tabs in
// attribute values so that they survive attribute normalisation, and '>'
// only where it would close a CDATA end marker.
QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('>') && out.endsWith(QLatin1String("]]")))
            out += QLatin1String("&gt;");
        else if (attribute && c == QLatin1Char('\n'))
            out += QLatin1String("&#xa;");
        else if (attribute && c == QLatin1Char('\r'))
            out += QLatin1String("&#xd;");
        else if (attribute && c == QLatin1Char('\t'))
            out += QLatin1String("&#x9;");
        else
            out += c;
    }
    return out;
}

void writeNode(const QDomNode &node, int depth, QString &out);

void writeElement(const QDomElement &element, int depth, QString &out)
{
    const QString indent(depth * indentStep, QLatin1Char(' '));
    // A text sibling in front means mixed content, and indenting here would add spaces to that
    // text.
    if (!element.previousSibling().isText())
        out += indent;
    out += QLatin1Char('<') + element.tagName();

    const QDomNamedNodeMap map = element.attributes();
    QList<QDomAttr> attributes;
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr();
    std::sort(attributes.begin(), attributes.end(), [](const QDomAttr &a, const QDomAttr &b) {
        const int ra = attributeRank(a.name()), rb = attributeRank(b.name());
        return ra != rb ? ra < rb : a.name() < b.name();
    });
    for (const QDomAttr &attribute : qAsConst(attributes))
        out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"") + escaped(attribute.value(), true)
               + QLatin1Char('"');

    if (element.hasChildNodes()) {
        out += QLatin1Char('>');
        // An element whose first child is text stays on one line, e.g. <value>5</value>, with no
        // newline or closing indent.
        if (!element.firstChild().isText())
            out += QLatin1Char('\n');
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(child, depth + 1, out);
        if (!element.lastChild().isText())
            out += indent;
        out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
    } else {
        out += QLatin1String("/>");
    }
    if (!element.nextSibling().isText())
        out += QLatin1Char('\n');
}

void writeNode(const QDomNode &node, int depth, QString &out)
{
    // CDATA goes out verbatim inside its markers, unescaped; nodes of any kind not matched here
    // produce no output.
    if (node.isElement())
        writeElement(node.toElement(), depth, out);
    else if (node.isCDATASection())
        out += QLatin1String("<![CDATA[") + node.nodeValue() + QLatin1String("]]>");
    else if (node.isText())
        out += escaped(node.nodeValue(), false);
    else if (node.isComment())
        out += QString(depth * indentStep, QLatin1Char(' ')) + QLatin1String("<!--") + node.nodeValue()
               + QLatin1String("-->\n");
}
}

QByteArray themeDocumentText(const QDomDocument &doc)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    for (QDomNode node = doc.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isProcessingInstruction())   // the declaration above stands for it
            writeNode(node, 0, out);
    }
    // The text is built as a QString and encoded once at the end, matching the UTF-8 the
    // declaration names.
    return out.toUtf8();
}
