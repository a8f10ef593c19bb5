/*
 * Stands in for the display at the far end of a serial cable, using a pseudo-terminal: plug
 * creates the pty and a link to it, and each read drains the master into a buffer, checks the line
 * settings the program has set and splits the buffer into messages by their first byte. Each
 * complete message is checked, recorded through accept and, when valid, handed to its handler. The
 * first valid sensor frame starts periodic information frames, some of which can be spoiled on
 * purpose. Every problem becomes a violation that is stored, written as a JSON line and emitted,
 * and summary counts them.
 */
#include "tools/displaysim/displaysim.h"

#include <QAtomicInt>

#include <QCoreApplication>

#include <QDir>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSocketNotifier>
#include <QTime>
#include <QTimer>
#include <QVector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace displaysim {

namespace {
// Big-endian: bytes 01 2C give 300; at + 1 must be inside bytes.
quint16 be16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

// The last two bytes hold the big-endian CRC of all bytes before them.
bool crcOk(const QByteArray &frame)
{
    return frame.size() >= 3 && crc16(frame.left(frame.size() - 2)) == be16(frame, frame.size() - 2);
}

// Shows at most limit bytes; " ..." marks a longer input.
QString hex(const QByteArray &bytes, int limit = 256)
{
    QByteArray shown = bytes.left(limit).toHex(' ');
    if (bytes.size() > limit)
        shown += " ...";
    return QString::fromLatin1(shown);
}

// A 64-byte header followed by 4096 data bytes, 4160 in all.
constexpr int downloadPacketSize = 64 + 4096;
}

quint16 crc16(const QByteArray &bytes)
{
    // A byte at a time through a table: the display checks a whole 4 MiB
    // image before it answers the end header.
    static const QVector<quint16> table = [] {
        // Reflected CRC-16 table for polynomial 0xA001, built once on the first call.
        QVector<quint16> entries(256);
        for (int n = 0; n < 256; ++n) {
            quint16 crc = quint16(n);
            for (int i = 0; i < 8; ++i)
                crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
            entries[n] = crc;
        }
        return entries;
    }();
    // Starts at 0xFFFF with no final XOR, so an empty input gives 0xFFFF.
    quint16 crc = 0xFFFF;
    for (char c : bytes)
        crc = quint16((crc >> 8) ^ table[(crc ^ quint8(c)) & 0xff]);
    return crc;
}

QByteArray infoFrame(quint8 brightness, quint8 norSizeMB)
{
    QByteArray frame;
    // The length field, 0 then 7, counts the whole frame: five header bytes plus the two CRC bytes
    // appended below.
    frame.append('i').append(char(0)).append(char(7)).append(char(brightness)).append(char(norSizeMB));
    const quint16 crc = crc16(frame);
    frame.append(char(crc >> 8)).append(char(crc & 0xff));
    return frame;
}

Simulator::Simulator(QObject *parent)
    : Simulator(Options(), parent)
{
}

