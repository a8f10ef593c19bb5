// The master volume of the default audio output, as a percentage for the
// "Sound Volume" reading. The main window creates one at start and keeps it
// for the whole run; tests hand it a fake source.
#pragma once

#include "sensors/soundvolume.h"

#include <QObject>

#include <memory>

class SystemVolume : public QObject {
    Q_OBJECT
public:
    // Without a source, the backend chosen at build time.
    explicit SystemVolume(std::unique_ptr<SoundVolumeSource> source = nullptr, QObject *parent = nullptr);
    ~SystemVolume() override;

    // Starts watching the sound server; 0 on success, otherwise the
    // backend's failure code (the volume then reads 0).
    int init();
    // 0 to 100; 0 when no output is known.
    int getVolume();
    // Stops watching; getVolume() reads 0 until init() runs again.
    void release();

private:
    std::unique_ptr<SoundVolumeSource> source;
    bool started = false;
};

// A volume scalar as a percentage: rounded to the nearest whole number,
// halves away from zero, held within 0 to 100.
int volumePercent(float scalar);
