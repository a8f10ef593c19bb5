#include "theme/themedocumentreader.h"

#include "theme/themefile.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {
QString translated(const char *text)
{
    return QCoreApplication::translate("ThemeReader", text);
}

// Streaming pre-pass: QXmlStreamReader keeps no recursion per level, so it can
// measure nesting safely before QDomDocument sees the bytes. The DOM parser is
// more lenient in places (it takes duplicate attributes, for one), so a
// document this pass finds at fault is refused here: the DOM parse must never
// go on past the point where measuring stopped. Theme documents have no
// document type declaration; one could only serve entity expansion.
QString prePassRefusal(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > themereader::maxDepth)
                return translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file nests too deeply."));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            return translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file declares a document type, which theme files never do."));
        default:
            break;
        }
    }
    if (reader.hasError())
        return translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file is damaged (line %1, column %2: %3)."))
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString());
    return QString();
}

bool fail(QDomDocument &doc, QString *error, const QString &why)
{
    doc = QDomDocument();
    if (error)
        *error = why;
    return false;
}
}

bool parseThemeDocument(const QByteArray &xml, QDomDocument &doc, QString *error)
{
    if (xml.size() > themereader::maxDocumentBytes)
        return fail(doc, error, translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file is too large.")));
    const QString refusal = prePassRefusal(xml);
    if (!refusal.isEmpty())
        return fail(doc, error, refusal);
    QDomDocument parsed;
    QString message;
    int line = 0, column = 0;
    if (!parsed.setContent(xml, &message, &line, &column))
        return fail(doc, error,
                    translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file is damaged (line %1, column %2: %3)."))
                        .arg(line)
                        .arg(column)
                        .arg(message));
    doc = parsed;
    return true;
}

bool loadThemeDocument(const QString &path, QDomDocument &doc, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(doc, error, translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file does not exist.")));
    if (info.size() > themereader::maxDocumentBytes)
        return fail(doc, error, translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file is too large.")));
    QByteArray xml;
    if (!readThemeFile(path, xml))
        return fail(doc, error, translated(QT_TRANSLATE_NOOP("ThemeReader", "The theme file cannot be read.")));
    return parseThemeDocument(xml, doc, error);
}
