#include "legacy/deviceimage.h"
#include "base/savefile.h"

#include "legacy/elementrecords.h"
#include "legacy/imagerecords.h"
#include "legacy/textlattice.h"
#include "theme/devicepixels.h"
#include "theme/picturesequence.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSaveFile>
#include <QtEndian>

namespace legacy {

quint32 startupJpegSize = 0;
quint8 jpegDuplicateFlag = 0;

namespace {
// The flag the editor windows hand to the picture converter; it has no effect.
constexpr quint8 pictureConvertFlag = 16;

// Named, so the translation tools file these messages under "LegacyDeviceImage".
struct LegacyDeviceImage {
    Q_DECLARE_TR_FUNCTIONS(LegacyDeviceImage)
};

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool isJpegPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Only files inside the current theme folder are ever read.
QString readablePath(const QString &path)
{
    const QString absolute = themeAssetPath(path);
    return QFileInfo(absolute).isFile() ? absolute : QString();
}

// Each path once, at its first place; true when anything was dropped.
bool dropRepeats(QStringList &paths)
{
    QStringList kept;
    for (const QString &path : paths) {
        if (!kept.contains(path))
            kept << path;
    }
    const bool dropped = kept.size() != paths.size();
    paths = kept;
    return dropped;
}

struct glyphEntry
{
    QString key;
    QString glyph;
    latticeGlyph lattice;
};

class imageAssembler
{
public:
    QByteArray data;
    assetTable assets;
    QString error;

    int nextOffset() const { return headerBytes + data.size(); }

    bool fits(qint64 more)
    {
        if (headerBytes + data.size() + more <= maxImageBytes)
            return true;
        error = LegacyDeviceImage::tr("The theme is too large for the display.");
        return false;
    }

    bool append(const QString &name, const QByteArray &bytes, int width, int height, int size = 0)
    {
        if (!fits(bytes.size()))
            return false;
        imgAssetEntry asset;
        asset.name = name;
        asset.offsets << nextOffset();
        if (width >= 0) {
            asset.widths << quint16(width);
            asset.heights << quint16(height);
        }
        asset.size = size;
        assets << asset;
        data += bytes;
        return true;
    }

    bool appendPicture(const QString &path)
    {
        const QString absolute = readablePath(path);
        if (absolute.isEmpty())
            return true;
        quint16 width = 0, height = 0;
        const QByteArray pixels = imageToDevicePixels(absolute, pictureConvertFlag, width, height);
        // A file that does not decode stores nothing; its records keep offset 0.
        return pixels.isEmpty() || append(path, pixels, width, height);
    }

    bool appendJpeg(const QString &path)
    {
        const QString absolute = readablePath(path);
        QFile file(absolute);
        if (absolute.isEmpty() || !file.open(QIODevice::ReadOnly))
            return true;
        if (!fits(4 + file.size()))
            return false;
        const QByteArray content = file.readAll();
        QByteArray bytes(4, '\0');
        qToLittleEndian(quint32(content.size()), bytes.data());
        return append(path, bytes + content, -1, -1, content.size());
    }

    bool appendLattice(const QString &name, const QString &text, const QFont &font)
    {
        bool ok = false;
        const latticeGlyph lattice = renderTextLattice(text, font, &ok);
        if (!ok) {
            error = LegacyDeviceImage::tr("The text \"%1\" is too large for the display.").arg(text.left(40));
            return false;
        }
        return append(name, lattice.data, lattice.width, lattice.height);
    }

    // One set: its lattices each once per font and glyph, then an asset per
    // record naming the set by font, pointing at the stored glyphs.
    bool appendGlyphSet(const QList<deviceRecord> &records, int kind, const QStringList &glyphs,
                        QList<glyphEntry> &entries)
    {
        for (const deviceRecord &record : records) {
            if (record.value(0).toInt() != kind)
                continue;
            const QFont font = record.value(7).value<QFont>();
            for (const QString &glyph : glyphs) {
                glyphEntry entry{fontKey(font), glyph, {}};
                bool known = false;
                for (const glyphEntry &e : entries)
                    known = known || (e.key == entry.key && e.glyph == glyph);
                if (known)
                    continue;
                bool ok = false;
                entry.lattice = renderTextLattice(glyph, font, &ok);
                if (!ok) {
                    error = LegacyDeviceImage::tr("A font of size %1 is too large for the display.")
                                .arg(font.pointSize());
                    return false;
                }
                entries << entry;
            }
        }
        return true;
    }

    bool storeGlyphs(const QList<glyphEntry> &entries, QList<QPair<glyphEntry, int>> &stored)
    {
        for (const glyphEntry &entry : entries) {
            if (!fits(entry.lattice.data.size()))
                return false;
            stored << qMakePair(entry, nextOffset());
            data += entry.lattice.data;
        }
        return true;
    }

