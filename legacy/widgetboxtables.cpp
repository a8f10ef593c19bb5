/*
 * Fills the widget-kind rows with six kinds, each a type word plus one resource picture given
 * twice. The older image resource is registered first, so the pictures can be found.
 */
#include "legacy/widgetboxtables.h"

#include "editor/widgetboxtables.h"

#include <QtGlobal>

namespace legacy {
void initWidgetBoxTables()
{
    initLegacyResources();
    auto row = [](const char *word, const char *picture) {
        const QString path = QStringLiteral("://images/") + QLatin1String(picture);
        return QStringList{QLatin1String(word), path, path};
    };
    setWidgetKindRows({
        row("StaticText", "widgets/plaintextedit.png"),
        row("Number", "widgets/lcdnumber.png"),
        row("Image", "mac/insertimage.png"),
        row("ProgressBar", "widgets/progress.png"),
        row("DateTime", "widgets/datetimeedit.png"),
        row("Arc", "DIY/circular.png"),
    });
}
}

// Outside the namespace: the resource initialiser's name is global.
static void initLegacyImages()
{
    Q_INIT_RESOURCE(legacy);
}

void legacy::initLegacyResources()
{
    // A function-local static is initialised only once, so the resource is registered on the first
    // call alone, however often the tables are filled.
    static const bool loaded = (initLegacyImages(), true);
    Q_UNUSED(loaded)
}
