// A plugin that a program under test loads at start (QT_QPA_GENERIC_PLUGINS=
// vistrelwindowcloser, with QT_PLUGIN_PATH naming the folder above
// generic/), so that a test can close the program's main window as a window
// manager does, on any platform, offscreen included. It prints
// "windowcloser: shown" once the main window is shown, and on the line
// "close" on its standard input sends that window the close event the
// platform sends when the window manager asks a window to close.
#include <QApplication>
#include <QCloseEvent>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <cstdio>

namespace {

class WindowCloser : public QObject
{
public:
    WindowCloser()
    {
        // Created while the application object is being built: the timer
        // and the notifier wait for its event loop.
        QMetaObject::invokeMethod(this, [this] { start(); }, Qt::QueuedConnection);
    }

private:
    void start()
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            if (!findShownWindow())
                return;
            std::printf("windowcloser: shown\n");
            std::fflush(stdout);
            poll->stop();
        });
        poll->start(20);
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input, &QSocketNotifier::activated, this, [this, input] {
            char bytes[256];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0) {
                input->setEnabled(false);
                return;
            }
            pending.append(bytes, int(got));
            if (pending.contains("close\n")) {
                pending.clear();
                closeShownWindow();
            }
        });
    }

    QMainWindow *findShownWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<QMainWindow *>(widget);
            if (window && window->isVisible() && window->windowHandle())
                shown = window;
        }
        return shown;
    }

    void closeShownWindow()
    {
        if (!findShownWindow()) {
            std::printf("windowcloser: no window to close\n");
            std::fflush(stdout);
            return;
        }
        // What the platform delivers for the window manager's close request;
        // the widget's window turns it into a spontaneous close of the widget.
        QCloseEvent event;
        QCoreApplication::sendEvent(shown->windowHandle(), &event);
        std::printf("windowcloser: closed\n");
        std::fflush(stdout);
    }

    QPointer<QMainWindow> shown;
    QByteArray pending;
};

}

class WindowCloserPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowcloser.json")
public:
    QObject *create(const QString &, const QString &) override { return new WindowCloser; }
};

#include "windowcloser.moc"
