#include "ui/window_startup.hpp"
#include "window_test.hpp"

#include <QProcess>
#include <QProcessEnvironment>

// Starts the real program, as a user or a desktop would.
class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndStaysUp() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt then logs each frame it flushes to a window: the sign it is shown.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.widgets.painting=true"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLYFORGE_WINDOW_BINARY), {});
        QVERIFY(program.waitForStarted());
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT((errors += program.readAllStandardError())
                                         .contains("Painting and flushing dirty top level") ||
                                     program.state() != QProcess::Running,
                                 60000);
        // Painted its window, and still running.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        QVERIFY(program.waitForFinished());
        errors += program.readAllStandardError();
        QVERIFY2(errors.contains("Painting and flushing dirty top level"), errors.constData());
        // No warning from Qt about the widgets (the painting log aside).
        for (const QByteArray& line : errors.split('\n')) {
            QVERIFY2(line.startsWith("qt.widgets.painting:") || !line.contains("QWidget"),
                     line.constData());
        }
    }

    void saysSoWithoutDisplay_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << QString() << QStringLiteral("não há tela gráfica");
        // A display number no server listens on: no socket, and past the
        // last TCP port.
        QTest::newRow("unreachable")
            << QStringLiteral(":99999") << QStringLiteral("não foi possível abrir a tela gráfica");
    }
    void saysSoWithoutDisplay() {
        QFETCH(QString, display);
        QFETCH(QString, said);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QString::fromLatin1(name));
        }
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALLYFORGE_WINDOW_BINARY), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), tallyforge::noDisplayStatus);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(said), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("tallyforge-cli")), qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(SmokeTest)
#include "smoke_test.moc"
