// The display's side of downloads and device commands: packets are checked
// and reassembled, the file checksum (of the deciphered file, for firmware) is
// compared with what the headers carried, acknowledgements go out after every
// 256 packets and after the end header, and the download faults are played.
#include "tools/displaysim/displaysim.h"

#include "buildkeys.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace displaysim {

namespace {
// Each packet's data after its 64 header bytes is taken as one block of this size; onEndHeader
// expects the reassembled data to be a whole number of blocks.
constexpr int blockSize = 4096;
// An acknowledgement is due when the packet counter is a multiple of this; 256 blocks of 4096
// bytes make the 1 MiB group the faults speak of.
constexpr int packetsPerAck = 256;

// Reads four bytes big-endian from offset at, so the caller must hold at least at + 4 bytes; 00 01
// 00 00 gives 65536.
quint32 be32(const QByteArray &bytes, int at)
{
    return quint32(quint8(bytes.at(at))) << 24 | quint32(quint8(bytes.at(at + 1))) << 16
        | quint32(quint8(bytes.at(at + 2))) << 8 | quint32(quint8(bytes.at(at + 3)));
}

// Reads two bytes big-endian from offset at; 12 34 gives 0x1234.
quint16 be16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}
}

void Simulator::decipherFirmware(QByteArray &data)
{
    // RC4 under the 256-byte key (text, then zeros), restarted every 1024 bytes.
    quint8 key[256] = {};
    // All but the array's last element are copied, and the rest of the 256-byte key stays zero.
    const int keyText = int(sizeof(buildkeys::firmwareKey)) - 1;
    for (int i = 0; i < keyText; ++i)
        key[i] = quint8(buildkeys::firmwareKey[i]);
    // Each 1024-byte chunk starts from a freshly scheduled state, so no chunk depends on the one
    // before; 2500 bytes run as 0–1023, 1024–2047 and a short 2048–2499.
    for (int offset = 0; offset < data.size(); offset += 1024) {
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i]) & 0xff;
            qSwap(s[i], s[j]);
        }
        int i = 0, j = 0;
        const int end = qMin(data.size(), offset + 1024);
        // The keystream is XORed in place, so the same routine would also encipher.
        for (int k = offset; k < end; ++k) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            qSwap(s[i], s[j]);
            data[k] = char(quint8(data.at(k)) ^ s[(s[i] + s[j]) & 0xff]);
        }
    }
}

// 0 before any download, which makes lastDownloadData empty then.
quint32 Simulator::currentTotalLen() const
{
    return downloadList.isEmpty() ? 0 : downloadList.last().totalLen;
}

// True only for the configured fault and only while nothing has been played; once faultPlayed is
// set every later call returns false.
bool Simulator::playFault(DownloadFault fault)
{
    if (faultPlayed || opts.downloadFault != fault)
        return false;
    faultPlayed = true;
    log({{"dir", "event"}, {"event", "download fault"}, {"fault", int(fault)}});
    return true;
}

void Simulator::pullCable()
{
    cableGoing = true;
    // Not from inside the read notifier's own signal, which unplugging deletes.
    QPointer<Simulator> self(this);
    // QPointer lets both deferred steps do nothing if the simulator has been destroyed; the replug
    // follows replugAfterMs after the unplug.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->unplug();
        QTimer::singleShot(self->opts.replugAfterMs, self, [self] {
            if (self)
                self->plug();
        });
    });
}

void Simulator::acknowledge(const char *what)
{
    // The Repeat fault takes the place of the first acknowledgement owed, whether a group's or the
    // end's, sending 0x15 instead of 'C'.
    if (playFault(DownloadFault::Repeat)) {
        write(QByteArray(1, char(0x15)), QStringLiteral("repeat request"));
        return;
    }
    write("C", QString::fromLatin1(what));
}

bool Simulator::scriptedAnswer(char kind)
{
    // A set script takes over even when it returns nothing: true makes the caller skip its own
    // acknowledgement and faults.
    if (!opts.downloadAnswer)
        return false;
    const QByteArray answer = opts.downloadAnswer(kind, nextPacketIndex);
    if (!answer.isEmpty())
        write(answer, QStringLiteral("download answer"));
    return true;
}

void Simulator::onDownloadPacket(const QByteArray &packet)
{
    // The packet's name, index in bytes 6–7, total length in 8–11 and checksum in 12–13 are read
    // before any data.
    const bool firmware = packet.startsWith("update");
    const quint32 totalLen = be32(packet, 8);
    const quint16 totalCrc = be16(packet, 12);
    const int index = be16(packet, 6);
    // A new record starts on index 0 as well, so a download restarted midway leaves the earlier
    // record in the list, not ended.
    if (index == 0 || downloadList.isEmpty() || downloadList.last().ended) {
        Download d;
        d.firmware = firmware;
        d.totalLen = totalLen;
        d.totalCrc = totalCrc;
        downloadList.append(d);
        downloadData.clear();
        // The reservation is capped at 64 MiB plus one block, so a huge length field cannot force
        // a huge allocation.
        downloadData.reserve(int(qMin<quint32>(totalLen, 64u << 20)) + blockSize);
    }
    const Download &d = downloadList.last();
    if (d.firmware != firmware || d.totalLen != totalLen || d.totalCrc != totalCrc)
        addViolation(QString("packet %1: kind, length or checksum differs from packet 0").arg(index));
    // With totalLen 10000, blocks 0 to 2 fit; index 3 gives 12288 >= 10000 and is flagged.
    if (qint64(index) * blockSize >= qint64(totalLen))
        addViolation(QString("packet %1 beyond the length %2").arg(index).arg(totalLen));
    // Data is appended in arrival order whatever the index, so repeats or gaps show only as a
    // wrong size at the end header.
    downloadData.append(packet.mid(64));

    if (scriptedAnswer('d'))
        return;
    // Fires on the first packet met once the counter has reached unplugAfterPackets; that packet
    // goes unanswered.
    if (opts.downloadFault == DownloadFault::UnplugDuringPackets && !faultPlayed
        && nextPacketIndex >= opts.unplugAfterPackets) {
        playFault(DownloadFault::UnplugDuringPackets);
        pullCable();
        return;
    }
    // A counter of 0 also counts, so the first packet is acknowledged too.
    if (nextPacketIndex % packetsPerAck == 0) {
        if (playFault(DownloadFault::WithholdAck)) {
            log({{"dir", "event"}, {"event", "ack withheld"}});
            return;
        }
        acknowledge("ack");
    }
}