    // In record order, each date-time and number record names its set.
    void addGlyphSetAssets(const QList<deviceRecord> &records,
                           const QList<QPair<glyphEntry, int>> &numberStored,
                           const QList<QPair<glyphEntry, int>> &dateTimeStored)
    {
        for (const deviceRecord &record : records) {
            const int kind = record.value(0).toInt();
            if (kind != 14 && kind != 18)
                continue;
            const bool isNumber = kind == 18;
            const QStringList glyphs = isNumber ? numberGlyphs() : dateTimeGlyphs();
            const auto &stored = isNumber ? numberStored : dateTimeStored;
            const QString word = isNumber ? QStringLiteral("Number") : QStringLiteral("DateTime");
            const QString key = fontKey(record.value(7).value<QFont>());
            imgAssetEntry asset;
            asset.name = key + word;
            for (const QString &glyph : glyphs) {
                for (const auto &s : stored) {
                    if (s.first.key == key && s.first.glyph == glyph) {
                        asset.offsets << s.second;
                        asset.widths << quint16(s.first.lattice.width);
                        asset.heights << quint16(s.first.lattice.height);
                        break;
                    }
                }
            }
            assets << asset;
        }
    }
};

bool appendFrames(const QString &path, bool byType, QStringList &pictures, QStringList &jpegs,
                  QString *error)
{
    const QStringList frames = listImageFrames(path);
    if (frames.size() > maxFrames)
        return refuse(error,
                      LegacyDeviceImage::tr("The picture sequence %1 has %2 frames; the display plays at most %3.")
                          .arg(path).arg(frames.size()).arg(maxFrames));
    if (byType && isJpegPath(path))
        jpegs << frames;
    else
        pictures << frames;
    return true;
}
}

QList<deviceRecord> collectDeviceRecords(const QDomDocument &doc, const QString &themeFolder)
{
    QList<deviceRecord> records;
    const deviceRecord startup = buildStartupRecord(themeFolder);
    if (!startup.isEmpty())
        records << startup;
    for (QDomElement child = doc.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const int type = child.attribute(QStringLiteral("type")).toInt();
        if (child.tagName() == QLatin1String("widgetParent") && type == widgetkind::canvas)
            records << buildBackgroundRecord(child);
        else if (child.tagName() == QLatin1String("widget") && type >= widgetkind::text && type <= widgetkind::arc)
            records << buildWidgetRecord(type, child);
    }
    return records;
}

bool assembleDeviceImage(const QList<deviceRecord> &records, QByteArray &image, QString *error)
{
    startupJpegSize = 0;
    jpegDuplicateFlag = 0;
    if (records.size() > maxRecords)
        return refuse(error, LegacyDeviceImage::tr("The theme has %1 elements; the display holds at most %2, "
                                                   "the startup animation included.")
                                 .arg(records.size()).arg(maxRecords));

    // Picture lists; the startup record comes first, so the JPEG list then
    // holds exactly its frames.
    QStringList pictures, jpegs;
    quint32 startupBytes = 0;
    for (const deviceRecord &record : records) {
        switch (record.value(0).toInt()) {
        case 4:
            if (!appendFrames(record.value(6).toString(), false, pictures, jpegs, error))
                return false;
            break;
        case 1:
            if (record.value(6).toInt() == 0
                && !appendFrames(record.value(8).toString(), true, pictures, jpegs, error))
                return false;
            break;
        case 11:
            pictures << record.value(11).toString() << record.value(12).toString();
            break;
        case 20:
            if (!appendFrames(record.value(6).toString(), true, pictures, jpegs, error))
                return false;
            for (const QString &path : jpegs)
                startupBytes += quint32(QFileInfo(readablePath(path)).size());
            break;
        default:
            break;
        }
    }
    dropRepeats(pictures);
    const quint8 duplicates = dropRepeats(jpegs) ? 1 : 0;

    imageAssembler out;
    auto failed = [&]() { return refuse(error, out.error); };
    for (const QString &path : pictures) {
        if (!out.appendPicture(path))
            return failed();
    }
    for (const QString &path : jpegs) {
        if (!out.appendJpeg(path))
            return failed();
    }
    for (const deviceRecord &record : records) {
        if (record.value(0).toInt() != 21)
            continue;
        const QByteArray mask = record.value(7).toByteArray();
        const int q = record.value(8).toInt();
        if (!out.append(QStringLiteral("arc_%1_%2").arg(q).arg(record.value(9).toInt()), mask, q, q))
            return failed();
    }
    for (const deviceRecord &record : records) {
        const QString text = record.value(8).toString();
        if (record.value(0).toInt() == 19 && !text.isEmpty()
            && !out.appendLattice(text + fontKey(record.value(6).value<QFont>()), text,
                                  record.value(6).value<QFont>()))
            return failed();
    }
    QList<glyphEntry> numberSet, dateTimeSet;
    QList<QPair<glyphEntry, int>> numberStored, dateTimeStored;
    if (!out.appendGlyphSet(records, 18, numberGlyphs(), numberSet)
        || !out.appendGlyphSet(records, 14, dateTimeGlyphs(), dateTimeSet)
        || !out.storeGlyphs(numberSet, numberStored) || !out.storeGlyphs(dateTimeSet, dateTimeStored))
        return failed();
    out.addGlyphSetAssets(records, numberStored, dateTimeStored);

    QByteArray header;
    for (const deviceRecord &record : records)
        header += headerRecord(record, out.assets, duplicates);
    header.append(headerBytes - header.size(), '\0');
    image = header + out.data;
    putTotalSize(image);
    startupJpegSize = startupBytes;
    jpegDuplicateFlag = duplicates;
    return true;
}

bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error)
{
    startupJpegSize = 0;
    jpegDuplicateFlag = 0;
    const QString target = QDir(outputFolder).filePath(QStringLiteral("img.dat"));
    // Whatever happens below, an image of an earlier build is never sent.
    QFile::remove(target);

    const QString themePath = QDir::cleanPath(QFileInfo(uiPath).absoluteFilePath());
    setCurrentThemeFile(themePath);
    QDomDocument doc;
    QString why;
    if (!loadThemeDocument(themePath, doc, &why))
        return refuse(error, why);

    QByteArray image;
    const QList<deviceRecord> records = collectDeviceRecords(doc, QFileInfo(themePath).path());
    if (!assembleDeviceImage(records, image, error))
        return false;

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !commitWhole(file)) {
        startupJpegSize = 0;
        jpegDuplicateFlag = 0;
        return refuse(error, LegacyDeviceImage::tr("%1 cannot be written: %2").arg(target, file.errorString()));
    }
    return true;
}
}
