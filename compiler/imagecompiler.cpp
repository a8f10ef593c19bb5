#include "compiler/imagecompiler.h"

#include "compiler/backgroundstartup.h"
#include "compiler/imagedataarea.h"
#include "compiler/jpegdecode.h"
#include "compiler/imagerecords.h"
#include "compiler/textlattice.h"
#include "theme/devicepixels.h"
#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"
#include "theme/zuimage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QVector>

namespace {
// Named, so the translation tools file these messages under "DeviceImage".
struct DeviceImage {
    Q_DECLARE_TR_FUNCTIONS(DeviceImage)
};

int kindOf(const deviceRecord &record)
{
    return record.isEmpty() ? 0 : record.at(0).toInt();
}

QString textAt(const deviceRecord &record, int index)
{
    return index < record.size() ? record.at(index).toString() : QString();
}

QFont fontAt(const deviceRecord &record, int index)
{
    return index < record.size() ? record.at(index).value<QFont>() : QFont();
}

// A frame sequence a record refers to, and where its placement goes.
struct sequenceUse
{
    int record = 0;
    bool secondary = false;   // a progress bar's foreground picture
    bool jpeg = false;
    QStringList paths;
    QString named;            // the path as the record holds it; empty: no picture
    bool shown = true;        // false for a progress bar drawn in colours
};

QList<sequenceUse> sequencesOf(const QList<deviceRecord> &records)
{
    QList<sequenceUse> uses;
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        switch (kindOf(record)) {
        case imgrecord::startup:
            uses << sequenceUse{i, false, hasJpegSuffix(textAt(record, 6)),
                                listImageFrames(textAt(record, 6)), textAt(record, 6)};
            break;
        case imgrecord::background:
            if (record.value(6).toInt() == 0)
                uses << sequenceUse{i, false, hasJpegSuffix(textAt(record, 8)),
                                    listImageFrames(textAt(record, 8)), textAt(record, 8)};
            break;
        case imgrecord::image:
            uses << sequenceUse{i, false, false, listImageFrames(textAt(record, 6)), textAt(record, 6)};
            break;
        case imgrecord::progressBar: {
            // Drawn in colours, the bar shows neither picture: one that
            // cannot be read is left out, as it would not be seen.
            const bool shown = record.value(7).toInt() == 0;
            uses << sequenceUse{i, false, false, QStringList{textAt(record, 11)}, textAt(record, 11), shown};
            uses << sequenceUse{i, true, false, QStringList{textAt(record, 12)}, textAt(record, 12), shown};
            break;
        }
        default:
            break;
        }
    }
    return uses;
}

// Last comparison of the duplicate removal over the JPEG paths in record
// order: that of the second path with the first.
quint8 duplicateFlagOf(const QList<sequenceUse> &uses)
{
    QStringList jpegKeys;
    for (const sequenceUse &use : uses) {
        if (use.jpeg) {
            for (const QString &path : use.paths)
                jpegKeys << storedKey(path);
        }
    }
    return jpegKeys.size() >= 2 && jpegKeys.at(1) == jpegKeys.at(0) ? 1 : 0;
}

assetPlacement placementOf(const QList<storedBlock> &blocks, int first, bool jpeg)
{
    assetPlacement placement;
    const storedBlock &block = blocks.at(first);
    placement.offset = block.offset;
    placement.isJpeg = jpeg;
    placement.jpegSize = block.jpegSize;
    if (!jpeg) {
        placement.widths << block.width;
        placement.heights << block.height;
    }
    return placement;
}

class compilation
{
public:
    compilation(const QList<deviceRecord> &records, const deviceImageOptions &options,
                const QList<recordOrigin> &origins)
        : records(records), options(options), origins(origins), assets(records.size())
    {
    }

    deviceImageBuild run();

private:
    static QString unreadableFrame(const QString &key)
    {
        return DeviceImage::tr("The picture %1 of a sequence cannot be read.").arg(key);
    }
    // A picture the theme shows that is missing or does not decode refuses
    // the build by name: left out, the display would show less than the
    // theme without a word. False either way; the record then points at
    // nothing when the picture is not shown.
    bool cannotRead(const sequenceUse &use, const QStringList &keys, const QString &key)
    {
        if (keys.size() > 1)
            return refuse(unreadableFrame(key));
        if (!use.shown)
            return false;
        // A path that leads out of the theme folder has no key: named as stored.
        return refuse(DeviceImage::tr("The picture %1 cannot be read.").arg(key.isEmpty() ? use.named : key));
    }
    bool refuse(const QString &message)
    {
        if (result.error.isEmpty())
            result.error = message;
        return false;
    }
    bool checkRecords();
    bool storeSequences(const QList<sequenceUse> &uses, bool jpeg);
    bool readJpegFrames(const sequenceUse &use, const QStringList &keys, QList<QByteArray> &frames);
    bool readPixelFrames(const sequenceUse &use, const QStringList &keys, QList<QByteArray> &frames,
                         QList<storedBlock> &sizes);
    bool storeRings();
    bool storeTexts();
    bool storeGlyphSets(int kind);
    bool appendLattice(const latticeGlyph &lattice, const QString &what);
    QByteArray header() const;

