/*
 * Feeds program paths to `applicationTitleFromPath()` and compares each title it returns with the
 * expected one. Qt Test calls `title()` once for each row that `title_data()` adds, so a new case
 * needs only a new row.
 */
#include "ui/application_title.hpp"
#include "window_test.hpp"

class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        const QString a254(254, QLatin1Char('a'));
        QTest::newRow("plain") << "/usr/bin/Tallyforge"
                               << "Tallyforge";
        QTest::newRow("capitals") << "/opt/TALLYFORGE"
                                  << "Tallyforge";
        QTest::newRow("firstKept") << "/opt/tallyForge"
                                   << "tallyforge";
        QTest::newRow("dots") << "/opt/Tally.Forge.bin"
                              << "Tally";
        // The dot in "v1.1" must not end the title: only a dot in the last part of the path
        // counts.
        QTest::newRow("dotInDir") << "/opt/v1.1/Prog"
                                  << "Prog";
        QTest::newRow("noDir") << "Prog"
                               << "Prog";
        QTest::newRow("dotFirst") << "/opt/.Prog"
                                  << "";
        QTest::newRow("accents") << QStringLiteral("/opt/ÁRVORE") << QStringLiteral("Árvore");
        // The name has 301 letters and the title 255: the first "B" as it was, then 254 in lower
        // case.
        QTest::newRow("long") << "/opt/B" + QString(300, QLatin1Char('B'))
                              << "B" + QString(254, QLatin1Char('b'));
        // The emoji takes two UTF-16 units, so the name has 256. A cut at 255 would keep half of
        // the pair; the whole pair goes, which leaves 254 letters.
        QTest::newRow("pairAtCut") << "/opt/" + a254 + QStringLiteral("\U0001F600") << a254;
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(tallyforge::applicationTitleFromPath(path), title);
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(ApplicationTitleTest)
#include "application_title_test.moc"
