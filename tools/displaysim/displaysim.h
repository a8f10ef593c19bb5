// A stand-in for the display on a pseudo-terminal, for trying the program and
// for end-to-end tests without hardware. It checks the line settings the
// program chose, validates every message it receives (with its own CRC and
// parser, independent of the program's frame code), answers with information
// frames, can send faulty ones on request and can be unplugged and plugged
// back in. Everything it sees and sends goes to a JSON-lines log.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

class QFile;
class QSocketNotifier;
class QTimer;

namespace displaysim {

// CRC-16/MODBUS, written here again on purpose.
quint16 crc16(const QByteArray &bytes);

// An information frame: 'i', 0, length 7, brightness, flash size, CRC high byte first.
QByteArray infoFrame(quint8 brightness, quint8 norSizeMB);

struct Message {
    char kind = 0;        // 'n', 'f', 'r' reset, 'm' model, 'b' boot, 'd' download packet, 'e' end header
    QByteArray bytes;
    qint64 atMs = 0;      // since the simulator started
    QString problem;      // empty when the message is valid
};

class Simulator : public QObject
{
    Q_OBJECT
public:
    enum class InfoFault {
        None,
        BadCrc,
        ShortLength,   // length byte 2: below any possible frame
        LongLength,    // length byte 200: beyond the program's buffer
        GarbageBefore, // noise (without 'i') in front of a good frame
        Split,         // a good frame in two writes, splitGapMs apart
    };

    // Download faults the display can play.
    enum class DownloadFault {
        None,
        WithholdAck,         // no 'C' after a 1 MiB group
        Repeat,              // 0x15 instead of the first 'C' owed (a group or the end)
        UnplugDuringPackets, // the cable is pulled after unplugAfterPackets packets
        UnplugAfterEnd,      // the cable is pulled when the end header comes
        NoFinalAck,          // no answer to the end header
    };

    struct Options {
        // Stable symlink to the current pty, replaced on replug; empty means a
        // private one in $XDG_RUNTIME_DIR (or the temporary folder).
        QString linkPath;
        quint8 brightness = 80;
        quint8 norSizeMB = 16;
        int infoIntervalMs = 1000; // periodic information frames after the first valid frame; 0 = none
        int clockToleranceSec = 5; // 'f' frame clock against ours
        int fastSensorCount = 22;  // fastSensorNames entries, so 'f' frames are 14 + 3 * 21 bytes
        int incompleteAfterMs = 500;
        // Every faultEvery-th periodic information frame is a faulty one,
        // taking the faults in turn; 0 = never.
        int faultEvery = 0;
        QVector<InfoFault> faults;
        int splitGapMs = 150;
        // Answer to the "model" command: the name, then zeros up to 32 bytes.
        QByteArray model = "VISTREL-SIM";
        // The older program (see legacyOptions()).
        bool legacy = false;
        // Downloads (displaysim_download.cpp).
        QString saveDownloadPath;   // each completed download's file is written here
        DownloadFault downloadFault = DownloadFault::None;  // played once, on the first chance
        int unplugAfterPackets = 2; // UnplugDuringPackets: pulled after this many packets
        int replugAfterMs = 1000;   // the unplugging faults plug back in after this long
        int modelDelayMs = 0;       // the model answer comes this late
        // Replaces the display's answer (acknowledgements and the faults above)
        // to a valid download packet ('d') or end header ('e'), given the
        // packets accepted so far; returns the bytes to send, empty for none.
        std::function<QByteArray(char kind, int packets)> downloadAnswer;
    };

    // One download as the display took it in.
    struct Download {
        bool firmware = false;
        quint32 totalLen = 0;
        quint16 totalCrc = 0;       // as the headers carried it
        quint16 fileCrc = 0;        // of the reassembled file (deciphered for firmware)
        bool ended = false;         // the end header came
        // The check field is right: the file's checksum, or 99 99 for the
        // older display, which computes none.
        bool crcOk = false;
    };
    // The older program's display: 'f' frames of 74 bytes without a
    // backlight-off time, download headers with 0x99 0x99 as their check.
    static Options legacyOptions();
    static Options legacyOptions(Options options);