    const QList<deviceRecord> &records;
    const deviceImageOptions &options;
    const QList<recordOrigin> &origins;
    QVector<recordAssets> assets;
    imageDataArea area;
    QList<storedBlock> jpegBlocks;
    QList<storedBlock> pixelBlocks;
    deviceImageBuild result;
};

bool compilation::checkRecords()
{
    int elements = 0;
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        if (encodeImgRecord(record, recordAssets(), 0).isEmpty())
            continue;
        ++elements;
        // The device id is one byte: a globalID whose low byte is 255 would
        // reach the display as id 0.
        const uint id = record.value(1).toUInt();
        if (id <= 0xff)
            continue;
        if (i < origins.size())
            return refuse(DeviceImage::tr("The widget %1 has the number (globalID) %2, which gives no device id "
                                          "the display accepts; renumber the widget.")
                              .arg(origins.at(i).name, QString::number(origins.at(i).globalID)));
        return refuse(DeviceImage::tr("A widget's device id %1 does not fit the display's records; renumber "
                                      "the widget.").arg(id));
    }
    result.elementRecords = elements;
    if (elements > imgrecord::maxElementRecords)
        return refuse(DeviceImage::tr("The theme has %1 elements; the display takes at most %2.")
                          .arg(elements).arg(imgrecord::maxElementRecords));
    return true;
}

bool compilation::readJpegFrames(const sequenceUse &use, const QStringList &keys, QList<QByteArray> &frames)
{
    for (const QString &key : keys) {
        QFile file(key);
        if (key.isEmpty() || !QFileInfo(key).isFile())
            return cannotRead(use, keys, key);
        if (!area.fits(4 + file.size()))
            return refuse(DeviceImage::tr("The picture %1 is too large for the device image.").arg(key));
        if (!file.open(QIODevice::ReadOnly))
            return cannotRead(use, keys, key);
        QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            return cannotRead(use, keys, key);
        // Its header's size is checked before any tool or decoder sees it.
        const QSize declared = picturereader::claimedSize(key);
        if (declared.isValid() && !picturereader::isSizeAcceptable(declared))
            return refuse(DeviceImage::tr("The picture %1 is too large for the device image.").arg(key));
        if (!bytes.isEmpty() && isWholeJpeg(bytes) && options.optimiseJpegs) {
            const jpegOptimisation optimised = optimizeJpeg(key, bytes, options.toolTimeoutMs);
            if (optimised.outcome == jpegOptimisation::Failed) {
                result.warnings << optimised.message;
                qWarning().noquote() << optimised.message;
            }
            bytes = optimised.bytes;
        }
        // Named as a JPEG but another kind of picture or cut short, a JPEG
        // the tool could not make baseline (CMYK, lossless, no tool), or one
        // baseline by its markers that does not decode cleanly: the display
        // gets a baseline JPEG of what the theme shows instead.
        if (!bytes.isEmpty() && (!isWholeJpeg(bytes) || options.optimiseJpegs)) {
            const jpegForDisplay shown = jpegFrameForDisplay(bytes, key);
            if (shown.outcome == jpegForDisplay::TooLarge)
                return refuse(DeviceImage::tr("The picture %1 is too large for the device image.").arg(key));
            if (shown.outcome == jpegForDisplay::Unreadable)
                return refuse(DeviceImage::tr("The picture %1 is not a JPEG the display can show, and it "
                                              "cannot be read to convert it.").arg(key));
            bytes = shown.bytes;
            if (!area.fits(4 + bytes.size()))
                return refuse(DeviceImage::tr("The picture %1 is too large for the device image.").arg(key));
        }
        frames << bytes;
    }
    return true;
}

