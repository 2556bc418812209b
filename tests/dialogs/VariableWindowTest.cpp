// The small variables window: shown on request, hidden (never destroyed) by its button or
// any other way of closing it, and refilled on request.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "model/CRoutine.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableWindow.h"

class VariableWindowTest : public QObject {
    Q_OBJECT

private:
    CRoutine routine_;

private slots:
    void initTestCase() {
        routine_.AddVariable("total", TYPE_INT, "");
        routine_.AddVariable("loop00", TYPE_INT, "loopindex*");
    }

    void startsHiddenWithItsTexts() {
        CVariableWindow window;
        QVERIFY(!window.isVisible());
        QVERIFY(!window.IsVisibleFlag());
        QVERIFY(!window.isModal());
        QCOMPARE(window.windowTitle(), QStringLiteral("変数小窓"));
        QCOMPARE(window.findChild<QLabel*>()->text(), QStringLiteral("現在使用中の変数です"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("hide"))->text(), QStringLiteral("小窓を隠す"));
        QCOMPARE(window.List().topLevelItemCount(), 0);
    }

    void hidingClearsTheFlagButKeepsTheWindow_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close") << 2;
    }
    void hidingClearsTheFlagButKeepsTheWindow() {
        QFETCH(int, how);
        auto* window = new CVariableWindow;
        QPointer<CVariableWindow> alive(window);
        window->ShowFor(&routine_);
        QVERIFY(window->isVisible());
        QVERIFY(window->IsVisibleFlag());
        QCOMPARE(window->List().topLevelItemCount(), 1);

        if (how == 0) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("hide")), Qt::LeftButton);
        } else if (how == 1) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->IsVisibleFlag());

        window->ShowFor(&routine_);
        QVERIFY(window->isVisible());
        QVERIFY(window->IsVisibleFlag());
        delete window;
    }

    void refreshRefillsWithoutShowing() {
        CRoutine routine;
        routine.AddVariable("a", TYPE_INT, "");
        CVariableWindow window;
        window.Refresh(&routine);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.List().topLevelItemCount(), 1);

        window.ShowFor(&routine);
        routine.AddVariable("b", TYPE_REAL, "");
        window.Refresh(&routine);
        QCOMPARE(window.List().topLevelItemCount(), 2);
        QVERIFY(window.IsVisibleFlag());
        window.Refresh(&routine_);  // another routine shown in the chart
        QCOMPARE(window.List().topLevelItem(0)->text(0), QStringLiteral("total"));
        QCOMPARE(window.List().topLevelItemCount(), 1);
    }
};

QTEST_MAIN(VariableWindowTest)
#include "VariableWindowTest.moc"