    explicit Simulator(QObject *parent = nullptr);
    explicit Simulator(const Options &options, QObject *parent = nullptr);
    ~Simulator() override;

    // Creates the pty (and the symlink); the slave's settings start out wrong
    // (9600 baud, cooked, flow control) so the program has to set every one.
    // Nothing is sent while the line is still cooked (no program has it open):
    // the pty would echo it back.
    bool plug();
    // Closes the pty as a pulled cable would; the symlink disappears.
    void unplug();
    bool isPlugged() const { return master >= 0; }

    QString slavePath() const { return slave; }
    // The name a program should open: the symlink when there is one.
    QString portPath() const;

    void setLogFile(const QString &path);
    // Appends the summary to the log.
    void logSummary();
    void sendInfoFrame(InfoFault fault = InfoFault::None, int splitGapMs = 150);
    void sendRaw(const QByteArray &bytes);
    Options &options() { return opts; }

    const QVector<Message> &messages() const { return received; }
    int count(char kind) const;
    // Bytes of the last message of this kind; empty when none came.
    QByteArray lastBytes(char kind) const;
    QStringList violations() const { return problems; }
    bool passed() const { return problems.isEmpty(); }
    QJsonObject summary() const;
    qint64 elapsedMs() const { return clock.elapsed(); }

    // Downloads seen so far, the last one still running when not ended.
    const QVector<Download> &downloads() const { return downloadList; }
    // The last download's file as reassembled (length as its headers said).
    QByteArray lastDownloadData() const { return downloadData.left(int(currentTotalLen())); }
    // The firmware checksum key's cipher, written here again on purpose.
    static void decipherFirmware(QByteArray &data);

signals:
    void violation(const QString &what);

private:
    void onReadable();
    void parse();
    void checkLineSettings();
    void accept(char kind, int length, const QString &problem);
    void addViolation(const QString &what, const QByteArray &bytes = {});
    void write(const QByteArray &bytes, const QString &what);
    void log(const QJsonObject &entry);
    QString checkFastFrame(const QByteArray &frame) const;
    QString checkThemeFrame(const QByteArray &frame) const;
    QString checkCommand(const QByteArray &packet, const char *name) const;
    QString checkDownloadPacket(const QByteArray &packet);
    // Downloads and the device commands (displaysim_download.cpp).
    void onDownloadPacket(const QByteArray &packet);
    QString checkEndHeader(const QByteArray &header) const;
    void onEndHeader(const QByteArray &header);
    // Options::downloadAnswer in place of the display's own answer; false when unset.
    bool scriptedAnswer(char kind);
    void onModelCommand();
    void onResetCommand();
    void acknowledge(const char *what);
    bool playFault(DownloadFault fault);
    void pullCable();
    quint32 currentTotalLen() const;
    // The older display (displaysim_legacy.cpp).
    QString checkLegacyFastFrame(const QByteArray &frame) const;
    QString checkLegacyHeader(const QByteArray &header) const;

    Options opts;
    int master = -1;
    int slaveFd = -1;
    QString slave;
    QSocketNotifier *notifier = nullptr;
    QTimer *infoTimer;
    QTimer *incompleteTimer;
    QByteArray buffer;
    QElapsedTimer clock;
    QVector<Message> received;
    QStringList problems;
    QString lastSettingsProblem;
    bool settingsChecked = false;
    bool seenValidFrame = false;
    int nextPacketIndex = 0;
    QVector<Download> downloadList;
    QByteArray downloadData;
    bool faultPlayed = false;
    // Set once a pulled cable is decided and until it is out: what was already
    // read after the deciding message is never answered, as on a real cable.
    bool cableGoing = false;
    int infoCount = 0;
    QFile *logFile = nullptr;
};

}
