// The download engine's tick: a fixed schedule of one tick per period, for
// the 1 ms packet pace (and the older display's 180 ms). A plain timer is
// re-armed after each handler, so its period drifts by the handler's time and
// the event loop's delay; this one keeps to the schedule it was started on.
// A handler that comes late still makes one tick, not one per missed period:
// the engine sends one packet per tick and never bursts. The main windows,
// vistrel-send and vistrel-downloadbench drive the engine with it.
// One backend per platform: a timerfd where there is one, else a QTimer.
#pragma once

#include <QObject>

#include <memory>

class DownloadTick : public QObject
{
    Q_OBJECT
public:
    explicit DownloadTick(QObject *parent = nullptr);
    ~DownloadTick() override;

    // Starts (or restarts) the schedule: the first tick one period from now.
    void start(int periodMs);
    void stop();
    bool isActive() const { return active; }
    int interval() const { return periodMs; }

    // What each platform provides (downloadtick_<backend>.cpp): a schedule
    // that emits the owner's tick.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void start(int periodMs) = 0;
        virtual void stop() = 0;
    };

signals:
    void tick();

private:
    static std::unique_ptr<Backend> makeBackend(DownloadTick *owner);

    std::unique_ptr<Backend> backend;
    bool active = false;
    int periodMs = 0;
};