bool compilation::readPixelFrames(const sequenceUse &use, const QStringList &keys, QList<QByteArray> &frames,
                                  QList<storedBlock> &sizes)
{
    for (const QString &key : keys) {
        if (key.isEmpty() || !QFileInfo(key).isFile())
            return cannotRead(use, keys, key);
        // Refused rather than left out: the theme shows it, the display would not.
        const QSize declared = picturereader::claimedSize(key);
        if (declared.isValid()
            && (!picturereader::isSizeAcceptable(declared)
                || !area.fits(3 * qint64(declared.width()) * declared.height())))
            return refuse(DeviceImage::tr("The picture %1 is too large for the device image.").arg(key));
        storedBlock size;
        const QByteArray pixels = imageToDevicePixels(key, 16, size.width, size.height);
        if (pixels.isEmpty())
            return cannotRead(use, keys, key);
        // The display reads every frame at the size of the first.
        if (!sizes.isEmpty() && (size.width != sizes.first().width || size.height != sizes.first().height))
            return refuse(DeviceImage::tr("The picture %1 differs in size from the first picture of its "
                                          "sequence.").arg(key));
        frames << pixels;
        sizes << size;
    }
    return true;
}

// Frames of one kind, record by record: a sequence already stored whole is
// shared; any other is stored whole, even when some of its frames are stored
// already, so that the display finds every sequence frame after frame.
bool compilation::storeSequences(const QList<sequenceUse> &uses, bool jpeg)
{
    QList<storedBlock> &blocks = jpeg ? jpegBlocks : pixelBlocks;
    for (const sequenceUse &use : uses) {
        if (use.jpeg != jpeg)
            continue;
        if (use.paths.size() > 0xffff)
            return refuse(DeviceImage::tr("The picture sequence %1 has more frames than the display counts.")
                              .arg(use.paths.first()));
        // No picture at all: the record points at nothing.
        if (use.named.isEmpty())
            continue;
        // A sequence whose frame 0 is missing has no frames: its frame 0 is
        // the picture that cannot be read.
        QStringList keys;
        for (const QString &path : use.paths.isEmpty() ? QStringList{use.named} : use.paths)
            keys << storedKey(path);
        int first = findStoredRun(blocks, keys);
        if (first < 0) {
            QList<QByteArray> frames;
            QList<storedBlock> sizes;
            const bool complete = jpeg ? readJpegFrames(use, keys, frames) : readPixelFrames(use, keys, frames, sizes);
            if (!result.error.isEmpty())
                return false;
            if (!complete)
                continue;   // a picture not shown: the record points at nothing
            first = blocks.size();
            for (int i = 0; i < frames.size(); ++i) {
                storedBlock block = jpeg ? storedBlock() : sizes.at(i);
                block.key = keys.at(i);
                block.offset = area.nextOffset();
                QByteArray data = frames.at(i);
                if (jpeg) {
                    block.jpegSize = quint32(data.size());
                    const quint32 length = block.jpegSize;
                    data.prepend(char(length & 0xff));
                    data.prepend(char((length >> 8) & 0xff));
                    data.prepend(char((length >> 16) & 0xff));
                    data.prepend(char(length >> 24));
                }
                if (!area.append(data))
                    return refuse(DeviceImage::tr("The picture %1 does not fit in the device image beside the "
                                                  "pictures before it.").arg(keys.at(i)));
                blocks << block;
                if (jpeg && kindOf(records.at(use.record)) == imgrecord::startup)
                    result.startupJpegSize += quint32(data.size());
            }
        }
        recordAssets &target = assets[use.record];
        (use.secondary ? target.secondary : target.primary) = placementOf(blocks, first, jpeg);
    }
    return true;
}

bool compilation::storeRings()
{
    QHash<QString, assetPlacement> firstByName;
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        if (kindOf(record) != imgrecord::arc)
            continue;
        const uint q = record.value(8).toUInt();
        const QString name = QStringLiteral("arc_%1_%2").arg(q).arg(record.value(9).toUInt());
        if (q > 0xffff)
            return refuse(DeviceImage::tr("A ring is too large for the display."));
        // A ring without a diameter (an element of no size) has an empty mask
        // yet a side of 1: the display would read the next block as its mask.
        const QByteArray mask = record.value(7).toByteArray();
        if (qint64(mask.size()) < qint64(q) * q)
            continue;
        assetPlacement placement;
        placement.offset = area.nextOffset();
        placement.widths << quint16(q);
        placement.heights << quint16(q);
        if (!area.append(mask))
            return refuse(DeviceImage::tr("The rings are too large for the device image."));
        if (!firstByName.contains(name))
            firstByName.insert(name, placement);
        assets[i].primary = firstByName.value(name);
    }
    return true;
}

bool compilation::appendLattice(const latticeGlyph &lattice, const QString &what)
{
    if (lattice.width < 0 || lattice.height < 0 || lattice.width > 0xffff || lattice.height > 0xffff
        || qint64(lattice.width) * lattice.height != lattice.data.size())
        return refuse(DeviceImage::tr("%1 is too large to draw for the display.").arg(what));
    if (!area.append(lattice.data))
        return refuse(DeviceImage::tr("The texts are too large for the device image."));
    return true;
}

