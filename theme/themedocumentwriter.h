// The text form of theme documents. The DOM keeps attributes in hash order,
// which changes from run to run; theme files are written with the attributes
// in a fixed order instead, so that saving an unchanged theme gives the same
// bytes every time and backups can be compared line by line.
#pragma once

#include <QByteArray>

class QDomDocument;

// UTF-8 with an XML declaration, indented by 4 spaces, in the layout of the
// DOM's own output. Attributes come in the order objectName, parentName,
// type, globalID, sameTypeID, then any others by name.
QByteArray themeDocumentText(const QDomDocument &doc);
