#include "editor/widgetboxtables_current.h"

#include "editor/widgetboxtables.h"

void initWidgetBoxTables()
{
    static const bool filled = [] {
        // The arc is offered like every other kind: the program draws,
        // saves, compiles and downloads it, so a user should not have to
        // copy one from another theme to get one.
        auto row = [](const char *word, const char *picture) {
            const QString path = QStringLiteral("://images/tarmoEditer/") + QLatin1String(picture);
            return QStringList{QLatin1String(word), path, path};
        };
        setWidgetKindRows({
            row("StaticText", "plaintextedit.png"),
            row("Number", "lcdnumber.png"),
            row("Image", "insertimage.png"),
            row("ProgressBar", "progress.png"),
            row("DateTime", "datetimeedit.png"),
            row("Arc", "circular.png"),
        });
        return true;
    }();
    Q_UNUSED(filled)
}
