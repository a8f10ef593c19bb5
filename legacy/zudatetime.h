// The older build's date-and-time element: the font colour is stored opaque,
// both inside "font" and once more as a direct child, and the reader takes
// it from either place (the later one wins). The quick font colour of the
// theme folder is never read or reset.
#pragma once

#include "theme/zudatetime.h"

namespace legacy {

class zuDateTime : public ::zuDateTime
{
    Q_OBJECT
public:
    explicit zuDateTime(QWidget *parent = nullptr) : ::zuDateTime(parent) {}

    void writeXml(QDomDocument &doc, QDomElement &parent) override;
    void readXml(QDomNode element, bool newIds) override;
};
}
