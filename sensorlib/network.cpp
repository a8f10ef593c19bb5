// Network adapters: current upload and download rates in KB/s, from the
// byte counters of /sys/class/net/<name>/statistics between two snapshots.
// Items are named "Network: <interface>", the form the program lists as
// network adapters. Loopback carries no traffic worth showing. Adapters with
// hardware behind them come first: the program takes the first adapter as
// the default for its network fast sensors, and that should not be a bridge
// or a container's virtual link.
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

namespace sensorlib {
namespace {

constexpr int64_t loopbackType = 772; // ARPHRD_LOOPBACK

struct Counters {
    std::string tx, rx;
    RateCounter up, down;
};

class NetworkFamily : public Family {
public:
    explicit NetworkFamily(const std::string &root)
    {
        const std::string net = root + "/sys/class/net/";
        std::vector<std::string> names, virtualNames;
        for (const std::string &name : listFolder(net))
            (isDirectory(net + name + "/device") ? names : virtualNames).push_back(name);
        names.insert(names.end(), virtualNames.begin(), virtualNames.end());
        for (const std::string &name : names) {
            const std::string folder = net + name + "/";
            int64_t type = 0;
            if (name == "lo" || (readInteger(folder + "type", type) && type == loopbackType))
                continue;
            Counters counters;
            counters.tx = folder + "statistics/tx_bytes";
            counters.rx = folder + "statistics/rx_bytes";
            if (!isReadable(counters.tx) || !isReadable(counters.rx))
                continue;
            items.push_back(Item{"Network: " + name, ClassNetwork,
                                 {Reading{TypeOther, 0, "Current UP rate", "KB/s", 0.0},
                                  Reading{TypeOther, 0, "Current DL rate", "KB/s", 0.0}}});
            adapters.push_back(counters);
        }
    }

    void update(double now) override
    {
        for (size_t i = 0; i < items.size(); ++i) {
            Counters &c = adapters[i];
            int64_t tx = 0, rx = 0;
            // An interface that went away reads as idle.
            const bool haveTx = readInteger(c.tx, tx) && tx >= 0;
            const bool haveRx = readInteger(c.rx, rx) && rx >= 0;
            if (!haveTx)
                c.up.reset();
            if (!haveRx)
                c.down.reset();
            items[i].readings[0].value = haveTx ? c.up.sample(uint64_t(tx), now) / 1024.0 : 0.0;
            items[i].readings[1].value = haveRx ? c.down.sample(uint64_t(rx), now) / 1024.0 : 0.0;
        }
    }

private:
    std::vector<Counters> adapters;
};

} // namespace

std::unique_ptr<Family> makeNetworkFamily(const std::string &root)
{
    return std::make_unique<NetworkFamily>(root);
}

} // namespace sensorlib
