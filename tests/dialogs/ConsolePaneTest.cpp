// The console pane of a run in the window: the input line takes a line only while the
// program waits for one, hands it over in CP932 and echoes it; text CP932 cannot hold is
// refused with a message; output pieces join up as the program printed them.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "model/Cp932.h"
#include "ui/dialogs/CConsolePane.h"

class ConsolePaneTest : public QObject {
    Q_OBJECT

private slots:
    void aLineGoesToTheProgramOnlyWhileItWaits() {
        CConsolePane pane;
        QSignalSpy entered(&pane, &CConsolePane::LineEntered);
        pane.show();
        QVERIFY(!pane.Input().isEnabled());

        pane.AppendOutput(QStringLiteral("数を入れて"));
        pane.AppendOutput(QStringLiteral("ください: "));
        pane.SetWaitingForInput(true);
        QVERIFY(pane.Input().isEnabled());
        pane.Input().setText(QStringLiteral("１２"));
        QTest::keyClick(&pane.Input(), Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.front().front().value<std::string>(), cp932::Literal("１２"));
        QVERIFY(!pane.Input().isEnabled());
        QVERIFY(pane.Input().text().isEmpty());
        QCOMPARE(pane.Output().toPlainText(), QStringLiteral("数を入れてください: １２\n"));

        // Enter while nothing waits hands nothing over.
        pane.Input().setEnabled(true);
        pane.Input().setText(QStringLiteral("7"));
        QTest::keyClick(&pane.Input(), Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
    }

    void textCp932CannotHoldIsRefusedWithAMessage() {
        CConsolePane pane;
        QSignalSpy entered(&pane, &CConsolePane::LineEntered);
        pane.SetWaitingForInput(true);
        pane.Input().setText(QStringLiteral("김"));
        QTest::keyClick(&pane.Input(), Qt::Key_Return);
        QCOMPARE(entered.count(), 0);
        QVERIFY(pane.IsWaitingForInput());
        QCOMPARE(pane.Input().text(), QStringLiteral("김"));  // kept for the learner to correct
        QVERIFY(pane.State().text().contains(QStringLiteral("U+AE40")));
    }
};

QTEST_MAIN(ConsolePaneTest)
#include "ConsolePaneTest.moc"