QString Simulator::checkEndHeader(const QByteArray &header) const
{
    if (!header.startsWith("end"))
        return QStringLiteral("unknown command");
    for (int i = 3; i < header.size(); ++i) {
        // Length and checksum sit in bytes 8 to 13; everything else is zero.
        if ((i < 8 || i > 13) && header.at(i) != 0)
            return QStringLiteral("non-zero padding");
    }
    return {};
}

void Simulator::onEndHeader(const QByteArray &header)
{
    const quint32 totalLen = be32(header, 8);
    const quint16 totalCrc = be16(header, 12);
    if (downloadList.isEmpty() || downloadList.last().ended) {
        // An empty file: no packets came before the end header.
        Download d;
        d.totalLen = totalLen;
        d.totalCrc = totalCrc;
        downloadList.append(d);
        downloadData.clear();
    }
    Download &d = downloadList.last();
    d.ended = true;
    QStringList wrong;
    if (d.totalLen != totalLen || d.totalCrc != totalCrc)
        wrong << "length or checksum differs from the packets'";
    // Rounds up: 10000 bytes need 3 packets, 12288 bytes of data; a length of 0 needs none.
    const qint64 packets = (qint64(totalLen) + blockSize - 1) / blockSize;
    if (downloadData.size() != packets * blockSize)
        wrong << QString("%1 packets for %2 bytes").arg(downloadData.size() / blockSize).arg(totalLen);
    // Bytes between the file's end and the last block's end must be zero padding, e.g. 10000 to
    // 12287.
    for (int i = int(qMin<qint64>(totalLen, downloadData.size())); i < downloadData.size(); ++i) {
        if (downloadData.at(i) != 0) {
            wrong << "non-zero filling after the file";
            break;
        }
    }
    // The checksum covers only the first totalLen bytes, deciphered for firmware.
    QByteArray file = downloadData.left(int(totalLen));
    if (d.firmware)
        decipherFirmware(file);
    d.fileCrc = crc16(file);
    // The older display takes 99 99 (checked with the header) for a checksum.
    d.crcOk = opts.legacy ? totalCrc == 0x9999 : d.fileCrc == totalCrc;
    // The older display never reports a file-checksum mismatch; its crcOk depends on the 99 99
    // check alone.
    if (!d.crcOk && !opts.legacy)
        wrong << QString("file checksum %1, header says %2")
                     .arg(d.fileCrc, 4, 16, QChar('0'))
                     .arg(totalCrc, 4, 16, QChar('0'));
    if (!wrong.isEmpty())
        addViolation(QStringLiteral("download: ") + wrong.join(", "));
    log({{"dir", "event"}, {"event", "download ended"}, {"firmware", d.firmware},
         {"length", double(totalLen)}, {"crcOk", d.crcOk}});

    // Each ended download overwrites this file, with its bytes as received, not deciphered.
    if (!opts.saveDownloadPath.isEmpty()) {
        QFile out(opts.saveDownloadPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(downloadData.left(int(totalLen)));
    }

    // A script comes first, then the unplug-after-end fault, then the withheld final
    // acknowledgement; acknowledge itself may still play Repeat.
    if (scriptedAnswer('e'))
        return;
    if (playFault(DownloadFault::UnplugAfterEnd)) {
        pullCable();
        return;
    }
    if (playFault(DownloadFault::NoFinalAck)) {
        log({{"dir", "event"}, {"event", "final ack withheld"}});
        return;
    }
    acknowledge("ack end");
}

void Simulator::onModelCommand()
{
    // The name, then zeros up to 32 bytes; a longer name goes out whole (a
    // misbehaving display, for tests).
    const QByteArray reply = opts.model + QByteArray(qMax(0, 32 - opts.model.size()), '\0');
    if (opts.modelDelayMs <= 0) {
        write(reply, QStringLiteral("model"));
        return;
    }
    // The late answer is dropped if the cable was pulled or replugged onto another pty in the
    // meantime.
    const QString pty = slave;
    QPointer<Simulator> self(this);
    QTimer::singleShot(opts.modelDelayMs, this, [self, pty, reply] {
        if (self && self->isPlugged() && self->slave == pty)
            self->write(reply, QStringLiteral("model, late"));
    });
}

void Simulator::onResetCommand()
{
    // A display that restarts reports itself again soon after.
    QPointer<Simulator> self(this);
    // The restarted display reports only when periodic information frames are enabled.
    QTimer::singleShot(300, this, [self] {
        if (self && self->opts.infoIntervalMs > 0)
            self->sendInfoFrame();
    });
}

}
