// The test's side of the simulator's pty, opened raw as the program would.
#pragma once

#include <QFile>
#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

inline int openLine(const QString &path, speed_t speed = B1000000)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio {};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD | CS8;
    ::cfsetspeed(&tio, speed);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

inline void send(int fd, const QByteArray &bytes)
{
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
}

// Larger than the pty's buffer: written as the simulator reads it.
inline void sendAll(int fd, const QByteArray &bytes)
{
    int done = 0;
    for (int round = 0; done < bytes.size() && round < 2000; ++round) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += int(n);
        else
            QTest::qWait(1);
    }
    QCOMPARE(done, bytes.size());
}
