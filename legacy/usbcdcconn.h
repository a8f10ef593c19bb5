// The older program's serial link: the shared link and its download engine
// under the older link profile (second product id, slow tick, fixed header
// check). What the older program decides itself: a file is firmware when its
// suffix is exactly "bin", and a port error ends a running transfer as a
// failure.
#pragma once

#include "device/usbcdcconn.h"

namespace legacy {

class usbCdcConn : public ::usbCdcConn
{
    Q_OBJECT
public:
    explicit usbCdcConn(QObject *parent = nullptr, QSerialPort *port = nullptr);

    // Sends path, as firmware when its suffix is "bin"; the owner runs the
    // tick timer. False when it did not start (see ::usbCdcConn::startDownload).
    bool startDownload(const QString &path);
    // From startDownload until the end is signalled.
    bool isTransferring() const { return isDownloadActive(); }
    // The last transfer ended with the display's confirmation of its end.
    bool lastTransferCompleted() const { return downloadSucceeded(); }
    // The last search needed the second product id: tick at its pace.
    bool slowTick() const { return searchedSecondId(); }
};

}
