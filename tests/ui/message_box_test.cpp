/*
 * Shows an error box for a handful of messages, one data row each, and checks the real layout on
 * screen. Each row builds the box, waits until it is exposed, then finds the scroll area and the
 * text in it by object name to compare the text's height with the room it has.
 */
#include "ui/message_box.hpp"
#include "ui/message_text.hpp"
#include "window_test.hpp"

#include <QScrollArea>
#include <QScrollBar>

// The error box shows a message whole: wrapped if it must be, scrolled only
// when it is taller than the screen. Run at the scale factor ctest sets, so
// both 1x and 2x are checked.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void shownWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("level") << "Personagem 2: o nível 'abc' não é um número inteiro válido.";
        QTest::newRow("letters") << "'abcdefg' is not a valid integer value.";
        QTest::newRow("digits") << "'99999999999' is not a valid integer value.";
        QTest::newRow("spaces") << "'xyz xyz xyz' is not a valid integer value.";
        // The no-break spaces tie the formula together, so this row wraps around a longer run than
        // a single word.
        QTest::newRow("fraction") << "Oponente 2: o Nível de Desafio '1/12' não é um número "
                                     "inteiro nem uma fração p/q com "
                                     "1\u00A0≤\u00A0p\u00A0<\u00A0q\u00A0≤\u00A010.";
    }
    void shownWhole() {
        QFETCH(QString, text);
        tallyforge::MessageBox box(nullptr, QMessageBox::Critical, text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* area = box.findChild<QScrollArea*>(QStringLiteral("MessageTextArea"));
        auto* shown = box.findChild<tallyforge::MessageText*>(QStringLiteral("MessageText"));
        QVERIFY(area != nullptr && shown != nullptr);
        QVERIFY2(!area->verticalScrollBar()->isVisible(), "a message shorter than the screen");
        const int width = area->viewport()->width();
        // The height depends on where the lines wrap, so it is asked for at the viewport's own
        // width.
        QVERIFY2(shown->heightForWidth(width) <= area->viewport()->height(),
                 qPrintable(QStringLiteral("%1 rows high at %2 px, %3 shown")
                                .arg(shown->heightForWidth(width))
                                .arg(width)
                                .arg(area->viewport()->height())));
        // The 1 makes up for integer division: half of a 1365 px screen counts as 682, and 683
        // still passes.
        QVERIFY(box.frameGeometry().width() <= box.screen()->availableGeometry().width() / 2 + 1);
        box.close();
    }
};

TALLYFORGE_WINDOW_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
