#include "legacy/usbcdcconn.h"

#include "legacy/linkprofile.h"

#include <QFileInfo>

namespace legacy {

usbCdcConn::usbCdcConn(QObject *parent)
    : ::usbCdcConn(parent)
{
    setProfile(linkProfile);
    // A lost port breaks the transfer: the display starts over with the next one.
    connect(this, &usbCdcConn::emitError, this, [this] { abortDownload(tr("download failed"), 3000); });
}

bool usbCdcConn::startDownload(const QString &path)
{
    const bool firmware = QFileInfo(path).suffix() == QLatin1String("bin");
    return ::usbCdcConn::startDownload(path, firmware ? download::Kind::Firmware : download::Kind::Theme);
}

}