Simulator::Simulator(const Options &options, QObject *parent)
    : QObject(parent)
    , opts(options)
    , infoTimer(new QTimer(this))
    , incompleteTimer(new QTimer(this))
{
    // Log times and message times are milliseconds since construction.
    clock.start();
    // Programs always open a link of their own, never the raw pty: after an
    // unplug another process may be given the same pty number, and a program
    // reconnecting by that name would talk to the wrong display.
    if (opts.linkPath.isEmpty()) {
        // Shared by every instance, so two simulators in one process get different names, such as
        // ...-4242-0 and ...-4242-1.
        static QAtomicInt serial;
        const QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                                   ? QDir::tempPath()
                                   : qEnvironmentVariable("XDG_RUNTIME_DIR");
        opts.linkPath = folder + QStringLiteral("/vistrel-sim-%1-%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(serial.fetchAndAddRelaxed(1));
    }
    connect(infoTimer, &QTimer::timeout, this, [this] {
        ++infoCount;
        // Every faultEvery-th timed frame carries the next fault in turn: with faultEvery 3 and
        // faults [BadCrc, Split], frames 3, 6 and 9 get BadCrc, Split and BadCrc, and the others
        // go out intact.
        if (opts.faultEvery > 0 && !opts.faults.isEmpty() && infoCount % opts.faultEvery == 0) {
            const int turn = (infoCount / opts.faultEvery - 1) % opts.faults.size();
            sendInfoFrame(opts.faults.at(turn), opts.splitGapMs);
        } else {
            sendInfoFrame();
        }
    });
    // Restarted by each read that leaves bytes behind, so bytes that no message completes within
    // incompleteAfterMs are reported once and dropped.
    incompleteTimer->setSingleShot(true);
    connect(incompleteTimer, &QTimer::timeout, this, [this] {
        if (!buffer.isEmpty()) {
            addViolation(QStringLiteral("incomplete message"), buffer);
            buffer.clear();
        }
    });
}

Simulator::~Simulator()
{
    // Removes the link and closes the pty when the simulator goes.
    unplug();
}

QString Simulator::portPath() const
{
    // Programs are given the link name whenever one is set, else the pty's own name.
    return opts.linkPath.isEmpty() ? slave : opts.linkPath;
}

bool Simulator::plug()
{
    if (isPlugged())
        return true;
    // Non-blocking, so the read loop in onReadable ends once the master has nothing left.
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0)
        return false;
    char name[128];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        master = -1;
        return false;
    }
    slave = QString::fromLocal8Bit(name);
    // Held open for the pty's life: the line settings can be read through it,
    // and the program closing its side is not a hangup for us.
    slaveFd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slaveFd < 0) {
        unplug();
        return false;
    }
    termios tio {};
    ::tcgetattr(slaveFd, &tio);
    // The line starts cooked, with 7 bits, parity, two stop bits, flow control and 9600 baud, all
    // of which checkLineSettings rejects, so only a program that sets the port up itself passes,
    // and write sends nothing until echo and canonical mode are cleared.
    tio.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    tio.c_iflag |= ICRNL | IXON;
    tio.c_oflag |= OPOST;
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    ::cfsetospeed(&tio, B9600);
    ::cfsetispeed(&tio, B9600);
    ::tcsetattr(slaveFd, TCSANOW, &tio);

    if (!opts.linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(opts.linkPath);
        // The link is made under a temporary name and renamed over the old one, so the name is
        // replaced in one step; a leftover temporary is removed first.
        const QByteArray temp = link + ".new";
        ::unlink(temp.constData());
        if (::symlink(name, temp.constData()) != 0 || ::rename(temp.constData(), link.constData()) != 0) {
            unplug();
            return false;
        }
    }
    notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &Simulator::onReadable);
    // Per-connection state starts afresh on each plug; received messages, violations and downloads
    // are kept across plugs.
    buffer.clear();
    settingsChecked = false;
    lastSettingsProblem.clear();
    seenValidFrame = false;
    nextPacketIndex = 0;
    cableGoing = false;
    log({{"dir", "event"}, {"event", "plug"}, {"pty", slave}, {"link", opts.linkPath}});
    return true;
}

void Simulator::unplug()
{
    if (!isPlugged())
        return;
    // The notifier goes first so no read is attempted on a closed master.
    delete notifier;
    notifier = nullptr;
    // Information frames resume only after the next valid sensor frame, since plug clears
    // seenValidFrame.
    infoTimer->stop();
    incompleteTimer->stop();
    // The name goes before the pty: once closed, its number may be given to
    // another process's display, which a program reconnecting through a name
    // left behind even for a moment would reach.
    if (!opts.linkPath.isEmpty())
        ::unlink(QFile::encodeName(opts.linkPath).constData());
    ::close(master);
    master = -1;
    if (slaveFd >= 0)
        ::close(slaveFd);
    slaveFd = -1;
    buffer.clear();
    cableGoing = false;
    log({{"dir", "event"}, {"event", "unplug"}, {"pty", slave}});
}

