// The font generator: turns a PC font and a text of characters into C source
// for the display's own firmware, one lattice per character (drawn by
// rasterizeChar at 1, 2, 4 or 8 bits per pixel) and a glyph table, with a
// header declaring the font's library record. Nothing in the program calls
// it; vistrel-fontgen (tools/fontgen) runs it for users.
//
// Every file and symbol name comes from fontIdentifier and holds only
// letters, digits and "_", so whatever a font's name table says, a name can
// neither break the C nor lead outside the output folder.
//
// The writers stream: each lattice goes out as it is made, so memory holds
// one lattice at a time whatever the size and the character set (a 300-point
// source file runs to gigabytes). A file is replaced whole or not at all.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class FontNameSource;
class QFont;
class QIODevice;

class FontMaker : public QObject
{
    Q_OBJECT
public:
    explicit FontMaker(QObject *parent = nullptr);
    ~FontMaker() override;

    // Tests replace where the fonts' name tables come from.
    void setFontNameSource(std::unique_ptr<FontNameSource> source);

    // English family, style suffix and point size: "Demo_Sans_Bold_Weight75_12".
    QString fontIdentifier(const QFont &font) const;
    static QString fontStyleSuffix(const QFont &font);

    // The family whose glyphs are drawn in place of font's when no font
    // answers to its family name; empty when one does.
    QString substituteFamily(const QFont &font) const;

    // The source file and the header, lattices embedded as byte arrays,
    // held whole in memory (the writers below stream the same bytes).
    // Empty for a depth other than 1, 2, 4 or 8.
    QStringList buildFontSources(const QString &chars, const QFont &font, quint8 depth) const;
    // The same with the lattices collected in data and the table holding their
    // offsets; successive calls continue from where the previous block ended.
    QStringList buildFontSourcesWithOffsets(const QString &chars, const QFont &font, quint8 depth,
                                            QByteArray &data) const;

    // Write NAME.c and NAME.h into outDir; emitNewFilePath follows each file
    // actually written, with its absolute path. Each file is replaced whole
    // or not at all. False when the depth is refused or a file could not
    // be written.
    bool writeFontSources(const QFont &font, const QString &chars, const QString &outDir, quint8 depth);
    // The data-block form; returns the block (storing it is the caller's
    // business), empty with *ok false on failure, when the next block starts
    // where this one would have.
    QByteArray writeFontSourcesWithData(const QFont &font, const QString &chars, const QString &outDir,
                                        quint8 depth, bool *ok = nullptr);
    // The same with the block written to data as the lattices are made (the
    // caller commits or discards it). False when the depth is refused, a
    // write fails or the block would outgrow the 32-bit offsets.
    bool writeFontSourcesWithData(const QFont &font, const QString &chars, const QString &outDir, quint8 depth,
                                  QIODevice &data);

    // The offset at which the next data block begins: 0 at program start,
    // then the blocks of successive calls lie one after the other.
    static quint32 fontDataOffset();

    // The code units of chars that get a table entry, in order, duplicates
    // kept. The table addresses a character by one 16-bit code, so a
    // character outside the basic plane (a surrogate pair) is left out whole,
    // as is a lone surrogate; each one left out is added to leftOut.
    static QString tableCharacters(const QString &chars, QStringList *leftOut = nullptr);

signals:
    void emitNewFilePath(const QString &path);

private:
    QStringList buildSources(const QString &chars, const QFont &font, quint8 depth, QByteArray *data) const;
    bool writeSource(QIODevice &source, QIODevice *data, QIODevice &pending, const QString &name,
                     const QString &chars, const QFont &font, quint8 depth) const;
    bool writeSources(const QFont &font, const QString &chars, const QString &outDir, quint8 depth,
                      QIODevice *data);

    std::unique_ptr<FontNameSource> names_;
};
