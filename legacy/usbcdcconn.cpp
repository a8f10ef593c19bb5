#include "legacy/usbcdcconn.h"

#include "legacy/linkprofile.h"

#include <QFileInfo>

namespace legacy {

usbCdcConn::usbCdcConn(QObject *parent, QSerialPort *givenPort)
    : ::usbCdcConn(parent, givenPort)
{
    setProfile(linkProfile);
    // A lost port breaks the transfer: the display starts over with the next one.
    connect(this, &usbCdcConn::emitError, this, [this] { abortDownload(); });
}

bool usbCdcConn::startDownload(const QString &path)
{
    const bool firmware = QFileInfo(path).suffix() == QLatin1String("bin");
    return ::usbCdcConn::startDownload(path, firmware ? download::Kind::Firmware : download::Kind::Theme);
}

}
