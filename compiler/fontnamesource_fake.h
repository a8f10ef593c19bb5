// Test stand-in for the font name tables: a fixed table per face name, and a
// record of the faces asked for; a face not in families is installed.
#pragma once

#include "compiler/fontnamesource.h"

#include <QHash>
#include <QStringList>

class FakeFontNameSource : public FontNameSource {
public:
    QHash<QString, QByteArray> tables;
    QHash<QString, QString> families;   // face name -> family used
    mutable QStringList asked;
    QByteArray nameTable(const QString &faceName) const override
    {
        asked.append(faceName);
        return tables.value(faceName);
    }
    QString familyUsed(const QString &faceName) const override
    {
        return families.value(faceName, faceName);
    }
};
