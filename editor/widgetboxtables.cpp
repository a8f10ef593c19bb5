/*
 * Holds the editor's global widget-kind tables and fills them. setWidgetKindRows replaces the box
 * rows, rebuilds the kind-to-word map from the kinds those rows name, and resets the fixed
 * event-name table. It is meant to run before anything reads the tables.
 */
#include "editor/widgetboxtables.h"

#include "theme/widgetbase.h"
#include "theme/widgetkinds.h"

QList<QStringList> widgetKindTable;
QMap<int, QString> typeWordMap;
QMap<QString, QString> eventMacroTable;

void setWidgetKindRows(const QList<QStringList> &rows)
{
    widgetKindTable = rows;
    typeWordMap.clear();
    // Walks every kind from text to arc inclusive; a kind enters the map only when some row's
    // first entry is its type word, so a kind without a row has no word.
    for (int kind = widgetkind::text; kind <= widgetkind::arc; ++kind) {
        const QString word = typeWordOfKind(kind);
        for (const QStringList &row : rows) {
            if (!row.isEmpty() && row.first() == word)
                typeWordMap.insert(kind, word);
        }
    }
    // The same fixed table on every call, replacing any earlier content.
    eventMacroTable = {
        {QStringLiteral("pressed"), QStringLiteral("SIGNAL_CLICK_PRESSED")},
        {QStringLiteral("released"), QStringLiteral("SIGNAL_CLICK_RELEASED")},
        {QStringLiteral("valueChanged"), QStringLiteral("SIGNAL_VALUE_CHANGED")},
        {QStringLiteral("editingFinished"), QStringLiteral("SIGNAL_EIDTING_FINISHED")},
        {QStringLiteral("selfLockingPressed"), QStringLiteral("SIGNAL_CLICK_CHECK_PRESSED")},
        {QStringLiteral("selfLockingReleased"), QStringLiteral("SIGNAL_CLICK_CHECK_RELEASED")},
        {QStringLiteral("widgetActive"), QStringLiteral("SIGNAL_WIDGET_ACTIVE")},
        {QStringLiteral("doubleClick"), QStringLiteral("BUTTON_EVENT_DOUBLE_CLICK")},
        {QStringLiteral("repeat"), QStringLiteral("BUTTON_EVENT_REPEAT_TIMES")},
        {QStringLiteral("holdTime(ms)"), QStringLiteral("BUTTON_EVENT_HOLD_TIME_MS")},
        {QStringLiteral("longShoot"), QStringLiteral("BUTTON_EVENT_LONG_SHOOT")},
    };
}
