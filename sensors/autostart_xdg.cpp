/*
 * Manages the session autostart entry. The entry's path, text and Exec value are all worked out
 * from the executable, so isEnabled and setEnabled recompute them each call and compare them with
 * what is on disk instead of keeping state. Exec values are quoted first and desktop-entry escaped
 * second, and rawValue reads the Exec line back exactly as written so it can be compared with
 * execValue.
 */
#include "sensors/autostart.h"
#include "base/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

QString configHome()
{
    // Relative values are invalid by the base directory rules and are ignored.
    const QString configured = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config in the home folder.
    return QDir::homePath() + QStringLiteral("/.config");
}

// Escapes a desktop entry string value.
QString escapeValue(const QString &text)
{
    // Only backslash and the three control characters are escaped; quotes pass through, because
    // execValue has already quoted the Exec argument before calling this.
    QString result;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': result += QLatin1String("\\\\"); break;
        case '\n': result += QLatin1String("\\n"); break;
        case '\r': result += QLatin1String("\\r"); break;
        case '\t': result += QLatin1String("\\t"); break;
        default: result += c;
        }
    }
    return result;
}

// Quotes one Exec argument; '%' would otherwise start a field code.
QString quoteArgument(const QString &argument)
{
    // Wraps the argument in double quotes and backslash-escapes the four characters that keep a
    // special meaning inside them; after escapeValue, the path /opt/a$b/run appears in the file as
    // "/opt/a\\$b/run".
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '"': case '`': case '$': case '\\':
            quoted += QLatin1Char('\\');
            quoted += c;
            break;
        case '%':
            quoted += QLatin1String("%%");
            break;
        default:
            quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

// The value of key in the [Desktop Entry] group, as written in the file.
QString rawValue(const QString &path, const QString &key, bool *found)
{
    *found = false;
    // A missing or unreadable file gives an empty value with *found left false, which isEnabled
    // treats as off.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Any line starting with '[' opens a group, and keys count only inside [Desktop Entry], so
        // an Exec key in another group is ignored.
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines with nothing before '='; the first matching key wins, so later
        // duplicates are never seen.
        if (equals > 0 && line.left(equals).trimmed() == key) {
            *found = true;
            return line.mid(equals + 1).trimmed();
        }
    }
    return QString();
}

} // namespace

namespace autostart {

QString entryPath(const QString &executable)
{
    // QFileInfo::baseName stops at the first dot, so "sensors" and "sensors.bin" both map to
    // sensors.desktop.
    return configHome() + QStringLiteral("/autostart/") + QFileInfo(executable).baseName()
           + QStringLiteral(".desktop");
}

QString execValue(const QString &executable)
{
    // absoluteFilePath makes a relative executable absolute, so Exec always holds a full path.
    return escapeValue(quoteArgument(QFileInfo(executable).absoluteFilePath()));
}

QString entryText(const QString &executable, const QString &folder)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Path=%3\n"
                          "Terminal=false\n")
        .arg(escapeValue(QFileInfo(executable).baseName()), execValue(executable),
             escapeValue(QDir(folder).absolutePath()));
}

bool isEnabled(const QString &executable)
{
    bool found = false;
    const QString exec = rawValue(entryPath(executable), QStringLiteral("Exec"), &found);
    // The comparison is with the raw text as written, so an entry for another copy of the program,
    // or one edited by hand into a different form, counts as off.
    return found && exec == execValue(executable);
}

bool setEnabled(bool enabled, const QString &executable, const QString &folder)
{
    const QString path = entryPath(executable);
    // An entry that does not exist already counts as removed.
    if (!enabled)
        return !QFileInfo::exists(path) || QFile::remove(path);

    const QByteArray text = entryText(executable, folder).toUtf8();
    QFile current(path);
    // An identical file is left untouched, so repeated calls do not rewrite it; a file that cannot
    // be opened falls through to writing.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text)
        return true;
    current.close();

    // Creates the autostart folder when needed; QSaveFile writes to a temporary file and replaces
    // the entry only when committed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return commitWhole(file);
}

} // namespace autostart
