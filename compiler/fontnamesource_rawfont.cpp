#include "compiler/fontnamesource.h"

#include <QFont>
#include <QRawFont>

namespace {
// fontconfig always substitutes some font for an unknown family, so the name
// read is that of the font actually used, as on any platform's font mapper.
class RawFontNameSource : public FontNameSource {
public:
    QByteArray nameTable(const QString &faceName) const override
    {
        const QRawFont raw = QRawFont::fromFont(QFont(faceName));
        if (!raw.isValid())
            return QByteArray();
        return raw.fontTable("name");
    }
    // The engine keeps the name asked for when a font answers to it (a
    // localised family included) and names the substitute otherwise.
    QString familyUsed(const QString &faceName) const override
    {
        return QRawFont::fromFont(QFont(faceName)).familyName();
    }
};
}

std::unique_ptr<FontNameSource> createFontNameSource()
{
    return std::make_unique<RawFontNameSource>();
}
