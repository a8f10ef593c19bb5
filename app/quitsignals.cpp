/*
 * Routes SIGTERM, SIGINT and SIGHUP through a non-blocking pipe: the handler writes the signal
 * number as one byte, and a socket notifier on the read end wakes readPipe in the event loop,
 * which emits emitQuitRequested for each byte. The pipe and handlers are set up only when no other
 * QuitSignals holds the pipe, and are undone by the destructor.
 */
#include "app/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {
int pipeFds[2] = {-1, -1};
const int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t handledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : handledSignals)
        sigaddset(&set, sig);
    return set;
}

extern "C" void onQuitSignal(int signalNumber)
{
    // errno is put back because write may change it under the interrupted code; with the write end
    // non-blocking, a full pipe drops the byte instead of stalling the handler.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (pipeFds[1] >= 0)
        (void)!::write(pipeFds[1], &byte, 1);
    errno = saved;
}
}

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);

        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : handledSignals)
            ::sigaction(sig, &action, nullptr);
    }
    // A signal held back during start-up arrives now, at the new handler (or,
    // without a pipe, with its default effect rather than never).
    const sigset_t set = handledSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void QuitSignals::deferUntilHandled()
{
    const sigset_t set = handledSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (!notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int sig : handledSignals)
        ::sigaction(sig, &action, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    delete notifier;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1)
        emit emitQuitRequested(byte);
}
