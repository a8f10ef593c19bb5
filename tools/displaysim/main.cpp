// vistrel-displaysim: plays the display on a pseudo-terminal so that vistrel
// can be tried and tested without hardware. See the README.
#include "tools/displaysim/displaysim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {
// Written only by requestStop and read by the 200 ms poll timer below. The volatile sig_atomic_t
// type is what a signal handler may write, so the actual quit happens on the event loop and not
// inside the handler.
volatile std::sig_atomic_t stopRequested = 0;

// Installed for SIGINT and SIGTERM. It does nothing but raise the flag, because only
// async-signal-safe work belongs in a handler and QCoreApplication::quit is not such work.
void requestStop(int)
{
    stopRequested = 1;
}

// Names are matched case-sensitively and appended in the order given, so "badcrc,,split" yields
// BadCrc then Split, with the empty item skipped. The first unknown name returns false, but any
// faults appended before it stay in the vector.
bool parseFaults(const QString &text, QVector<displaysim::Simulator::InfoFault> &faults)
{
    using F = displaysim::Simulator::InfoFault;
    const QHash<QString, F> names {{"badcrc", F::BadCrc}, {"short", F::ShortLength}, {"long", F::LongLength},
                                   {"garbage", F::GarbageBefore}, {"split", F::Split}};
    for (const QString &name : text.split(',', Qt::SkipEmptyParts)) {
        if (!names.contains(name))
            return false;
        faults.append(names.value(name));
    }
    return true;
}

// Options for downloads and the device commands.
struct DownloadOptions {
    QCommandLineOption save {"save-download", "Write each downloaded file here when its end header comes.", "file"};
    QCommandLineOption fault {"download-fault",
                             "Play one download fault, once: withhold-ack, repeat, unplug-packets, "
                             "unplug-end, no-final-ack.", "name"};
    QCommandLineOption unplugAfter {"unplug-after-packets", "unplug-packets: pull the cable after n packets.",
                                   "n", "2"};
    QCommandLineOption replugAfter {"replug-after", "The unplugging faults plug back in after this long.", "ms",
                                   "1000"};
    QCommandLineOption model {"model", "Answer to the model command.", "name", "VISTREL-SIM"};
    QCommandLineOption modelDelay {"model-delay", "Answer the model command this late.", "ms", "0"};

