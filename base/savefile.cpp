/*
 * Commits a QSaveFile only after a flush without any recorded write error.
 */
#include "base/savefile.h"

#include <QSaveFile>

bool commitWhole(QSaveFile &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        // Cancelling first keeps commit from replacing the old file.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
