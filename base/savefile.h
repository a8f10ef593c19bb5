// Atomic file writes: the new content replaces the file only when all of it
// reached the disk.
#pragma once

class QSaveFile;

// Commits file after checking that every buffered byte was written. A write
// that failed part way (a full disk, a size limit) would otherwise commit a
// cut-off file and report success. On failure the old file stays.
bool commitWhole(QSaveFile &file);
