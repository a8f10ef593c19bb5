// Stands in for the download engine until it is part of this build: the
// request is refused at once, which ends it for the editor like any refusal.
#include "app/mainwindow.h"

#include "device/usbcdcconn.h"

void MainWindow::slotDownload(QString path)
{
    Q_UNUSED(path);
    slotSetStatusBar(tr("Download is not available in this build."), 3000);
    emit link->emitUpdateEnd();
}
