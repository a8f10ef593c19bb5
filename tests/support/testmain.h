// Test entry: every test executable runs in its own temporary working folder,
// which is also its program folder, HOME and XDG folders, so tests never see
// the user's settings, sockets or autostart entries, nor each other's files.
#pragma once

#include <QApplication>
#include <QtTest>

// A busy machine (CI may run on two loaded cores) can lag seconds behind, so
// the QTRY_ macros without a bound of their own wait up to 30 s instead of
// Qt's 5 s. A passing test waits no longer than before.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 30000)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)

namespace testsupport {
// Creates the folder, changes into it and points the environment at it.
// Call before the application object exists.
void enterTemporaryWorkFolder();
// Points the program folder seam at the working folder, loads resources and
// turns curl off.
// Call after the application object exists.
void finishSetup();
// The temporary working folder.
QString workFolder();
// Points the weather service of a program started in folder at a local port
// where nothing answers, so the real program never reaches the network.
void keepWeatherOffline(const QString &folder);
}

#define VISTREL_TEST_MAIN(TestObject)                                  \
    int main(int argc, char *argv[])                                   \
    {                                                                  \
        testsupport::enterTemporaryWorkFolder();                       \
        QApplication app(argc, argv);                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                       \
        testsupport::finishSetup();                                    \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
