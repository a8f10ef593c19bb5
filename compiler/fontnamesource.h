// Where the raw 'name' table of a font comes from, and which family the
// platform's font matching picks for a face name, as the user would get it
// when asking for that family. One backend asks Qt's font engine
// (fontnamesource_rawfont.cpp); tests use FakeFontNameSource
// (fontnamesource_fake.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class FontNameSource {
public:
    virtual ~FontNameSource() = default;
    // The table's bytes; empty when the font has none.
    virtual QByteArray nameTable(const QString &faceName) const = 0;
    // The family of the font picked for faceName: faceName as written when
    // a font has that name in any language, else the substitute's family.
    virtual QString familyUsed(const QString &faceName) const = 0;
};

std::unique_ptr<FontNameSource> createFontNameSource();
