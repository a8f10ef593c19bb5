// The choosers of the default network adapter, GPU and disk whose readings
// feed the fast sensors, as both programs' settings show them.
#pragma once

class QComboBox;

// Fills each chooser with its device names from the sensor readings and
// selects the saved name (a name no longer there leaves the first entry).
void fillDeviceChoices(QComboBox *network, QComboBox *gpu, QComboBox *disk);