void Simulator::setLogFile(const QString &path)
{
    // Replaces any earlier log; if the file cannot be opened, logging stays off.
    delete logFile;
    logFile = new QFile(path, this);
    if (!logFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete logFile;
        logFile = nullptr;
    }
}

void Simulator::logSummary()
{
    log({{"dir", "event"}, {"summary", summary()}});
}

void Simulator::log(const QJsonObject &entry)
{
    if (!logFile)
        return;
    QJsonObject line = entry;
    // Each entry becomes one compact JSON line with t in milliseconds since construction and the
    // UTC time, flushed at once so the log can be read while the simulator runs.
    line.insert("t", double(clock.elapsed()));
    line.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    logFile->write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    logFile->flush();
}

int Simulator::count(char kind) const
{
    int n = 0;
    // Flawed messages are not counted; lastBytes below returns the latest of a kind, flawed or
    // not.
    for (const Message &m : received)
        n += (m.kind == kind && m.problem.isEmpty());
    return n;
}

QByteArray Simulator::lastBytes(char kind) const
{
    for (auto it = received.crbegin(); it != received.crend(); ++it) {
        if (it->kind == kind)
            return it->bytes;
    }
    return {};
}

QJsonObject Simulator::summary() const
{
    QJsonObject counts;
    // Download packets are all recorded as 'd', whether they arrived as 't' or 'u'.
    for (char kind : {'n', 'f', 'r', 'm', 'b', 'd', 'e'})
        counts.insert(QString(QChar(kind)), count(kind));
    int goodDownloads = 0;
    // A download counts as complete only when it ended and its CRC matched.
    for (const Download &d : downloadList)
        goodDownloads += d.ended && d.crcOk;
    return {{"pass", passed()},
            {"violations", QJsonArray::fromStringList(problems)},
            {"valid", counts},
            {"downloads", QJsonObject{{"seen", downloadList.size()}, {"complete", goodDownloads}}},
            {"elapsedMs", double(clock.elapsed())}};
}

void Simulator::addViolation(const QString &what, const QByteArray &bytes)
{
    problems.append(what);
    QJsonObject entry {{"dir", "event"}, {"violation", what}};
    if (!bytes.isEmpty())
        entry.insert("hex", hex(bytes));
    log(entry);
    emit violation(what);
}

void Simulator::write(const QByteArray &bytes, const QString &what)
{
    // Writes are dropped while unplugged or while cableGoing is set.
    if (!isPlugged() || cableGoing)
        return;
    // A pty echoes what we send while its line is in the cooked mode we left
    // it in, which is also what the program's side restores on close. A real
    // line has no echo, so nothing is sent until a program has it raw.
    termios tio {};
    if (::tcgetattr(slaveFd, &tio) == 0 && (tio.c_lflag & (ECHO | ICANON))) {
        log({{"dir", "event"}, {"event", "not sent: port not open"}, {"what", what}});
        return;
    }
    const ssize_t written = ::write(master, bytes.constData(), size_t(bytes.size()));
    // The count actually written is logged, so a short write shows as a number below the frame's
    // size and a failed one as -1.
    log({{"dir", "tx"}, {"what", what}, {"hex", hex(bytes)}, {"written", double(written)}});
}

void Simulator::sendRaw(const QByteArray &bytes)
{
    write(bytes, QStringLiteral("raw"));
}

