// A serial port that reports losing the display from inside one write, the
// way a pulled cable is noticed while a packet goes out: the port's error
// handlers run before the writer's call returns. Handed to a link at its
// construction; until the chosen write it is a plain serial port.
#pragma once

#include <QSerialPort>

class PortLostInWrite : public QSerialPort
{
public:
    int failAtWrite = 0;  // the write (from 1) that reports the error; 0: none
    int writes = 0;

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = QSerialPort::writeData(data, size);
        if (++writes == failAtWrite)
            emit errorOccurred(QSerialPort::ResourceError);
        return written;
    }
};
