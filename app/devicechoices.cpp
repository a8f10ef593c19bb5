/*
 * Fills the network, GPU and disk choosers with the device names the sensors report, then selects
 * each chooser's saved default name.
 */
#include "app/devicechoices.h"

#include "sensors/fastsensors.h"
#include "sensors/settings.h"

#include <QComboBox>

void fillDeviceChoices(QComboBox *network, QComboBox *gpu, QComboBox *disk)
{
    QStringList networkNames, gpuNames, diskNames, audioNames;
    getDeviceNameLists(networkNames, gpuNames, diskNames, audioNames);
    network->addItems(networkNames);
    gpu->addItems(gpuNames);
    disk->addItems(diskNames);
    QString savedNetwork, savedGpu, savedDisk, savedAudio;
    loadDefaultDeviceNames(savedNetwork, savedGpu, savedDisk, savedAudio);
    // Selection follows the adding, since setCurrentText can only pick an entry the list already
    // holds.
    network->setCurrentText(savedNetwork);
    gpu->setCurrentText(savedGpu);
    disk->setCurrentText(savedDisk);
}
