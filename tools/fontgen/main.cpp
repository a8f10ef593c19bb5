// vistrel-fontgen: writes a lattice font as C source for the display's own
// firmware (NAME.c and NAME.h in OUTDIR), with the program's own generator.
//
//   vistrel-fontgen [options] FAMILY SIZE DEPTH CHARSET OUTDIR
//
// SIZE is in points, DEPTH 1, 2, 4 or 8 bits per pixel. CHARSET is one or
// more of ascii, gb2312, common, punctuation and @FILE (the characters of a
// UTF-8 file, white space left out), joined with "+".
#include "compiler/fontcharsets.h"
#include "compiler/fontmaker.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QSaveFile>
#include <QTextStream>

namespace {
// Appends one named set to chars; duplicates across sets are kept as they come. error is written
// without a null check, so callers must pass a valid pointer. A false return means an unreadable
// file or an unknown name.
bool addCharacters(const QString &set, QString &chars, QString *error)
{
    if (set == QLatin1String("ascii"))
        chars += printableAsciiChars();
    else if (set == QLatin1String("gb2312"))
        chars += gb2312HanziChars();
    else if (set == QLatin1String("common"))
        chars += commonHanziChars();
    else if (set == QLatin1String("punctuation"))
        chars += fullWidthPunctuation();
    else if (set.startsWith(QLatin1Char('@'))) {
        // mid(1) strips the '@', so "@chars.txt" opens chars.txt relative to the working
        // directory.
        QFile file(set.mid(1));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = set.mid(1) + QStringLiteral(": cannot read the file");
            return false;
        }
        // The text is walked by UTF-16 unit, so a character outside the Basic Multilingual Plane
        // arrives as two surrogate halves. Every unit for which isSpace is true is dropped,
        // including newlines.
        for (const QChar c : QString::fromUtf8(file.readAll())) {
            if (!c.isSpace())
                chars.append(c);
        }
    } else {
        *error = set + QStringLiteral(": unknown character set");
        return false;
    }
    return true;
}
}

int main(int argc, char *argv[])
{
    // The generator draws with the GUI module but never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QT_QPA_PLATFORM variable has to be set before this constructor, which picks the platform
    // plugin. A full QApplication is needed because the generator draws with the GUI module.
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a lattice font as C source for the display's firmware.\n"
        "CHARSET: ascii, gb2312, common, punctuation or @FILE, joined with \"+\"."));
    parser.addHelpOption();
    const QCommandLineOption bold(QStringLiteral("bold"), QStringLiteral("Bold weight."));
    const QCommandLineOption italic(QStringLiteral("italic"), QStringLiteral("Italic style."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Collect the lattices in FILE; the table holds offsets."),
                                  QStringLiteral("FILE"));
    parser.addOptions({bold, italic, data});
    parser.addPositionalArgument(QStringLiteral("FAMILY"), QStringLiteral("Font family."));
    parser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("Point size, 1 to 500."));
    parser.addPositionalArgument(QStringLiteral("DEPTH"), QStringLiteral("Bits per pixel: 1, 2, 4 or 8."));
    parser.addPositionalArgument(QStringLiteral("CHARSET"), QStringLiteral("Characters to include."));
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), QStringLiteral("Folder for NAME.c and NAME.h."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // Any count other than five prints the help text to stderr and exits with 2, the code used for
    // every bad argument.
    if (args.size() != 5) {
        err << parser.helpText();
        return 2;
    }
    bool sizeOk = false;
    bool depthOk = false;
    // The ok flags reject text such as "12pt", so only plain integers pass the range checks below.
    const int size = args.at(1).toInt(&sizeOk);
    const int depth = args.at(2).toInt(&depthOk);
    if (!sizeOk || size < 1 || size > 500) {
        err << args.at(1) << ": the size must be 1 to 500 points\n";
        return 2;
    }
    if (!depthOk || (depth != 1 && depth != 2 && depth != 4 && depth != 8)) {
        err << args.at(2) << ": the depth must be 1, 2, 4 or 8\n";
        return 2;
    }
    QString chars;
    QString error;
    // Empty parts are not skipped, so "ascii+" yields an empty set name and fails as an unknown
    // character set.
    for (const QString &set : args.at(3).split(QLatin1Char('+'))) {
        if (!addCharacters(set, chars, &error)) {
            err << error << '\n';
            return 2;
        }
    }
    const QString outDir = args.at(4);
    // mkpath also succeeds when the folder already exists. Failures to create or write files exit
    // with 1, as opposed to 2 for arguments.
    if (!QDir().mkpath(outDir)) {
        err << outDir << ": cannot create the folder\n";
        return 1;
    }

    QFont font(args.at(0));
    font.setPointSize(size);
    if (parser.isSet(bold))
        font.setWeight(QFont::Bold);
    if (parser.isSet(italic))
        font.setStyle(QFont::StyleItalic);

    FontMaker maker;
    // A non-empty result names the family actually used when none matches the request. This is
    // only a warning; generation goes on with the substitute.
    const QString substitute = maker.substituteFamily(font);
    if (!substitute.isEmpty())
        err << "warning: no font is named \"" << font.family() << "\"; using \"" << substitute << "\"\n";

    QStringList leftOut;
    // The return value is ignored; only leftOut is used, for warnings. The full chars string is
    // still passed to the writer. A character such as U+1F600 is reported by its first code point
    // in upper-case hex.
    FontMaker::tableCharacters(chars, &leftOut);
    for (const QString &c : leftOut)
        err << "warning: left out (no 16-bit code): U+" << QString::number(c.toUcs4().value(0), 16).toUpper()
            << '\n';

    QStringList written;
    // The paths are collected so they can be deleted if the data block cannot be committed.
    QObject::connect(&maker, &FontMaker::emitNewFilePath, [&out, &written](const QString &path) {
        out << path << '\n';
        written.append(path);
    });
    bool ok = false;
    if (parser.isSet(data)) {
        // The block goes to disk as it is made, and appears only with the
        // sources that hold its offsets.
        QSaveFile block(parser.value(data));
        if (!block.open(QIODevice::WriteOnly)) {
            err << parser.value(data) << ": cannot write the data block\n";
            return 1;
        }
        ok = maker.writeFontSourcesWithData(font, chars, outDir, quint8(depth), block);
        // On a failed commit, the sources already written are removed, so no source is left
        // referring to offsets in a block that does not exist.
        if (ok && !block.commit()) {
            for (const QString &path : written)
                QFile::remove(path);
            err << parser.value(data) << ": cannot write the data block\n";
            return 1;
        }
    } else {
        ok = maker.writeFontSources(font, chars, outDir, quint8(depth));
    }
    if (!ok) {
        err << outDir << ": cannot write the font sources\n";
        return 1;
    }
    return 0;
}
