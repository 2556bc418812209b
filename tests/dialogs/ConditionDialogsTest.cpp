// The condition dialogs: the list of up to four relations joined by AND or OR, and the
// input of one relation with its relations offered by the left variable's type, the type
// check of a right-hand variable and the relation text it produces.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <map>

#include "dialogs/DialogShots.h"
#include "dialogs/ScriptedSeam.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/Cp932.h"
#include "ui/dialogs/CConditionInputDialog.h"
#include "ui/dialogs/CConditionListDialog.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListDialog.h"

namespace {

// Gives the CP932 bytes of a UTF-8 literal through cp932::Literal. Japanese names and right-hand
// texts can then be compared byte for byte with what the dialogs return.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Window titles the seam records when the left and right pickers open. Tests count these to learn
// how often a picker opened; the mismatch text below is the warning expected when a right
// variable's type does not fit the left.
const QString kLeftCaption = QStringLiteral("条件式（左辺）で比べたい変数");
const QString kRightCaption = QStringLiteral("条件式（右辺）で比べたい変数");
const QString kTypeMismatch = QStringLiteral("変数の型が違います。");

// Answers the variable list dialog of a picker by choosing the named variable (CP932);
// an array is followed by the index dialog, answered with that index.
void Choose(ScriptedSeam& seam, const std::string& name, const std::string& index = {}) {
    // Answers are queued in the order the dialogs will open: the variable list first, then the
    // index dialog for an array. The tests that end with seam.dialogs.empty() depend on this
    // order.
    seam.dialogs.push_back(
        ScriptedSeam::Accepting<CVariableListDialog>([name](CVariableListDialog& list) { QVERIFY(list.SelectName(name)); }));
    // An empty index means a plain variable, so no index dialog is queued. An unused answer would
    // be left in the queue and fail those emptiness checks.
    if (!index.empty()) {
        seam.dialogs.push_back(
            ScriptedSeam::Accepting<COneLineTextDialog>([index](COneLineTextDialog& d) { d.SetText(index); }));
    }
}

// Answers an input dialog through its own OK after working on it.
ScriptedSeam::DialogAnswer Input(std::function<void(CConditionInputDialog&)> fill) {
    // The fill function works on the input dialog while it is open modally. The answer then closes
    // it as accepted, so the caller sees whatever relation fill produced.
    return ScriptedSeam::Accepting<CConditionInputDialog>(std::move(fill));
}

// The relation codes whose buttons are enabled.
QList<int> EnabledRelations(const CConditionInputDialog& dialog) {
    // Codes 0 to 5 are the six relation buttons. The tests show 0 as "＝", 1 as "＜", 4 as "≧" and 5
    // as "≠" (for example "x＜10" and "r≠n").
    QList<int> codes;
    for (int code = 0; code < 6; ++code) {
        if (dialog.RelationButton(code).isEnabled()) {
            codes.append(code);
        }
    }
    return codes;
}

// Returns each line's shown text in list order, compared by the tests with chart renderings such
// as "x＜10" or "(true)".
QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) {
        rows.append(list.item(i)->text());
    }
    return rows;
}

}  // namespace

class ConditionDialogsTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test slot. initTestCase fills the routine once, and ids keeps the identifier
    // each name was given, so expected relation texts can be built without knowing identifiers in
    // advance.
    CTamar2Doc document;
    CRoutine routine;
    std::map<std::string, std::string> ids;  // CP932 name -> identifier

    // The item of a single variable, by name.
    std::string Item(const std::string& name) const {
        // Wraps the identifier in the item markers. If x's identifier were 7 this would give
        // "&%v7|&%".
        return "&%v" + ids.at(name) + "|&%";
    }
    // The relation text: left item, code digit, right side.
    std::string Relation(const std::string& left, int code, const std::string& right) const {
        // The code becomes one ASCII digit through char('0' + code), so this only holds for the
        // codes 0 to 5 used here. Relation("x", 1, "10") is Item("x") followed by "1" and then
        // "10".
        return Item(left) + char('0' + code) + right;
    }

    // A failing QVERIFY returns from this helper only, skipping the ids entry. The test is still
    // marked failed.
    void Add(const std::string& name, int type) {
        // Types above TYPE_ARRAY_OFFSET take the array path with the extra argument 5; the rest
        // are plain variables.
        QVERIFY(type > TYPE_ARRAY_OFFSET ? routine.AddArrayVariable(name, type, "", 5) : routine.AddVariable(name, type, ""));
        ids[name] = routine.FindVariableByName(name)->id;
    }

