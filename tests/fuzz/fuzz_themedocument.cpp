// Input: a deciphered theme document. It is read both as XML and as the
// enciphered theme file holding it, opened onto a canvas and turned into the
// compiler's device records. The two reads must agree, a refused document
// must build nothing, and nothing may crash, hang or leak.
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/fuzz/fuzzsupport.h"
#include "theme/themedocumentreader.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themesensorlist.h"
#include "theme/widgetbase.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <cstdlib>

namespace {
void buildRecords(const QDomDocument &doc)
{
    for (QDomElement element = doc.documentElement().firstChildElement(QStringLiteral("widget"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("widget"))) {
        switch (element.attribute(QStringLiteral("type")).toInt()) {
        case widgetkind::text: zuText::buildDeviceRecord(element); break;
        case widgetkind::progressBar: zuProgressBar::buildDeviceRecord(element); break;
        case widgetkind::image: zuImage::buildDeviceRecord(element); break;
        case widgetkind::number: zuNumber::buildDeviceRecord(element); break;
        case widgetkind::dateTime: zuDateTime::buildDeviceRecord(element); break;
        case widgetkind::arc: zuArc::buildDeviceRecord(element); break;
        default: break;
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::ensureApplication();
    const QByteArray xml(reinterpret_cast<const char *>(data), int(size));

    QDomDocument doc;
    const bool parsed = parseThemeDocument(xml, doc);
    if (!parsed && !doc.documentElement().isNull())
        std::abort();   // a refused document must leave nothing behind

    static const QString folder = fuzzsupport::workFolder() + QStringLiteral("/theme_Fuzz");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Fuzz.ui");
    // Written directly rather than through the atomic writer: its flush to
    // disk would cost more than everything else here.
    QByteArray enciphered = xml;
    cryptThemeData(enciphered);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(enciphered) != enciphered.size())
        std::abort();
    file.close();
    Canvas canvas(nullptr, true);
    const bool opened = openThemeDocument(&canvas, path);
    if (opened != parsed)
        std::abort();   // the file and the XML are one document
    if (!opened) {
        for (const QWidget *child : canvas.findChildren<QWidget *>()) {
            if (!child->objectName().isEmpty())
                std::abort();   // half a theme was built
        }
    }

    readThemeSensorList(xml);
    if (parsed)
        buildRecords(doc);
    return 0;
}
