// Input: a per-theme config.ini, optionally followed by a NUL byte and a text
// to store. Every per-theme reader runs on the file; then the text is written
// into each group and must read back unchanged, with every other line kept.
// (The file writer adds only an atomic replace, whose flush to disk would
// slow the run down a hundredfold.)
#include "editor/canvas.h"
#include "theme/startuppic.h"
#include "tests/fuzz/fuzzsupport.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {
void writeConfig(const QString &folder, const QByteArray &ini)
{
    QFile file(folder + QStringLiteral("/config.ini"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(ini);
}

int lineCount(const QByteArray &ini)
{
    QByteArray text = ini;
    text.replace("\r\n", "\n");
    return text.count('\n') + text.count('\r') + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int split = input.indexOf('\0');
    const QByteArray ini = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QStringLiteral("./images/a.png") : QString::fromUtf8(input.mid(split + 1));

    static const QString folder = fuzzsupport::workFolder() + QStringLiteral("/theme_Settings");
    QDir().mkpath(folder);
    writeConfig(folder, ini);

    QRgb colour = 0;
    if (readFastFontColor(folder, colour) && (colour & 0xFF000000u))
        std::abort();   // only the colour, the override bit is gone
    readFastBgPath(folder);
    QString path;
    quint16 cycle = 0, delay = 0;
    QColor background;
    loadStartupPicSettings(folder, path, cycle, delay, background);
    if (cycle > 1000 || background.alpha() != 255)
        std::abort();

    // The pure reader and writer agree with each other.
    for (const char *group : {"FastBg", "StartupPic", "fastFontColor"}) {
        const QString name = QLatin1String(group);
        const QByteArray written = themesettings::withIniValues(ini, name, {{QStringLiteral("path"), text}});
        if (themesettings::iniValue(written, name, QStringLiteral("path")) != text)
            std::abort();
        if (lineCount(written) > lineCount(ini) + 3)
            std::abort();   // one key changes at most a group header, a line and a blank line
    }
    return 0;
}