void Simulator::sendInfoFrame(InfoFault fault, int splitGapMs)
{
    QByteArray frame = infoFrame(opts.brightness, opts.norSizeMB);
    switch (fault) {
    case InfoFault::None:
        write(frame, QStringLiteral("info"));
        break;
    case InfoFault::BadCrc:
        // Byte 6 is the CRC's low byte; flipping it leaves length and payload intact.
        frame[6] = char(frame.at(6) ^ 0xff);
        write(frame, QStringLiteral("info bad crc"));
        break;
    case InfoFault::ShortLength:
        // The frame still has 7 bytes while its length field claims 2, or 200 below.
        frame[2] = char(2);
        write(frame, QStringLiteral("info length 2"));
        break;
    case InfoFault::LongLength:
        frame[2] = char(200);
        write(frame, QStringLiteral("info length 200"));
        break;
    case InfoFault::GarbageBefore:
        write(QByteArray::fromHex("00fe13375a") + frame, QStringLiteral("garbage, info"));
        break;
    case InfoFault::Split: {
        // The first part is the kind and length; the rest follows after splitGapMs.
        write(frame.left(3), QStringLiteral("info part 1"));
        const QString pty = slave;
        QPointer<Simulator> self(this);
        // The second half goes only if the simulator still exists and is plugged on the same pty,
        // so it is not sent to a connection on another pty.
        QTimer::singleShot(splitGapMs, this, [self, pty, frame] {
            if (self && self->isPlugged() && self->slave == pty)
                self->write(frame.mid(3), QStringLiteral("info part 2"));
        });
        break;
    }
    }
}

void Simulator::onReadable()
{
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(master, chunk, sizeof chunk);
        if (got > 0) {
            buffer.append(chunk, int(got));
            continue;
        }
        // An interrupted read is retried; no data or end of data ends the loop.
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    // Settings are checked before parsing, so a violation about them is logged ahead of the
    // messages read with them.
    checkLineSettings();
    parse();
    if (buffer.isEmpty())
        incompleteTimer->stop();
    else
        incompleteTimer->start(opts.incompleteAfterMs);
}

void Simulator::checkLineSettings()
{
    termios tio {};
    if (slaveFd < 0 || ::tcgetattr(slaveFd, &tio) != 0)
        return;
    QStringList wrong;
    if (::cfgetospeed(&tio) != B1000000)
        wrong << "output speed not 1000000";
    // An input speed of B0 means the same as the output speed, so it is accepted.
    if (::cfgetispeed(&tio) != B1000000 && ::cfgetispeed(&tio) != B0)
        wrong << "input speed not 1000000";
    if ((tio.c_cflag & CSIZE) != CS8)
        wrong << "not 8 data bits";
    if (tio.c_cflag & PARENB)
        wrong << "parity on";
    if (tio.c_cflag & CSTOPB)
        wrong << "two stop bits";
    if (tio.c_cflag & CRTSCTS)
        wrong << "hardware flow control";
    if (tio.c_iflag & (IXON | IXOFF))
        wrong << "software flow control";
    if (tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN))
        wrong << "not raw (local modes)";
    if (tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP))
        wrong << "not raw (input translation)";
    if (tio.c_oflag & OPOST)
        wrong << "not raw (output processing)";
    const QString problem = wrong.join(", ");
    // A set of problems is reported only when it differs from the last one, so each read under the
    // same wrong settings adds no violation; a clean line is logged once, at the first check.
    if (!problem.isEmpty() && problem != lastSettingsProblem)
        addViolation(QStringLiteral("line settings: ") + problem);
    else if (problem.isEmpty() && !settingsChecked)
        log({{"dir", "event"}, {"event", "line settings ok"}});
    settingsChecked = true;
    lastSettingsProblem = problem;
}

void Simulator::accept(char kind, int length, const QString &problem)
{
    Message message;
    message.kind = kind;
    // length must not exceed the buffer; the bytes are taken from its front and removed.
    message.bytes = buffer.left(length);
    message.atMs = clock.elapsed();
    message.problem = problem;
    buffer.remove(0, length);
    received.append(message);
    log({{"dir", "rx"}, {"kind", QString(QChar(kind))}, {"len", length},
         {"hex", hex(message.bytes, 96)}, {"ok", problem.isEmpty()}});
    if (!problem.isEmpty())
        addViolation(QString("'%1': %2").arg(QChar(kind)).arg(problem), message.bytes);
    // The first valid 'n' or 'f' frame sends one information frame at once and then one every
    // infoIntervalMs; a zero or negative interval sends none.
    if (problem.isEmpty() && (kind == 'n' || kind == 'f') && !seenValidFrame) {
        seenValidFrame = true;
        if (opts.infoIntervalMs > 0) {
            sendInfoFrame();
            infoTimer->start(opts.infoIntervalMs);
        }
    }
}

