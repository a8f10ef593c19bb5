#include "compiler/deviceimagebuilder.h"

#include <QCoreApplication>

quint32 startupJpegSize = 0;
quint8 jpegDuplicateFlag = 0;

bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error)
{
    Q_UNUSED(uiPath)
    Q_UNUSED(outputFolder)
    if (error)
        *error = QCoreApplication::translate("DeviceImage", "The theme compiler is not available.");
    return false;
}
