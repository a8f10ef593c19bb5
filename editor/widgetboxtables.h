// The widget-kind tables of the editor: the rows of the widget box (type
// word, box icon, drag picture), the type word of each widget kind, and the
// names the display's own widget library gives to widget events. Each program
// fills them once at start with its own rows, before any window exists.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

extern QList<QStringList> widgetKindTable;
extern QMap<int, QString> typeWordMap;
extern QMap<QString, QString> eventMacroTable;

// Makes rows the widget box's rows and typeWordMap the kinds they name; the
// event names are the same for every program.
void setWidgetKindRows(const QList<QStringList> &rows);