void Simulator::parse()
{
    QByteArray unexpected;
    auto flushUnexpected = [&] {
        if (!unexpected.isEmpty())
            addViolation(QStringLiteral("unexpected bytes"), unexpected);
        unexpected.clear();
    };
    // Stops as soon as cableGoing is set, leaving the rest in the buffer.
    while (!buffer.isEmpty() && !cableGoing) {
        const char kind = buffer.at(0);
        int need = 0;
        if (kind == 'n' || kind == 'f') {
            if (buffer.size() < 3)
                break;
            // The length counts the whole frame, kind byte and CRC included.
            const int length = be16(buffer, 1);
            // With 4 fast sensors a fast frame is 14 + 9 = 23 bytes.
            const int fastLength = 14 + 3 * (opts.fastSensorCount - 1);
            // A theme frame is 5 bytes plus whole 3-byte entries, up to 20: 5, 8, ... 65.
            const bool lengthOk = kind == 'n' ? (length >= 5 && length <= 65 && (length - 5) % 3 == 0)
                                              : length == fastLength;
            if (!lengthOk) {
                flushUnexpected();
                addViolation(QString("'%1': bad length %2").arg(QChar(kind)).arg(length), buffer.left(3));
                // Only the kind byte is dropped, so parsing resumes at the next byte.
                buffer.remove(0, 1);
                continue;
            }
            need = length;
        } else if (kind == 'r' || kind == 'm' || kind == 'b' || kind == 'e') {
            // Commands and the end header are always 64 bytes.
            need = 64;
        } else if (kind == 't' || kind == 'u') {
            need = downloadPacketSize;
        } else {
            // Unknown bytes are gathered and reported as one violation when a known kind starts or
            // parsing ends.
            unexpected.append(kind);
            buffer.remove(0, 1);
            continue;
        }
        flushUnexpected();
        // An incomplete message waits in the buffer for the next read or the incomplete-message
        // timer.
        if (buffer.size() < need)
            break;
        // Copied before accept removes it from the buffer.
        const QByteArray message = buffer.left(need);
        switch (kind) {
        case 'n':
            accept('n', need, checkThemeFrame(message));
            break;
        case 'f':
            accept('f', need, checkFastFrame(message));
            break;
        case 'r': {
            const QString problem = checkCommand(message, "reset");
            accept('r', need, problem);
            // The handler runs only for a valid command and after accept, so the command is logged
            // before what it causes.
            if (problem.isEmpty())
                onResetCommand();
            break;
        }
        case 'm': {
            const QString problem = checkCommand(message, "model");
            accept('m', need, problem);
            if (problem.isEmpty())
                onModelCommand();
            break;
        }
        case 'b':
            accept('b', need, checkCommand(message, "boot"));
            break;
        case 'e': {
            QString problem = checkEndHeader(message);
            if (problem.isEmpty() && opts.legacy)
                problem = checkLegacyHeader(message);
            accept('e', need, problem);
            if (problem.isEmpty())
                onEndHeader(message);
            // Any end header, valid or not, makes the next download start from packet 0.
            nextPacketIndex = 0;
            break;
        }
        // 't' and 'u' packets are both recorded as 'd'; in legacy mode the legacy header check
        // runs only after the packet check passes.
        default: {
            QString problem = checkDownloadPacket(message);
            if (problem.isEmpty() && opts.legacy)
                problem = checkLegacyHeader(message);
            accept('d', need, problem);
            if (problem.isEmpty())
                onDownloadPacket(message);
            break;
        }
        }
    }
    flushUnexpected();
}

QString Simulator::checkThemeFrame(const QByteArray &frame) const
{
    if (!crcOk(frame))
        return QStringLiteral("bad CRC");
    return {};
}

