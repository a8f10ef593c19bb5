// What a media conversion holds on disk, counted as du counts it: the blocks
// allocated to its files and folders, not their bytes. A tiny frame takes a
// whole block, and a folder of many names takes blocks of its own, so a
// budget of bytes would let many tiny frames pass it many times over.
#pragma once

#include <QByteArray>
#include <QString>

// The bytes allocated to path and, when it is a folder, to everything below
// it, the folders included. Links are counted themselves, never followed.
qint64 diskUsage(const QString &path);

// A conversion's disk use, kept while files go into one folder of its
// scratch, without walking that folder again for each file.
class DiskTally
{
public:
    // Starts from what scratch holds now; folder lies inside it.
    DiskTally(const QString &scratch, const QString &folder, qint64 budget);

    // True when a new file of bytes in the folder would keep the tally
    // within the budget: its last block counted whole, and room for the
    // folder to grow by a block.
    bool hasRoomFor(qint64 bytes) const;

    // Counts newFile, just written into the folder (none for a file moved
    // there from elsewhere in the scratch), and what the folder grew by.
    // False once the tally is past the budget.
    bool count(const QString &newFile = QString());

private:
    const QByteArray folderPath;
    const qint64 budget;
    const qint64 block;
    qint64 folderBytes;
    qint64 used;
};