    // Must run before parser.process, so that the parser recognises these options and apply can
    // read them.
    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({save, fault, unplugAfter, replugAfter, model, modelDelay});
    }

    // Only an unknown --download-fault name is rejected. Without that option,
    // options.downloadFault keeps whatever it held. The other fields are always overwritten, with
    // their defaults when unset. toInt turns text that is not a number into 0.
    bool apply(const QCommandLineParser &parser, displaysim::Simulator::Options &options) const
    {
        using F = displaysim::Simulator::DownloadFault;
        const QHash<QString, F> names {{"withhold-ack", F::WithholdAck}, {"repeat", F::Repeat},
                                       {"unplug-packets", F::UnplugDuringPackets},
                                       {"unplug-end", F::UnplugAfterEnd}, {"no-final-ack", F::NoFinalAck}};
        if (parser.isSet(fault)) {
            if (!names.contains(parser.value(fault)))
                return false;
            options.downloadFault = names.value(parser.value(fault));
        }
        options.saveDownloadPath = parser.value(save);
        options.unplugAfterPackets = parser.value(unplugAfter).toInt();
        options.replugAfterMs = parser.value(replugAfter).toInt();
        // toLatin1 replaces characters outside Latin-1 with '?'.
        options.model = parser.value(model).toLatin1();
        options.modelDelayMs = parser.value(modelDelay).toInt();
        return true;
    }
};
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistrel-displaysim");

    // The default link is "$XDG_RUNTIME_DIR/vistrel-display". When that variable is unset or
    // empty, the temporary directory is used instead.
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QDir::tempPath();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays the display on a pseudo-terminal. Start vistrel with\n"
        "VISTREL_EXTRA_PORTS=<link> so that it finds it.");
    parser.addHelpOption();
    const QCommandLineOption link("link", "Symlink to the pty (replaced on replug).", "path",
                                  runtime + "/vistrel-display");
    const QCommandLineOption logOpt("log", "Write a JSON-lines log of everything seen and sent.", "file");
    const QCommandLineOption duration("duration", "Stop after this many seconds (0: until interrupted).",
                                      "seconds", "0");
    const QCommandLineOption brightness("brightness", "Brightness reported in information frames.", "1-100", "80");
    const QCommandLineOption nor("nor-size", "Flash size in MB reported in information frames.", "MB", "16");
    const QCommandLineOption interval("info-interval", "Milliseconds between information frames (0: none).",
                                      "ms", "1000");
    const QCommandLineOption faults("info-faults",
                                    "Faulty information frames to send in turn: badcrc, short, long, "
                                    "garbage, split (comma-separated).", "list");
    const QCommandLineOption faultEvery("fault-every", "Every n-th information frame is a faulty one.", "n", "3");
    const QCommandLineOption splitGap("split-gap", "Milliseconds between the halves of a split frame.", "ms", "150");
    const QCommandLineOption unplugEvery("unplug-every", "Pull the cable every this many seconds (0: never).",
                                         "seconds", "0");
    const QCommandLineOption unplugFor("unplug-for", "Seconds the cable stays out.", "seconds", "3");
    const QCommandLineOption legacy("legacy", "Play the older program's display (vistrel-legacy): 74-byte 'f' "
                                              "frames, download headers with 99 99 as their check.");
    parser.addOptions({link, logOpt, duration, brightness, nor, interval, faults, faultEvery, splitGap,
                       unplugEvery, unplugFor, legacy});
    const DownloadOptions downloadOptions;
    downloadOptions.addTo(parser);
    parser.process(app);

    displaysim::Simulator::Options options;
    // The legacy defaults are taken first and the shared fields below overwrite them. So --legacy
    // changes only what legacyOptions sets, not the link, brightness or intervals.
    if (parser.isSet(legacy))
        options = displaysim::Simulator::legacyOptions();
    options.linkPath = parser.value(link);
    // The quint8 cast keeps the low eight bits, so "300" becomes 44 and text that is not a number
    // becomes 0. The ranges in the help text are not checked here.
    options.brightness = quint8(parser.value(brightness).toUInt());
    options.norSizeMB = quint8(parser.value(nor).toUInt());
    options.infoIntervalMs = parser.value(interval).toInt();
    options.splitGapMs = parser.value(splitGap).toInt();
    // --fault-every is read only together with a fault list; otherwise options.faultEvery keeps
    // its Options default.
    if (parser.isSet(faults)) {
        if (!parseFaults(parser.value(faults), options.faults)) {
            std::fprintf(stderr, "unknown fault in --info-faults\n");
            return 2;
        }
        options.faultEvery = parser.value(faultEvery).toInt();
    }

    // apply runs after the legacy defaults are chosen, so its fields override them too. Bad fault
    // names exit with 2, like other bad arguments.
    if (!downloadOptions.apply(parser, options)) {
        std::fprintf(stderr, "unknown fault in --download-fault\n");
        return 2;
    }

    displaysim::Simulator sim(options);
    if (parser.isSet(logOpt))
        sim.setLogFile(parser.value(logOpt));
    QObject::connect(&sim, &displaysim::Simulator::violation, [](const QString &what) {
        std::fprintf(stderr, "violation: %s\n", qPrintable(what));
    });
    // Failing to plug exits with 2, before any timer or signal handler is set up.
    if (!sim.plug()) {
        std::fprintf(stderr, "cannot create the pseudo-terminal or %s\n", qPrintable(options.linkPath));
        return 2;
    }
    std::fprintf(stderr, "display on %s (%s)\n", qPrintable(sim.portPath()), qPrintable(sim.slavePath()));

    // A signal is noticed within about 200 ms, on the next poll.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    poll.start(200);

    // Zero or a negative value arms no timer, so the run lasts until a signal.
    const int seconds = parser.value(duration).toInt();
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);

    const int every = parser.value(unplugEvery).toInt();
    const int outFor = parser.value(unplugFor).toInt();
    QTimer unplugTimer;
    // The repeating timer keeps counting while the cable is out, so --unplug-every measures from
    // one pull to the next, not from the replug. The replug uses sim as its context object, so it
    // is dropped if sim is gone.
    if (every > 0) {
        QObject::connect(&unplugTimer, &QTimer::timeout, &sim, [&sim, outFor] {
            std::fprintf(stderr, "unplug\n");
            sim.unplug();
            QTimer::singleShot(outFor * 1000, &sim, [&sim] {
                std::fprintf(stderr, "plug\n");
                sim.plug();
            });
        });
        unplugTimer.start(every * 1000);
    }

    // Exit codes: 0 when the simulator reports it passed, 1 when it does not, and 2 for the setup
    // failures above. The final unplug happens before the summary is logged and printed as
    // indented JSON.
    app.exec();
    sim.unplug();
    sim.logSummary();
    QTextStream(stdout) << QJsonDocument(sim.summary()).toJson(QJsonDocument::Indented);
    return sim.passed() ? 0 : 1;
}
