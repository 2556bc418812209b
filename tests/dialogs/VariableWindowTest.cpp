// The small variables window: shown on request, hidden (never destroyed) by its button or
// any other way of closing it, and refilled on request.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableWindow.h"

// Builds one real CVariableWindow per test, without an event loop. routine_ is the shared routine
// from initTestCase; refreshRefillsWithoutShowing and valuesShowByNameAndSurviveARefill build
// routines of their own.
class VariableWindowTest : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase and only read afterwards. It holds two variables, but the tests
    // expect one row ("total"), so the one whose comment is "loopindex*" gets no row in the list.
    CRoutine routine_;

private slots:
    void initTestCase() {
        routine_.AddVariable("total", TYPE_INT, "");
        routine_.AddVariable("loop00", TYPE_INT, "loopindex*");
    }

    // Before any routine is given, the window is neither shown nor modal, its visibility flag is
    // clear, and its list has no rows. The buttons are found by object name "hide", not by text.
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

    // Three ways of hiding, read by the test below: 0 clicks the hide button, 1 presses Escape on
    // the window, 2 calls close().
    void hidingClearsTheFlagButKeepsTheWindow_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close") << 2;
    }
    void hidingClearsTheFlagButKeepsTheWindow() {
        QFETCH(int, how);
        // Made on the heap and watched by a QPointer, so that a deleteLater caused by any of the
        // three ways would really destroy it and turn alive into null.
        auto* window = new CVariableWindow;
        QPointer<CVariableWindow> alive(window);
        window->ShowFor(&routine_);
        QVERIFY(window->isVisible());
        QVERIFY(window->IsVisibleFlag());
        // routine_ has two variables but only one row, since the "loopindex*" variable is left
        // out.
        QCOMPARE(window->List().topLevelItemCount(), 1);

        if (how == 0) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("hide")), Qt::LeftButton);
        } else if (how == 1) {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            window->close();
        }
        // Delivers pending DeferredDelete events now. Without this, a window scheduled for
        // deletion would still look alive at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->IsVisibleFlag());

        // The same object must show again after being hidden; the test then deletes it itself,
        // since it has no parent.
        window->ShowFor(&routine_);
        QVERIFY(window->isVisible());
        QVERIFY(window->IsVisibleFlag());
        delete window;
    }

    // Refresh only rebuilds the rows from the routine given: a hidden window stays hidden, and a
    // shown one keeps IsVisibleFlag set.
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
        // Refreshing with a different routine replaces every row, so 2 rows become the single row
        // "total" of routine_.
        window.Refresh(&routine_);  // another routine shown in the chart
        QCOMPARE(window.List().topLevelItem(0)->text(0), QStringLiteral("total"));
        QCOMPARE(window.List().topLevelItemCount(), 1);
    }

    // The values of a run: matched to the rows by name (a Japanese one too), an array
    // summed up on its row and element by element below it, what the last instruction
    // changed in bold; kept across a refill, and an element row opened stays open.
    void valuesShowByNameAndSurviveARefill() {
        CRoutine routine;
        // The routine stores names as CP932 bytes while the list shows decoded text, so this row
        // is later found with the QString "数".
        const std::string kazu = cp932::Literal("数");
        routine.AddVariable(kazu, TYPE_INT, "");
        // An array variable of 3 elements; its type is the element type plus TYPE_ARRAY_OFFSET.
        routine.AddArrayVariable("a", TYPE_INT + TYPE_ARRAY_OFFSET, "", 3);
        routine.AddVariable("unused", TYPE_REAL, "");
        CVariableWindow window;
        window.ShowFor(&routine);
        // Each value entry is name, type and the value texts; the last argument names what the
        // last instruction changed. "unused" has no entry, so its value cell stays empty, and
        // "a[1]" marks only the second element.
        window.SetValues({{kazu, TYPE_INT, {"42"}}, {"a", TYPE_INT + TYPE_ARRAY_OFFSET, {"1", "2", "3"}}},
                         {"a[1]"});

        // Returns the first top-level row whose column 0 equals the name exactly, or nullptr if
        // none.
        auto row = [&window](const QString& name) {
            const QList<QTreeWidgetItem*> found = window.List().findItems(name, Qt::MatchExactly, 0);
            return found.isEmpty() ? nullptr : found.front();
        };
        const int value = CVariableWindow::kValueColumn;
        QCOMPARE(window.List().headerItem()->text(value), QStringLiteral("値"));
        QCOMPARE(row(QStringLiteral("数"))->text(value), QStringLiteral("42"));
        QCOMPARE(row(QStringLiteral("unused"))->text(value), QString());
        QTreeWidgetItem* array = row(QStringLiteral("a"));
        // The array row sums its elements up as "{1, 2, 3}", and its children are named a[0] to
        // a[2] with one value each.
        QCOMPARE(array->text(value), QStringLiteral("{1, 2, 3}"));
        QCOMPARE(array->childCount(), 3);
        QCOMPARE(array->child(2)->text(0), QStringLiteral("a[2]"));
        QCOMPARE(array->child(2)->text(value), QStringLiteral("3"));
        QVERIFY(array->child(1)->font(value).bold());
        QVERIFY(!array->child(0)->font(value).bold());
        QVERIFY(!row(QStringLiteral("数"))->font(value).bold());

        array->setExpanded(true);
        // The second run changes a[1] from 2 to 5 and marks only 数 as changed. Bold therefore
        // leaves a[1], the 数 row becomes bold in its name column, and the expanded array stays
        // open.
        window.SetValues({{kazu, TYPE_INT, {"43"}}, {"a", TYPE_INT + TYPE_ARRAY_OFFSET, {"1", "5", "3"}}}, {kazu});
        QVERIFY(array->isExpanded());
        QCOMPARE(array->child(1)->text(value), QStringLiteral("5"));
        QVERIFY(!array->child(1)->font(value).bold());
        QVERIFY(row(QStringLiteral("数"))->font(0).bold());

        // Refresh rebuilds rows but keeps the values last set: 数 still reads 43 and the array
        // still has its 3 element rows.
        window.Refresh(&routine);  // the chart was laid out again
        QCOMPARE(row(QStringLiteral("数"))->text(value), QStringLiteral("43"));
        QCOMPARE(row(QStringLiteral("a"))->childCount(), 3);

        // ClearValues empties every value cell and removes the element rows under the array.
        window.ClearValues();
        QCOMPARE(row(QStringLiteral("数"))->text(value), QString());
        QCOMPARE(row(QStringLiteral("a"))->childCount(), 0);
    }
};

QTEST_MAIN(VariableWindowTest)
#include "VariableWindowTest.moc"