private slots:
    void initTestCase() {
        // The document must be attached before any dialog reads japaneseConditions. The value 0
        // selects the symbol form ("x＜10"), and 1 the sentence form checked further down.
        routine.document = &document;
        document.japaneseConditions = 0;
        Add("x", TYPE_INT);
        Add("n", TYPE_LONG);
        Add("r", TYPE_REAL);
        Add("c", TYPE_CHAR);
        Add("s", TYPE_TEXT);
        Add("flag", TYPE_BOOL);
        Add("a", TYPE_INT + TYPE_ARRAY_OFFSET);
        Add("cs", TYPE_CHAR + TYPE_ARRAY_OFFSET);
        // A name outside ASCII, used to check that CP932 names survive picking, presetting and
        // rendering.
        Add(J("平均"), TYPE_REAL);
    }

    // ---- the input dialog ----

    void theLeftVariableDecidesTheRelationsOffered() {
        // Each case gives a left variable, an optional array index and the relation codes expected
        // to be enabled.
        struct Case {
            const char* name;
            const char* index;
            QList<int> relations;
        };
        const QList<int> all{0, 1, 2, 3, 4, 5};
        const QList<int> equality{0, 5};
        // Numeric kinds (int, long, real and an int array's element) offer all six relations.
        // Char, text, bool and a char array's element offer only 0 and 5.
        const Case cases[] = {
            {"x", "", all},        {"n", "", all},         {"r", "", all},      {"a", "1", all},  // an int array's element
            {"c", "", equality},   {"s", "", equality},    {"flag", "", equality},
            {"cs", "2", equality},  // a char array's element
        };
        for (const Case& c : cases) {
            ScriptedSeam seam;
            CConditionInputDialog dialog(seam, routine);
            // Before a left side exists, nothing can be chosen: no relation, both edits read-only,
            // no right picker and no OK.
            QCOMPARE(EnabledRelations(dialog), QList<int>());
            QVERIFY(dialog.LeftEdit().IsReadOnly());
            QVERIFY(dialog.RightEdit().IsReadOnly());
            QVERIFY(!dialog.RightButton().isEnabled());
            QVERIFY(!dialog.OkButton().isEnabled());

            // The answers must be queued before the click, because the picker runs modally inside
            // the click handler.
            Choose(seam, c.name, c.index);
            dialog.LeftButton().click();
            QCOMPARE(seam.titles.first(), kLeftCaption);
            // QVERIFY2 with the name labels which case failed, since the loop runs them all in one
            // slot.
            QVERIFY2(EnabledRelations(dialog) == c.relations, c.name);
            QCOMPARE(dialog.RelationCode(), 0);  // "＝" until another is chosen
            QVERIFY(!dialog.RightEdit().IsReadOnly());
            QVERIFY(dialog.RightButton().isEnabled());
            QVERIFY(!dialog.OkButton().isEnabled());  // the right side is still empty
            // Typing one character fills the right side, and that alone turns OK on once a left
            // side exists.
            QVERIFY(dialog.RightEdit().TypeText(QStringLiteral("1")));
            QVERIFY(dialog.OkButton().isEnabled());
            // An empty queue proves the index dialog really opened for the array cases.
            QVERIFY(seam.dialogs.empty());
        }
    }

    // "＜" (1) is allowed for x but not for c. Switching the left side to c therefore drops the
    // code to 0 and clears the typed "10".
    void aRelationTheNewLeftVariableForbidsFallsBackToEqual() {
        ScriptedSeam seam;
        CConditionInputDialog dialog(seam, routine);
        Choose(seam, "x");
        dialog.LeftButton().click();
        dialog.RelationButton(1).click();
        dialog.RightEdit().TypeText(QStringLiteral("10"));
        Choose(seam, "c");
        dialog.LeftButton().click();
        QCOMPARE(dialog.RelationCode(), 0);
        QCOMPARE(dialog.RightEdit().GetText(), std::string());  // a new left side clears the right
        QVERIFY(!dialog.OkButton().isEnabled());

        // A relation still allowed is kept.
        dialog.RelationButton(5).click();
        Choose(seam, "s");
        dialog.LeftButton().click();
        QCOMPARE(dialog.RelationCode(), 5);
    }

    void aRightVariableMustBeOfTheLeftOnesKind() {
        struct Case {
            const char* left;
            const char* right;
            const char* rightIndex;
            bool accepted;
        };
        // Numeric kinds match one another: int with real, real with long, int with an int array's
        // element. Char matches char and a char array's element, while text and bool match only
        // themselves.
        const Case cases[] = {
            {"x", "r", "", true},      {"r", "n", "", true},    {"x", "a", "0", true},  // an int array's element
            {"c", "c", "", true},      {"s", "s", "", true},    {"flag", "flag", "", true},
            {"c", "cs", "0", true},    {"x", "s", "", false},   {"c", "x", "", false},
            {"flag", "x", "", false},  {"s", "c", "", false},   {"r", "cs", "1", false},
        };
        for (const Case& c : cases) {
            const QByteArray label = QByteArray(c.left) + " vs " + c.right;
            ScriptedSeam seam;
            CConditionInputDialog dialog(seam, routine);
            Choose(seam, c.left);
            dialog.LeftButton().click();
            Choose(seam, c.right, c.rightIndex);
            // A refused variable brings a warning and reopens the right picker. This extra answer
            // cancels that second opening, which is why the right caption is counted twice below.
            if (!c.accepted) {
                seam.dialogs.push_back(ScriptedSeam::Cancelling());  // the picker opens again
            }
            dialog.RightButton().click();
            // Also covers the refused r against cs with index "1". The index dialog is consumed
            // there too, so the type is refused only after the index is entered.
            QVERIFY2(seam.dialogs.empty(), label);
            if (c.accepted) {
                QVERIFY2(seam.messages.isEmpty(), label);
                QVERIFY2(!dialog.RightEdit().GetText().empty(), label);
                QCOMPARE(seam.titles.count(kRightCaption), 1);
            } else {
                QVERIFY2(seam.messages.size() == 1, label);
                QCOMPARE(seam.messages[0].text, kTypeMismatch);
                QCOMPARE(seam.messages[0].caption, QStringLiteral("型違い"));
                QVERIFY(seam.messages[0].icon == DialogSeam::Icon::Warning);
                QVERIFY2(dialog.RightEdit().GetText().empty(), label);
                QCOMPARE(seam.titles.count(kRightCaption), 2);
            }
        }
    }

    // s does not fit x, so the picker reopens. The second queued choice, 平均 (real), is then
    // accepted, giving one message and the titles left, right, right.
    void aRefusedRightVariableCanBeFollowedByAGoodOne() {
        ScriptedSeam seam;
        CConditionInputDialog dialog(seam, routine);
        Choose(seam, "x");
        dialog.LeftButton().click();
        Choose(seam, "s");
        Choose(seam, J("平均"));
        dialog.RightButton().click();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.titles, QStringList({kLeftCaption, kRightCaption, kRightCaption}));
        // accept() is called directly, and no relation was clicked, so the code stays 0.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Condition(), Relation("x", 0, Item(J("平均"))));
    }

    void theResultIsLeftItemRelationDigitAndRightSide() {
        struct Case {
            const char* left;
            const char* leftIndex;
            int code;
            QString typed;      // typed into the right side first
            const char* right;  // then a variable inserted after it (or none)
            std::string expected;
        };
        // The expected item of a's element at index 1, written out by hand because Item covers
        // only plain variables.
        const std::string aElement = "&%v" + ids.at("a") + "|!&1&!&%";
        // Typed text comes first and an inserted variable goes after it. So "-" followed by n
        // gives "-" plus Item("n"), and "ソ" checks that a trail byte equal to a backslash is kept
        // as is.
        const Case cases[] = {
            {"x", "", 4, QStringLiteral("10"), "", Relation("x", 4, "10")},  // "≧" is the digit 4
            {"x", "", 1, QString(), "r", Relation("x", 1, Item("r"))},
            {"r", "", 3, QStringLiteral("-"), "n", Relation("r", 3, "-" + Item("n"))},
            {"c", "", 5, QStringLiteral("あ"), "", Relation("c", 5, J("あ"))},
            {"s", "", 0, QStringLiteral("ソ"), "", Relation("s", 0, J("ソ"))},  // a trail byte equal to "\"
            {"a", "1", 2, QStringLiteral("0"), "", aElement + "2" + "0"},
        };
        for (const Case& c : cases) {
            ScriptedSeam seam;
            CConditionInputDialog dialog(seam, routine);
            // Showing the dialog, making it active and focusing the edit are needed for the Return
            // key to reach the edit and trigger acceptance.
            dialog.show();
            Choose(seam, c.left, c.leftIndex);
            dialog.LeftButton().click();
            dialog.RelationButton(c.code).click();
            if (!c.typed.isEmpty()) {
                QVERIFY(dialog.RightEdit().TypeText(c.typed));
            }
            // An empty right name means the case has no inserted variable.
            if (*c.right != '\0') {
                Choose(seam, c.right);
                dialog.RightButton().click();
            }
            QApplication::setActiveWindow(&dialog);
            dialog.RightEdit().setFocus();
            QTest::keyClick(&dialog.RightEdit(), Qt::Key_Return);  // Enter in the edit is "決定"
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Condition(), c.expected);
            QVERIFY(seam.messages.isEmpty());
        }
    }

    void aPresetIsSplitAndGivenBackByteForByte() {
        struct Case {
            std::string relation;
            int code;
            QList<int> relations;
            QString left;  // as shown
            QString right;
        };
        const QList<int> all{0, 1, 2, 3, 4, 5};
        // Shown text is readable ("n+1", "cs[x]"), while Condition must give back the exact preset
        // bytes. The fourth case is a char array element indexed by x, with code 0 and c on the
        // right.
        const Case cases[] = {
            {Relation("x", 1, "10"), 1, all, QStringLiteral("x"), QStringLiteral("10")},
            {Relation("r", 4, Item("n") + "+1"), 4, all, QStringLiteral("r"), QStringLiteral("n+1")},
            {Relation("c", 5, J("ボ")), 5, {0, 5}, QStringLiteral("c"), QStringLiteral("ボ")},
            {"&%v" + ids.at("cs") + "|!&$&v" + ids.at("x") + "|$&&!&%" + "0" + Item("c"), 0, {0, 5},
             QStringLiteral("cs[x]"), QStringLiteral("c")},
            {Relation(J("平均"), 2, "0.5"), 2, all, QStringLiteral("平均"), QStringLiteral("0.5")},
        };
        for (const Case& c : cases) {
            ScriptedSeam seam;
            CConditionInputDialog dialog(seam, routine);
            dialog.SetCondition(c.relation);
            QCOMPARE(EnabledRelations(dialog), c.relations);
            QCOMPARE(dialog.RelationCode(), c.code);
            QCOMPARE(dialog.LeftEdit().DisplayText(), c.left);
            QCOMPARE(dialog.RightEdit().DisplayText(), c.right);
            QVERIFY(!dialog.RightEdit().IsReadOnly());
            QVERIFY(dialog.RightButton().isEnabled());
            QVERIFY(dialog.OkButton().isEnabled());
            dialog.accept();
            QCOMPARE(dialog.Condition(), c.relation);
        }
    }

    void aPresetThatIsNoComparisonLeavesTheDialogEmpty() {
        ScriptedSeam seam;
        CConditionInputDialog dialog(seam, routine);
        // The list shows this relation as "(true)", but as a preset it is no comparison. The input
        // therefore keeps no left side and offers nothing.
        dialog.SetCondition("&%bt&%");
        QCOMPARE(dialog.LeftEdit().GetText(), std::string());
        QCOMPARE(EnabledRelations(dialog), QList<int>());
        QVERIFY(!dialog.OkButton().isEnabled());
    }

    void okNeedsBothSides() {
        ScriptedSeam seam;
        CConditionInputDialog dialog(seam, routine);
        // OK is the default button but is disabled, so Return leaves the result at 0. Calling
        // accept() directly runs the check and shows the first warning.
        QTest::keyClick(&dialog, Qt::Key_Return);  // the disabled default button does nothing
        QCOMPARE(dialog.result(), 0);
        dialog.accept();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("左辺の変数を選んで下さい。"));

        Choose(seam, "x");
        dialog.LeftButton().click();
        // With only a left side, accept() warns about the right side instead, and Condition stays
        // empty.
        dialog.accept();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(seam.messages.last().text, QStringLiteral("右辺に何か入れて下さい。"));
        QCOMPARE(dialog.Condition(), std::string());

        dialog.RightEdit().TypeText(QStringLiteral("0"));
        // Moves the caret in front of the single "0" so that Delete removes it, leaving the right
        // side empty.
        dialog.RightEdit().StepCaretBack(1);
        QTest::keyClick(&dialog.RightEdit(), Qt::Key_Delete);
        QVERIFY(!dialog.OkButton().isEnabled());  // emptied again
    }

    // ---- the list dialog ----

    void theFirstInputOpensAtOnceAndItsAnswerEndsTheList() {
        // The caption becomes the title of the input that opens first. It is the first recorded
        // title, ahead of the left picker's.
        const std::string caption = J("条件分岐「もし、下の条件だったら･･･」");
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        list.SetCaption(caption);
        seam.dialogs.push_back(Input([](CConditionInputDialog& d) {
            d.LeftButton().click();
            d.RelationButton(1).click();
            d.RightEdit().TypeText(QStringLiteral("10"));
        }));
        Choose(seam, "x");
        // Open runs the first input at once, and accepting it accepts the list with that one
        // relation. AND is the default mode, and RoutineChanged stays false because no variable
        // was created.
        list.Open();
        QCOMPARE(list.result(), int(QDialog::Accepted));
        QCOMPARE(seam.titles, QStringList({QStringLiteral("条件分岐「もし、下の条件だったら･･･」"), kLeftCaption}));
        QCOMPARE(list.Conditions(), std::vector<std::string>({Relation("x", 1, "10")}));
        QVERIFY(list.AndMode());
        QVERIFY(!list.RoutineChanged());
        QCOMPARE(list.Header().text(), QStringLiteral("条件分岐「もし、下の条件だったら･･･」"));

        // The earlier execCount of 2 came from the input and its picker. The second Open adds
        // nothing.
        list.Open();  // the opening runs once
        QCOMPARE(seam.execCount, 2);
    }

    void cancellingTheFirstInputCancelsTheList() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        list.Open();
        QCOMPARE(list.result(), int(QDialog::Rejected));
        // Without SetCaption the input keeps its own title, and the list header keeps its own
        // default text.
        QCOMPARE(seam.titles, QStringList({QStringLiteral("条件式の入力")}));  // the default input title
        QCOMPARE(list.Header().text(), QStringLiteral("おーい"));
        QVERIFY(list.Conditions().empty());
        QVERIFY(seam.messages.isEmpty());
    }

    void showingTheListOpensTheFirstInput() {
        // show() queues the opening rather than running it inside the call. QTRY_VERIFY waits
        // until the list hides itself, for both an accepted and a cancelled first input.
        for (const bool accepted : {true, false}) {
            ScriptedSeam seam;
            CConditionListDialog list(seam, routine);
            if (accepted) {
                seam.dialogs.push_back(Input([](CConditionInputDialog& d) {
                    d.LeftButton().click();
                    d.RightEdit().TypeText(QStringLiteral("A"));
                }));
                Choose(seam, "c");
            } else {
                seam.dialogs.push_back(ScriptedSeam::Cancelling());
            }
            list.show();
            QTRY_VERIFY(!list.isVisible());
            QCOMPARE(list.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
            QVERIFY(seam.dialogs.empty());
            if (accepted) {
                // No relation button was clicked, so the code is the default 0.
                QCOMPARE(list.Conditions(), std::vector<std::string>({Relation("c", 0, "A")}));
            }
        }
    }

    void aPresetListShowsItsRelationsAsTheChartDoes() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        // The false argument selects OR. The third entry checks that a non-comparison is still
        // listed.
        list.SetConditions({Relation("x", 1, "10"), Relation("r", 4, Item("n")), "&%bt&%"}, false);
        list.Open();
        // A list with relations opens nothing, so the execCount is 0 and the first row is current.
        QCOMPARE(seam.execCount, 0);  // nothing opens for a list that has relations
        QCOMPARE(Rows(list.List()), QStringList({QStringLiteral("x＜10"), QStringLiteral("r≧n"), QStringLiteral("(true)")}));
        QCOMPARE(list.List().currentRow(), 0);
        QVERIFY(list.OrButton().isChecked());
        QVERIFY(!list.AndMode());
        list.AndButton().click();
        QVERIFY(list.AndMode());

        // The flag is set before construction and reset right after SetConditions, so rendering
        // happens by then. Resetting it keeps the later tests on the symbol form.
        document.japaneseConditions = 1;
        CConditionListDialog japanese(seam, routine);
        japanese.SetConditions({Relation("x", 1, "10")}, true);
        document.japaneseConditions = 0;
        QCOMPARE(Rows(japanese.List()), QStringList({QStringLiteral("x が 10より小さい")}));
    }

    void noMoreThanFourRelations() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        list.SetConditions({Relation("x", 0, "1"), Relation("x", 0, "2")}, true);
        list.Open();
        // Two relations are added to the two preset ones. Each add keeps the list open and selects
        // the new last row.
        for (const char* value : {"3", "4"}) {
            QVERIFY(list.AddButton().isEnabled());
            seam.dialogs.push_back(Input([value](CConditionInputDialog& d) {
                d.LeftButton().click();
                d.RightEdit().TypeText(QString::fromLatin1(value));
            }));
            Choose(seam, "x");
            list.AddButton().click();
            QCOMPARE(list.result(), 0);  // the list stays open
            QCOMPARE(list.List().currentRow(), list.List().count() - 1);
        }
        QCOMPARE(list.Conditions().size(), 4u);
        QCOMPARE(list.Conditions()[3], Relation("x", 0, "4"));
        QVERIFY(!list.AddButton().isEnabled());
        // At four the button is off and AddCondition opens nothing. The execCount stays 4: two
        // inputs and their two pickers.
        list.AddCondition();  // does nothing at four
        QCOMPARE(seam.execCount, 4);
        QCOMPARE(list.Conditions().size(), 4u);

        // A cancelled input leaves a list that has relations as it was.
        list.DeleteCondition();
        QVERIFY(list.AddButton().isEnabled());
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        list.AddButton().click();
        QCOMPARE(list.Conditions().size(), 3u);
        QCOMPARE(list.result(), 0);
    }

    void deletingKeepsThePlaceAndTheLastOneCancelsTheList() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        list.SetConditions({Relation("x", 0, "1"), Relation("x", 0, "2"), Relation("x", 0, "3")}, true);
        list.Open();
        // With no row selected, deleting does nothing.
        list.List().clearSelection();
        list.DeleteButton().click();  // nothing selected: nothing happens
        QCOMPARE(list.Conditions().size(), 3u);

        // Deleting row 1 of three keeps row 1 current, which now holds "x＝3".
        list.List().setCurrentRow(1);
        list.DeleteButton().click();
        QCOMPARE(Rows(list.List()), QStringList({QStringLiteral("x＝1"), QStringLiteral("x＝3")}));
        QCOMPARE(list.List().currentRow(), 1);
        // Deleting the last row moves the selection to the row before it. Deleting the only
        // remaining row then rejects the whole list.
        list.DeleteButton().click();  // the last line: the one before it is selected
        QCOMPARE(Rows(list.List()), QStringList({QStringLiteral("x＝1")}));
        QCOMPARE(list.List().currentRow(), 0);
        QCOMPARE(list.result(), 0);
        list.DeleteButton().click();
        QCOMPARE(list.result(), int(QDialog::Rejected));
        QVERIFY(list.Conditions().empty());
        QVERIFY(seam.messages.isEmpty());
    }

    void changingPresetsTheInputAndReplacesTheRelation() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        list.SetCaption(J("下の条件の間、繰り返し･･･"));
        list.SetConditions({Relation("x", 0, "1"), Relation("r", 3, Item("n"))}, true);
        list.show();
        // Lets the queued opening run. Because the list has relations, nothing opens.
        QTest::qWait(0);  // the opening
        // The change input is preset from row 1, so its left, code and right are checked before
        // the code is switched to 5.
        seam.dialogs.push_back(Input([this](CConditionInputDialog& d) {
            QCOMPARE(d.LeftEdit().GetText(), Item("r"));
            QCOMPARE(d.RelationCode(), 3);
            QCOMPARE(d.RightEdit().GetText(), Item("n"));
            d.RelationButton(5).click();
        }));
        const QListWidget& rows = list.List();
        const QRect second = rows.visualItemRect(rows.item(1));
        // The click selects row 1 and the double click opens the change on it. The input takes the
        // list caption, which is the only recorded title.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTest::mouseDClick(rows.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QCOMPARE(seam.titles, QStringList({QStringLiteral("下の条件の間、繰り返し･･･")}));
        QCOMPARE(list.Conditions(), std::vector<std::string>({Relation("x", 0, "1"), Relation("r", 5, Item("n"))}));
        QCOMPARE(Rows(rows).last(), QStringLiteral("r≠n"));
        QCOMPARE(rows.currentRow(), 1);

        seam.dialogs.push_back(ScriptedSeam::Cancelling());  // a cancelled change keeps the relation
        list.ChangeButton().click();
        QCOMPARE(list.Conditions()[1], Relation("r", 5, Item("n")));
        // Return accepts the list because it has at least one relation.
        QTest::keyClick(&list, Qt::Key_Return);  // Enter is "決定"
        QCOMPARE(list.result(), int(QDialog::Accepted));
    }

    void okWithoutARelationIsRefused() {
        ScriptedSeam seam;
        CConditionListDialog list(seam, routine);
        // An empty list is refused with a warning. Delete and Change stay off while there are no
        // rows.
        list.accept();
        QCOMPARE(list.result(), 0);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("条件が何もありません。"));
        QCOMPARE(seam.messages[0].caption, QStringLiteral("無い！"));
        QVERIFY(seam.messages[0].icon == DialogSeam::Icon::Warning);
        QVERIFY(!list.DeleteButton().isEnabled());
        QVERIFY(!list.ChangeButton().isEnabled());
    }

    void aVariableCreatedInAPickerIsReported() {
        // A routine of its own, so the created "k" does not enter the routine shared by the other
        // slots.
        CRoutine own;
        QVERIFY(own.AddVariable("x", TYPE_INT, ""));
        ScriptedSeam seam;
        CConditionListDialog list(seam, own);
        // Item of x, code 0, right side "1".
        const std::string relation = "&%v" + own.FindVariableByName("x")->id + "|&%01";
        list.SetConditions({relation}, true);
        list.Open();
        // Change: the left picker creates "k" and is then cancelled.
        seam.dialogs = {Input([](CConditionInputDialog& d) { d.LeftButton().click(); }),
                        [](QDialog& dialog) {
                            dynamic_cast<CVariableListDialog&>(dialog).NewButton().click();
                            return int(QDialog::Rejected);
                        },
                        ScriptedSeam::Accepting<CNewVariableDialog>(
                            [](CNewVariableDialog& d) { d.NameEdit().setText(QStringLiteral("k")); })};
        // The input's left side is unchanged, so the relation stays the same. RoutineChanged still
        // reports that the picker created "k".
        list.ChangeCondition();
        QVERIFY(seam.dialogs.empty());
        QVERIFY(own.FindVariableByName("k") != nullptr);
        QVERIFY(list.RoutineChanged());
        QCOMPARE(list.Conditions(), std::vector<std::string>({relation}));
    }

    // Pictures of the dialogs for a person to look at, when TAMARISK_SHOTS names a folder.
    void shots() {
        TAMARISK_SHOTS_FOLDER(folder)
        ScriptedSeam seam;
        // Dialogs are filled but never executed, so no seam answers are queued here.
        CConditionListDialog list(seam, routine);
        list.SetCaption(J("条件分岐「もし、下の条件だったら･･･」"));
        list.SetConditions({Relation("x", 1, "10"), Relation(J("平均"), 4, Item("r")), Relation("c", 5, J("あ"))}, true);
        SaveShot(list, folder, QStringLiteral("condition-list"));
        CConditionInputDialog empty(seam, routine);
        SaveShot(empty, folder, QStringLiteral("condition-input-empty"));
        CConditionInputDialog preset(seam, routine);
        // A preset with an array element of a indexed by x, code 3, and a right side of 平均
        // followed by "*2".
        preset.SetCondition("&%v" + ids.at("a") + "|!&$&v" + ids.at("x") + "|$&&!&%" + "3" + Item(J("平均")) + "*2");
        SaveShot(preset, folder, QStringLiteral("condition-input-preset"));
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. Because Q_OBJECT is
// declared in a .cpp file, the moc output must be included here.
QTEST_MAIN(ConditionDialogsTest)
#include "ConditionDialogsTest.moc"
