#include "legacy/deviceimage.h"
#include "base/savefile.h"

#include "compiler/imagedataarea.h"
#include "compiler/jpegcheck.h"
#include "compiler/jpegdecode.h"
#include "legacy/elementrecords.h"
#include "legacy/imagerecords.h"
#include "legacy/textlattice.h"
#include "theme/devicepixels.h"
#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QVector>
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

bool isPngPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("png");
}

// A background at the canvas size, tiled from the top left corner as the
// editor paints it behind the canvas.
QImage canvasTiled(const QImage &picture, QSize canvas)
{
    QImage tiled(canvas, QImage::Format_ARGB32);
    tiled.fill(Qt::transparent);
    QPainter painter(&tiled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(tiled.rect(), QBrush(picture));
    return tiled;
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

// True when a path repeats (exact text): the display is told that the JPEG
// frames are shared.
bool hasRepeats(QStringList paths)
{
    return paths.removeDuplicates() != 0;
}

// A record's picture or frame sequence, and which of its pictures it is.
struct sequenceUse
{
    int record = 0;
    bool secondary = false;   // a progress bar's foreground picture
    bool jpeg = false;
    QStringList paths;
    bool atCanvas = false;    // a background's pictures: stored at the canvas size
    QSize canvas;
    QString named;            // the path as the record holds it; empty: no picture
    bool shown = true;        // false for a progress bar drawn in colours
};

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
    // The stored frames of each kind, in data-area order, and their assets.
    QList<storedBlock> pixelBlocks, jpegBlocks;
    QList<imgAssetEntry> pixelFrames, jpegFrames;
    // Bytes of a sequence read but not yet stored.
    qint64 pending = 0;

    int nextOffset() const { return headerBytes + data.size(); }

    // path: the picture the bytes come from, named when they do not fit.
    bool fits(qint64 more, const QString &path = QString())
    {
        if (more >= 0 && headerBytes + data.size() + pending + more <= maxImageBytes)
            return true;
        error = path.isEmpty() ? LegacyDeviceImage::tr("The theme is too large for the display.")
                               : LegacyDeviceImage::tr("The picture %1 is too large for the display.").arg(path);
        return false;
    }

    bool append(const QString &name, const QByteArray &bytes, int width, int height)
    {
        if (!fits(bytes.size()))
            return false;
        imgAssetEntry asset;
        asset.name = name;
        asset.offsets << nextOffset();
        asset.widths << quint16(width);
        asset.heights << quint16(height);
        assets << asset;
        data += bytes;
        return true;
    }

    // A picture the theme shows that is missing, lies outside the theme
    // folder or does not decode refuses the build by name: left out, the
    // display would show less than the theme without a word. True (the
    // record points at nothing) only for a picture not shown.
    bool cannotRead(const sequenceUse &use, const QStringList &paths, const QString &path)
    {
        if (paths.size() > 1)
            error = LegacyDeviceImage::tr("The picture %1 of a sequence cannot be read.").arg(path);
        else if (use.shown)
            error = LegacyDeviceImage::tr("The picture %1 cannot be read.").arg(path);
        return error.isEmpty();
    }

    // One sequence of one kind (converted pictures or JPEG files), frame
    // after frame: a run of these files already stored whole is shared;
    // otherwise the whole sequence is stored again, even when some of its
    // frames are stored already, so that the display finds every frame
    // behind the first. first is left without an offset when the record
    // names no picture or one it does not show cannot be read. The
    // background's converted pictures are stored at the canvas size, any
    // other at its own.
    bool storeSequence(const sequenceUse &use, imgAssetEntry &first)
    {
        if (use.named.isEmpty())
            return true;
        const bool jpeg = use.jpeg;
        const QSize canvas = use.canvas;
        QList<storedBlock> &blocks = jpeg ? jpegBlocks : pixelBlocks;
        QList<imgAssetEntry> &frames = jpeg ? jpegFrames : pixelFrames;
        // A background's pictures at the canvas size are not the same
        // blocks as those pictures at their own size.
        const QString sizedAs = canvas.isValid()
                                    ? QStringLiteral("@%1x%2").arg(canvas.width()).arg(canvas.height())
                                    : QString();
        // A sequence whose frame 0 is missing has no frames: its frame 0 is
        // the picture that cannot be read.
        const QStringList paths = use.paths.isEmpty() ? QStringList{use.named} : use.paths;
        QStringList keys;
        for (const QString &path : paths) {
            if (readablePath(path).isEmpty())
                return cannotRead(use, paths, path);
            keys << storedKey(path) + sizedAs;
        }
        int at = findStoredRun(blocks, keys);
        if (at < 0) {
            QList<imgAssetEntry> entries;
            QList<QByteArray> bytes;
            pending = 0;
            for (const QString &path : paths) {
                imgAssetEntry entry;
                entry.name = path;
                QByteArray frame;
                const bool read = jpeg ? readJpeg(path, frame, entry) : readPicture(path, frame, entry, canvas);
                if (read && !jpeg && !entries.isEmpty()
                    && (entry.widths != entries.first().widths || entry.heights != entries.first().heights))
                    // The record gives the first frame's size for all of them.
                    error = LegacyDeviceImage::tr("The picture %1 differs in size from the first picture of its "
                                                  "sequence.").arg(path);
                if (!read || !error.isEmpty()) {
                    pending = 0;
                    return error.isEmpty() ? cannotRead(use, paths, path) : false;
                }
                entries << entry;
                bytes << frame;
                pending += frame.size();
            }
            pending = 0;
            at = blocks.size();
            for (int i = 0; i < entries.size(); ++i) {
                if (!fits(bytes.at(i).size(), paths.at(i)))
                    return false;
                storedBlock block;
                block.key = keys.at(i);
                blocks << block;
                entries[i].offsets << nextOffset();
                frames << entries.at(i);
                assets << entries.at(i);
                data += bytes.at(i);
            }
        }
        first = frames.at(at);
        return true;
    }

    bool readPicture(const QString &path, QByteArray &pixels, imgAssetEntry &entry, QSize canvas)
    {
        const QString absolute = readablePath(path);
        if (absolute.isEmpty())
            return false;
        // Refused by name before it is decoded: at most three bytes a pixel.
        const QSize declared = picturereader::claimedSize(absolute);
        if (declared.isValid() && !picturereader::isSizeAcceptable(declared)) {
            error = LegacyDeviceImage::tr("The picture %1 is too large for the display.").arg(path);
            return false;
        }
        const QSize stored = canvas.isValid() ? canvas : declared;
        if (stored.isValid() && !fits(3 * qint64(stored.width()) * stored.height(), path))
            return false;
        quint16 width = 0, height = 0;
        if (canvas.isValid()) {
            const QImage picture = picturereader::read(absolute);
            if (!picture.isNull()) {
                pixels = imageToDevicePixels(canvasTiled(picture, canvas), isPngPath(path));
                width = quint16(canvas.width());
                height = quint16(canvas.height());
            }
        } else {
            pixels = imageToDevicePixels(absolute, pictureConvertFlag, width, height);
        }
        entry.widths << width;
        entry.heights << height;
        return !pixels.isEmpty();
    }

    bool readJpeg(const QString &path, QByteArray &bytes, imgAssetEntry &entry)
    {
        const QString absolute = readablePath(path);
        QFile file(absolute);
        if (absolute.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        if (!fits(4 + file.size(), path))
            return false;
        QByteArray content = file.readAll();
        // The display decodes what it is given: a file that is no JPEG would
        // be sent as one.
        if (!content.startsWith("\xff\xd8")) {
            error = LegacyDeviceImage::tr("The picture %1 is not a JPEG file.").arg(path);
            return false;
        }
        // Nor does it decode every JPEG (CMYK, progressive, 12-bit, damaged):
        // it gets a baseline JPEG of the picture instead, the file untouched.
        const jpegForDisplay shown = jpegFrameForDisplay(content, absolute);
        if (shown.outcome == jpegForDisplay::TooLarge) {
            error = LegacyDeviceImage::tr("The picture %1 is too large for the display.").arg(path);
            return false;
        }
        if (shown.outcome == jpegForDisplay::Unreadable) {
            error = LegacyDeviceImage::tr("The picture %1 is not a JPEG the display can show, and it "
                                          "cannot be read to convert it.").arg(path);
            return false;
        }
        content = shown.bytes;
        if (!fits(4 + content.size(), path))
            return false;
        bytes = QByteArray(4, '\0');
        qToLittleEndian(quint32(content.size()), bytes.data());
        bytes += content;
        entry.size = content.size();
        return true;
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

// A widget's device id is its globalID's low byte plus one, kept in one
// byte: a low byte of 255 would reach the display as id 0.
bool checkDeviceIds(const QDomDocument &doc, QString *error)
{
    for (QDomElement child = doc.documentElement().firstChildElement(QStringLiteral("widget")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("widget"))) {
        const int type = child.attribute(QStringLiteral("type")).toInt();
        const int globalID = child.attribute(QStringLiteral("globalID")).toInt();
        if (type >= widgetkind::text && type <= widgetkind::arc && (globalID & 0xff) == 0xff)
            return refuse(error, LegacyDeviceImage::tr("The widget %1 has the number (globalID) %2, which gives no "
                                                       "device id the display accepts; renumber the widget.")
                                     .arg(child.attribute(QStringLiteral("objectName")), QString::number(globalID)));
    }
    return true;
}

bool frameLimit(const QStringList &frames, const QString &path, QString *error)
{
    if (frames.size() <= maxFrames)
        return true;
    return refuse(error, LegacyDeviceImage::tr("The picture sequence %1 has %2 frames; the display plays at most %3.")
                             .arg(path, QString::number(frames.size()), QString::number(maxFrames)));
}

// The pictures each record names, in record order: the background's, image's
// and startup's frame sequences (JPEG files by the path's suffix) and the
// progress bar's two single pictures.
bool sequencesOf(const QList<deviceRecord> &records, QList<sequenceUse> &uses, QString *error)
{
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        const int kind = record.value(0).toInt();
        int pathItem = -1;
        if (kind == 4 || kind == 20)
            pathItem = 6;
        else if (kind == 1 && record.value(6).toInt() == 0)
            pathItem = 8;
        if (pathItem >= 0) {
            const QString path = record.value(pathItem).toString();
            const QStringList frames = listImageFrames(path);
            if (!frameLimit(frames, path, error))
                return false;
            const bool jpeg = kind != 4 && isJpegPath(path);
            // The record gives the canvas size for the background: the bytes
            // behind it are the picture at that size.
            const bool atCanvas = kind == 1 && !jpeg;
            const QSize canvas = atCanvas ? QSize(record.value(4).toInt(), record.value(5).toInt()) : QSize();
            uses << sequenceUse{i, false, jpeg, frames, atCanvas, canvas, path};
        } else if (kind == 11) {
            // Drawn in colours, the bar shows neither picture: one that
            // cannot be read is left out, as it would not be seen.
            const bool shown = record.value(7).toInt() == 0;
            const QString background = record.value(11).toString();
            const QString foreground = record.value(12).toString();
            uses << sequenceUse{i, false, false, {background}, false, QSize(), background, shown};
            uses << sequenceUse{i, true, false, {foreground}, false, QSize(), foreground, shown};
        }
    }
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

    QList<sequenceUse> uses;
    if (!sequencesOf(records, uses, error))
        return false;
    QStringList jpegs;
    for (const sequenceUse &use : uses) {
        if (use.jpeg)
            jpegs << use.paths;
    }
    const quint8 duplicates = hasRepeats(jpegs) ? 1 : 0;

    imageAssembler out;
    auto failed = [&]() { return refuse(error, out.error); };
    // Converted pictures first, then the JPEG files; each record keeps where
    // its own pictures lie.
    QVector<recordPictures> pictures(records.size());
    for (const bool jpeg : {false, true}) {
        for (const sequenceUse &use : uses) {
            if (use.jpeg != jpeg)
                continue;
            recordPictures &own = pictures[use.record];
            // A canvas of no size has no room for its picture: it points at nothing.
            if (use.atCanvas && !picturereader::isSizeAcceptable(use.canvas))
                continue;
            if (!out.storeSequence(use, use.secondary ? own.secondary : own.primary))
                return failed();
        }
    }
    // The startup frames as stored (a re-encoded frame is not its file's
    // size); a frame not found under its own name counts its file.
    quint32 startupBytes = 0;
    for (const sequenceUse &use : uses) {
        if (!use.jpeg || records.at(use.record).value(0).toInt() != 20)
            continue;
        for (const QString &path : use.paths) {
            const imgAssetEntry *stored = findAsset(out.jpegFrames, path);
            startupBytes += quint32(stored ? stored->size : QFileInfo(readablePath(path)).size());
        }
    }
    for (const deviceRecord &record : records) {
        if (record.value(0).toInt() != 21)
            continue;
        const QByteArray mask = record.value(7).toByteArray();
        const int q = record.value(8).toInt();
        // A ring of no size has no mask to store: its record points at nothing.
        if (qint64(q) * q != mask.size() || mask.isEmpty())
            continue;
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
    for (int i = 0; i < records.size(); ++i)
        header += headerRecord(records.at(i), out.assets, duplicates, &pictures.at(i));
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

    if (!checkDeviceIds(doc, error))
        return false;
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