bool compilation::storeTexts()
{
    QHash<QString, assetPlacement> firstByName;
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        const QString text = textAt(record, 8);
        if (kindOf(record) != imgrecord::text || text.isEmpty())
            continue;
        const QFont font = fontAt(record, 6);
        const latticeGlyph lattice = renderTextLattice(font, text);
        assetPlacement placement;
        placement.offset = area.nextOffset();
        placement.widths << quint16(lattice.width);
        placement.heights << quint16(lattice.height);
        if (!appendLattice(lattice, DeviceImage::tr("The text \"%1\"").arg(text.left(40))))
            return false;
        const QString name = text + fontKey(font);
        if (!firstByName.contains(name))
            firstByName.insert(name, placement);
        assets[i].primary = firstByName.value(name);
    }
    return true;
}

// One set per font key, that of the first widget in record order; every
// widget of that key points at it.
bool compilation::storeGlyphSets(int kind)
{
    QHash<QString, assetPlacement> setByKey;
    for (int i = 0; i < records.size(); ++i) {
        const deviceRecord &record = records.at(i);
        if (kindOf(record) != kind)
            continue;
        const QFont font = fontAt(record, 7);
        const QString key = fontKey(font);
        if (!setByKey.contains(key)) {
            const glyphSet set = kind == imgrecord::number ? renderNumberSet(font) : renderDateTimeSet(font);
            assetPlacement placement;
            placement.offset = area.nextOffset();
            for (const latticeGlyph &glyph : set.glyphs) {
                if (!appendLattice(glyph, DeviceImage::tr("The font %1").arg(key)))
                    return false;
                placement.widths << quint16(glyph.width);
                placement.heights << quint16(glyph.height);
            }
            setByKey.insert(key, placement);
        }
        assets[i].primary = setByKey.value(key);
    }
    return true;
}

QByteArray compilation::header() const
{
    QByteArray bytes = imgHeadRecord(options.displayDir);
    qDebug() << "build dir:" << options.displayDir;
    for (int i = 0; i < records.size(); ++i) {
        deviceRecord record = records.at(i);
        const assetPlacement &picture = assets.at(i).primary;
        if (kindOf(record) == imgrecord::image && picture.offset != 0)
            record = zuImage::atStoredSize(record, QSize(picture.firstWidth(), picture.firstHeight()));
        bytes += encodeImgRecord(record, assets.at(i), result.duplicateFlag);
    }
    bytes.append(QByteArray(imgrecord::headerSize - bytes.size(), '\0'));
    return bytes;
}

deviceImageBuild compilation::run()
{
    if (!checkRecords())
        return result;
    const QList<sequenceUse> uses = sequencesOf(records);
    result.duplicateFlag = duplicateFlagOf(uses);
    if (!storeSequences(uses, true))
        return result;
    qDebug() << "process startup img,size:" << result.startupJpegSize;
    area.padAfterJpegs();
    if (!storeSequences(uses, false) || !storeRings() || !storeTexts()
        || !storeGlyphSets(imgrecord::number) || !storeGlyphSets(imgrecord::dateTime))
        return result;

    result.image = header() + area.bytes();
    patchTotalLength(result.image, quint32(result.image.size()));
    return result;
}
}

QList<deviceRecord> themeDeviceRecords(const QDomDocument &theme, const QString &themeFolder,
                                       QList<recordOrigin> *origins)
{
    QList<deviceRecord> records;
    QList<recordOrigin> from;
    const auto add = [&](const deviceRecord &record, const QDomElement &element) {
        records << record;
        from << recordOrigin{element.attribute(QStringLiteral("objectName")),
                             themexml::intValue(element.attribute(QStringLiteral("globalID")))};
    };
    const deviceRecord startup = buildStartupRecord(themeFolder);
    if (!startup.isEmpty())
        add(startup, QDomElement());
    for (QDomElement node = theme.documentElement().firstChildElement(); !node.isNull();
         node = node.nextSiblingElement()) {
        const int type = node.attribute(QStringLiteral("type")).toInt();
        if (node.tagName() == QLatin1String("widgetParent") && type == 1)
            add(buildBackgroundRecord(node), node);
        if (node.tagName() == QLatin1String("widget")) {
            const deviceRecord record = buildDeviceRecordByType(type, node);
            if (!record.isEmpty())
                add(record, node);
        }
    }
    if (origins)
        *origins = from;
    return records;
}

deviceImageBuild compileDeviceImage(const QList<deviceRecord> &records,
                                    const deviceImageOptions &options,
                                    const QList<recordOrigin> &origins)
{
    compilation build(records, options, origins);
    deviceImageBuild result = build.run();
    if (!result.ok())
        result.image.clear();
    return result;
}
