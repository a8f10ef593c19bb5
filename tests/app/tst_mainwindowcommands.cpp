// The about page's device commands against the simulated display.
#include "tests/app/windowdisplay.h"

using namespace windowdisplay;

// init calls resetProgramState, so each test builds its Rig of window and simulated display from
// the same shared state.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetProgramState(); }

    void modelIsShownAsBoundedPlainText_data()
    {
        // The shown model stops at a zero byte, loses the newline, keeps markup as literal
        // characters, and is cut to 64 characters when no zero comes, so 200 'A's show as 64.
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name, then zeros") << QByteArray("VD-35") << "VD-35";
        QTest::newRow("markup stays text") << QByteArray("<b>VD</b>\n35") << "<b>VD</b>35";
        QTest::newRow("long reply without a zero") << QByteArray(200, 'A') << QString(64, 'A');
    }
    void modelIsShownAsBoundedPlainText()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, shown);
        displaysim::Simulator::Options options = quietOptions();
        options.model = model;
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // The click runs the model query synchronously; the label is filled by the time it
        // returns.
        rig.button("pushButton_connect")->click();
        QLabel *label = rig.label("label_deviceModel");
        QCOMPARE(label->text(), shown);
        // Plain-text format is why the markup row shows its tags literally.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->styleSheet(), QString("color:#FFFFFF;"));
        // Exactly one model request reached the display.
        QCOMPARE(rig.sim.count('m'), 1);
        QVERIFY(rig.idle());
        // The worker is released: frames flow again.
        const int before = rig.frames();
        QTRY_VERIFY_WITH_TIMEOUT(rig.frames() > before + 1, 30000);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    void lateModelReplyCountsAsALostDisplay()
    {
        displaysim::Simulator::Options options = quietOptions();
        // The simulated display answers the model request 1000 ms late. The window must treat this
        // as a lost display: it reports disconnect, leaves the label empty, then reconnects and
        // streams again.
        options.modelDelayMs = 1000;
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        rig.window->slotGetDeviceModel();
        QCOMPARE(rig.usbStatus(), QString("disconnect"));
        QCOMPARE(rig.label("label_deviceModel")->text(), QString());
        QVERIFY(rig.idle());
        const int before = rig.frames();
        QTRY_COMPARE_WITH_TIMEOUT(rig.usbStatus(), QString("connect"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.frames() > before + 1, 30000);
        // The late answer reached a closed port or the information-frame parser, nothing else.
        QTest::qWait(500);
        QCOMPARE(rig.label("label_deviceModel")->text(), QString());
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    void modelWhileTheDisplayIsAbsent()
    {
        // Built with no display plugged. After the wait, asking for the model must report
        // disconnect and send the simulator nothing.
        Rig rig(quietOptions(), false);
        QTest::qWait(700);
        rig.window->slotGetDeviceModel();
        QCOMPARE(rig.usbStatus(), QString("disconnect"));
        QCOMPARE(rig.sim.messages().size(), 0);
        QVERIFY(rig.idle());
    }

    void bootAndReset_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<char>("kind");
        QTest::newRow("boot") << QByteArray("pushButton_boot") << 'b';
        QTest::newRow("reset") << QByteArray("pushButton_reset") << 'r';
    }
    void bootAndReset()
    {
        QFETCH(QByteArray, button);
        QFETCH(char, kind);
        displaysim::Simulator::Options options = quietOptions();
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // Frame and message counts taken before the click show what the command sent and that
        // streaming resumed afterwards.
        const int before = rig.frames();
        const int earlier = rig.sim.messages().size();
        // 500 ms, then 3000 ms for the display (never early).
        QElapsedTimer took;
        took.start();
        // The click blocks until the command and the following pause have run, so the elapsed time
        // is measured around it.
        rig.button(button.constData())->click();
        QVERIFY2(took.elapsed() >= 3400, qPrintable(QString::number(took.elapsed()) + " ms; " + rig.statusTexts().join(" / ")));
        QCOMPARE(rig.sim.count(kind), 1);
        // Nothing periodic went out while the command held the port. A frame
        // sent just before the click may still be read meanwhile, but the
        // line keeps the order: none follows the command.
        QString afterCommand;
        bool commandSeen = false;
        // Collects the kinds of every message recorded after the command's own message; the list
        // must be empty.
        for (const displaysim::Message &message : rig.sim.messages().mid(earlier)) {
            if (commandSeen)
                afterCommand += QChar(message.kind);
            commandSeen = commandSeen || message.kind == kind;
        }
        QCOMPARE(afterCommand, QString());
        QVERIFY(rig.idle());
        QTRY_VERIFY_WITH_TIMEOUT(rig.frames() > before + 1, 30000);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    void secondCommandInsideTheFirstIsRefused()
    {
        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // The timer fires while slotGetDeviceModel below is still running its own wait, so reset
        // and download arrive mid-command. Both are refused with the busy status, hence the count
        // of 2, and no reset, download or end message reaches the display.
        QTimer::singleShot(200, rig.window.get(), [&] {
            QVERIFY(rig.linkButtonsDisabled());
            rig.window->slotResetMcu();
            rig.window->slotDownload(writeProgramFile("img.dat", pattern(100)));
        });
        rig.window->slotGetDeviceModel();
        QCOMPARE(rig.label("label_deviceModel")->text(), QString("VISTREL-SIM"));
        QCOMPARE(rig.statusTexts().count("The display is busy: wait until the running download or command ends."), 2);
        QCOMPARE(rig.sim.count('r') + rig.sim.count('d') + rig.sim.count('e'), 0);
        QVERIFY(rig.idle());
    }
};

VISTREL_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
