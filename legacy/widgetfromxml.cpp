/*
 * Builds a theme widget of the given kind on parent and lets the new widget read its own element.
 * The kind selects the older text, number or date-time class, or the shared progress bar, image or
 * arc.
 */
#include "legacy/widgetfromxml.h"

#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"

#include <QDebug>

namespace legacy {
namespace {
template <class Kind>
QWidget *readWidget(QWidget *parent, const QDomNode &element, bool newIds)
{
    auto *widget = new Kind(parent);
    widget->readXml(element, newIds);
    return widget;
}
}

QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds)
{
    // The range check comes first, so a kind outside 2 to 7 returns null without any log line.
    if (type < widgetkind::text || type > widgetkind::arc)
        return nullptr;
    // When no canvas lies above parent, nothing is created and the refusal is logged with the
    // element's objectName.
    if (!parent || !themexml::canvasAbove(parent)) {
        qDebug() << "widget element without a canvas refused:"
                 << element.toElement().attribute(QStringLiteral("objectName"));
        return nullptr;
    }
    switch (type) {
    case widgetkind::text: return readWidget<legacy::zuText>(parent, element, newIds);
    case widgetkind::progressBar: return readWidget<::zuProgressBar>(parent, element, newIds);
    case widgetkind::image: return readWidget<::zuImage>(parent, element, newIds);
    case widgetkind::number: return readWidget<legacy::zuNumber>(parent, element, newIds);
    case widgetkind::dateTime: return readWidget<legacy::zuDateTime>(parent, element, newIds);
    case widgetkind::arc: return readWidget<::zuArc>(parent, element, newIds);
    default: return nullptr;
    }
}
}
