// Fixtures of the older build's tests: older widgets placed on a canvas the
// way the older editor places them, and their elements written by the older
// writers.
#pragma once

#include "legacy/canvas.h"
#include "tests/theme/themefixtures.h"

#include <QDomDocument>

// A new element of Kind on canvas with the canvas's next numbers.
template <class Kind>
Kind *placeOlder(legacy::Canvas &canvas, QPoint pos = QPoint(20, 20))
{
    auto *widget = new Kind(&canvas);
    widget->globalID = canvas.allocSameTypeId(QStringLiteral("GLOBAL_ID"));
    widget->sameTypeID = canvas.allocSameTypeId(QString::fromLatin1(Kind::typeWord));
    widget->initNewWidget(widget->sameTypeID, pos);
    widget->installEventFilter(&canvas);
    return widget;
}

// The element widget writes, in a document of its own under root "ui".
template <class Kind>
QDomElement writtenElement(QDomDocument &doc, Kind *widget)
{
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    widget->writeXml(doc, root);
    return root.lastChildElement();
}
