/*
 * Converts between the library's fixed-size records and sensorInfo entries. Text fields are read
 * bounded by their size and written as UTF-8 cut at a character boundary. acceptSensorReading
 * filters by blacklist and hardware class before addSensorReading appends. setSensorValue later
 * copies value and unit by triple, after a Fahrenheit conversion where one is asked for.
 */
#include "sensors/sensorreadings.h"

#include <cstring>

namespace {

QString fieldText(const char *field, size_t size)
{
    // qstrnlen stops at the first zero or at size, so a 32-byte unit field with no terminator
    // yields all 32 bytes.
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

// Reading codes a processor reports for its package and core figures; the
// other temperature, power and usage readings of a processor are noise.
bool isKeptProcessorCode(uint32_t code)
{
    // Any other code drops a processor temperature, power or usage reading.
    switch (code) {
    case 10: case 100: case 101: case 102: case 103: case 109: case 113:
        return true;
    default:
        return false;
    }
}

} // namespace

QString readingItemName(const sensorLibReading &record)
{
    return fieldText(record.itemName, sizeof record.itemName);
}

QString readingLabel(const sensorLibReading &record)
{
    return fieldText(record.label, sizeof record.label);
}

QString readingUnit(const sensorLibReading &record)
{
    return fieldText(record.unit, sizeof record.unit);
}

void setReadingText(char *field, int size, const QString &text)
{
    // Zeroing first leaves every byte after the copied text at zero, so at most size - 1 copied
    // bytes always end in a terminator.
    std::memset(field, 0, size_t(size));
    QByteArray bytes = text.toUtf8();
    // Example with size 32: 30 ASCII characters plus a two-byte character make 32 bytes; end
    // starts at 31 on the continuation byte, steps back to the lead byte at 30, and truncation
    // drops the whole character.
    if (bytes.size() > size - 1) {
        int end = size - 1;
        // Step back over continuation bytes so no character is cut in half.
        while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

sensorLibReading makeSystemReading(const QString &itemName, const QString &label, int sensorType,
                                   double value, const QString &unit)
{
    sensorLibReading record;
    std::memset(&record, 0, sizeof record);
    // The zeroed record keeps hardware class, reading code and spare at 0; only valid, value, type
    // and texts are set.
    record.valid = 1;
    record.value = value;
    record.sensorType = uint32_t(sensorType);
    setReadingText(record.itemName, sizeof record.itemName, itemName);
    setReadingText(record.label, sizeof record.label, label);
    setReadingText(record.unit, sizeof record.unit, unit);
    return record;
}

sensorInfo sensorInfoFromReading(const sensorLibReading &record)
{
    sensorInfo info;
    info.sensorName = readingItemName(record);
    info.hwType = int32_t(record.hardwareClass);
    info.readingName = readingLabel(record);
    info.readingId = int32_t(record.readingCode);
    info.sensorType = int32_t(record.sensorType);
    info.spare = int32_t(record.spare);
    info.value = record.value;
    info.unit = readingUnit(record);
    return info;
}

bool acceptSensorReading(const sensorLibReading &record)
{
    const QString item = readingItemName(record);
    const QString label = readingLabel(record);
    // The blacklist applies first, whatever the hardware class.
    for (const auto &pair : sensorBlacklist) {
        if (item.contains(pair.first) && label.contains(pair.second))
            return false;
    }

    const uint32_t type = record.sensorType;
    switch (record.hardwareClass) {
    case 11: // processor
        // For a processor, Other readings are dropped, and temperature, power and usage are kept
        // only for the listed codes. Every other category, such as frequency, passes.
        if (type == SensorOther)
            return false;
        if (type == SensorTemperature || type == SensorPower || type == SensorUsage)
            return isKeptProcessorCode(record.readingCode);
        return true;
    case 12: // mainboard: only its fans
        return type == SensorFan;
    case 15: // disk: only its temperatures
        return type == SensorTemperature;
    // Any other class, including 0 for the program's own readings, keeps every category.
    default:
        return true;
    }
}

bool addSensorReading(QList<sensorInfo> &list, const sensorLibReading &record)
{
    if (!acceptSensorReading(record))
        return false;
    list.append(sensorInfoFromReading(record));
    return true;
}

int setSensorValue(QList<sensorInfo> &list, const sensorLibReading &record)
{
    sensorInfo key;
    key.sensorName = readingItemName(record);
    key.readingName = readingLabel(record);
    key.sensorType = int32_t(record.sensorType);
    QString unit;
    bool unitRead = false;
    int updated = 0;
    // Every entry with the triple is updated, not just the first; the unit is decoded once and
    // only when something matches, and 0 is returned when nothing does.
    for (sensorInfo &entry : list) {
        if (!entry.sameReading(key))
            continue;
        if (!unitRead) {
            unit = readingUnit(record);
            unitRead = true;
        }
        entry.value = record.value;
        entry.unit = unit;
        ++updated;
    }
    return updated;
}

QString fahrenheitUnit(const QString &unit)
{
    static const QChar celsiusSign(0x2103);
    static const QChar fahrenheitSign(0x2109);
    static const QChar degreeSign(0x00B0);
    static const QChar ordinalSign(0x00BA); // often typed for a degree sign

    // Traces: "℃" becomes "℉" in the first branch; "°C" or "ºC" has letter 1 on "C" and gives "°F"
    // or "ºF"; "C" alone has letter 0, falls through and also becomes "F"; "K" and a lone "°"
    // become "F".
    QString result = unit;
    const int sign = result.indexOf(celsiusSign);
    if (sign >= 0) {
        result[sign] = fahrenheitSign;
        return result;
    }
    int letter = 0;
    while (letter < result.size()
           && (result.at(letter) == degreeSign || result.at(letter) == ordinalSign))
        ++letter;
    if (letter > 0 && letter < result.size() && result.at(letter) == QLatin1Char('C')) {
        result[letter] = QLatin1Char('F');
        return result;
    }
    if (result.isEmpty())
        return QStringLiteral("F");
    // Replace the first character, never just its first byte.
    const int width = result.at(0).isHighSurrogate() && result.size() > 1 ? 2 : 1;
    return result.replace(0, width, QLatin1Char('F'));
}

void convertToFahrenheit(sensorLibReading &record)
{
    // Example: 40 becomes 40 * 9 / 5 + 32 = 104; the new unit goes through setReadingText, so it
    // is cut to fit the 32-byte field.
    record.value = record.value * 9 / 5 + 32;
    setReadingText(record.unit, sizeof record.unit, fahrenheitUnit(readingUnit(record)));
}