QString Simulator::checkFastFrame(const QByteArray &frame) const
{
    if (!crcOk(frame))
        return QStringLiteral("bad CRC");
    // In legacy mode a problem checkLegacyFastFrame finds is returned on its own, before the
    // checks below.
    if (opts.legacy && !checkLegacyFastFrame(frame).isEmpty())
        return checkLegacyFastFrame(frame);
    // Byte 3 is 01, bytes 4 to 9 are years since 2000, month, day, hour, minute and second, byte
    // 10 holds weekday and backlight-off time, byte 11 brightness, then sensor ids every 3 bytes
    // from byte 12.
    auto at = [&](int i) { return int(quint8(frame.at(i))); };
    QStringList wrong;
    if (at(3) != 0x01)
        wrong << "byte 3 not 01";
    const QDate date(2000 + at(4), at(5), at(6));
    const QTime time(at(7), at(8), at(9));
    if (!date.isValid())
        wrong << "invalid date";
    if (!time.isValid())
        wrong << "invalid time";
    // Low three bits are the weekday, high five the backlight-off time: 0x2B gives weekday 3 and
    // backlight 5; weekdays follow QDate, Monday 1 to Sunday 7.
    const int weekday = at(10) & 7;
    const int backlight = at(10) >> 3;
    if (date.isValid() && weekday != date.dayOfWeek())
        wrong << QString("weekday %1 for %2").arg(weekday).arg(date.toString(Qt::ISODate));
    if (backlight > 30)
        wrong << QString("backlight-off time %1").arg(backlight);
    // 0 is what a program without a stored brightness sends until our first
    // information frame tells it one.
    if (at(11) > 100)
        wrong << QString("brightness %1").arg(at(11));
    if (date.isValid() && time.isValid()) {
        // Compared with this machine's local time; off is positive when the frame's clock is
        // behind.
        const qint64 off = QDateTime(date, time).secsTo(QDateTime::currentDateTime());
        if (qAbs(off) > opts.clockToleranceSec)
            wrong << QString("clock off by %1 s").arg(off);
    }
    // Ids 1 to fastSensorCount - 1 sit at bytes 12, 15, 18 and on; only the first id out of place
    // is reported.
    for (int id = 1; id < opts.fastSensorCount; ++id) {
        if (at(12 + 3 * (id - 1)) != id) {
            wrong << QString("fast sensor id %1 out of order").arg(id);
            break;
        }
    }
    return wrong.join(", ");
}

QString Simulator::checkCommand(const QByteArray &packet, const char *name) const
{
    const QByteArray text(name);
    // The name must open the packet and every byte after it must be zero.
    if (!packet.startsWith(text))
        return QStringLiteral("unknown command");
    for (int i = text.size(); i < packet.size(); ++i) {
        // The end header carries the length and CRC from byte 8 on.
        if (packet.at(i) != 0)
            return QStringLiteral("non-zero padding");
    }
    return {};
}

QString Simulator::checkDownloadPacket(const QByteArray &packet)
{
    // The first six bytes are "theme" with a zero byte, or "update".
    const QByteArray kind = packet.left(6);
    if (kind != QByteArray("theme\0", 6) && kind != QByteArray("update"))
        return QStringLiteral("unknown download kind");
    const int index = be16(packet, 6);
    // Packet 0 starts a new download: the program may have given up on the last.
    if (index == 0)
        nextPacketIndex = 0;
    // After packets 0, 1 and 2 the next must be 3; a repeated 2 is reported, and a failed packet
    // does not advance the count.
    if (index != nextPacketIndex)
        return QString("packet %1, expected %2").arg(index).arg(nextPacketIndex);
    // Bytes 8 to 13 are not checked here.
    for (int i = 14; i < 64; ++i) {
        if (packet.at(i) != 0)
            return QStringLiteral("non-zero header padding");
    }
    ++nextPacketIndex;
    return {};
}

}
