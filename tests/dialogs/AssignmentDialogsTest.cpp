// The assignment dialog with its function dialog, and the repeat-count dialog: what they
// enable, what they refuse and with which words, and the texts a node gets from them.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include "dialogs/DialogShots.h"
#include "dialogs/ScriptedSeam.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CAssignmentDialog.h"
#include "ui/dialogs/CDisplayFormatDialog.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CFunctionDialog.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CRepeatCountDialog.h"
#include "ui/dialogs/CVariableListDialog.h"

namespace {

// Turns a UTF-8 source literal into the CP932 byte string that the model and dialogs work with, so
// Japanese names such as 合計 can be written directly in the tests.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Goes the other way, from CP932 bytes to a QString, so stored items can be put into UTF-8 display
// text.
QString Q(const std::string& cp932Text) {
    return QString::fromStdString(cp932::ToUtf8(cp932Text));
}

// Wraps an id in the item markers used inside stored expressions; for example, id 1 gives
// "&%v1|&%".
std::string Item(const std::string& id) {
    return "&%v" + id + "|&%";
}

// Queues an answer that selects a name in the variable list and accepts it. The QVERIFY fails the
// test if the name is missing from the list.
ScriptedSeam::DialogAnswer Choosing(const std::string& name) {
    return ScriptedSeam::Accepting<CVariableListDialog>(
        [name](CVariableListDialog& list) { QVERIFY(list.SelectName(name)); });
}

// Answers the one-line dialog that asks for an array index by filling in the given text, such as
// an index variable's item.
ScriptedSeam::DialogAnswer Index(const std::string& text) {
    return ScriptedSeam::Accepting<COneLineTextDialog>([text](COneLineTextDialog& d) { d.SetText(text); });
}

// Answers the function dialog by selecting the named function row and accepting it.
ScriptedSeam::DialogAnswer Function(const std::string& name) {
    return ScriptedSeam::Accepting<CFunctionDialog>([name](CFunctionDialog& d) { QVERIFY(d.SelectName(name)); });
}

// Answers the picker's list dialog by renaming a variable there, then leaving it.
void Renaming(ScriptedSeam& seam, const std::string& from, const QString& to) {
    // The first answer is consumed by the list dialog. Clicking the change button there opens the
    // new-variable dialog while this answer is still running, so that nested dialog takes the
    // second queued answer. Both answers must therefore be queued before the picker opens.
    seam.dialogs.push_back([from](QDialog& dialog) {
        auto& list = dynamic_cast<CVariableListDialog&>(dialog);
        if (list.SelectName(from)) {
            list.ChangeButton().click();
        }
        // Leaves the list without choosing a variable, so only the rename has an effect.
        return int(QDialog::Rejected);
    });
    seam.dialogs.push_back(
        ScriptedSeam::Accepting<CNewVariableDialog>([to](CNewVariableDialog& d) { d.NameEdit().setText(to); }));
}

// Picks one of the display-format radio buttons by its choice value and types the digit count
// before accepting.
ScriptedSeam::DialogAnswer Format(int choice, const QString& digits) {
    return ScriptedSeam::Accepting<CDisplayFormatDialog>([choice, digits](CDisplayFormatDialog& d) {
        d.ChoiceButton(choice).click();
        d.DigitsEdit().setText(digits);
    });
}

// The repeat-count dialog refuses both "%" and ";" with this single message. The assignment
// dialog's refusal text lacks those two characters, because there "%" gets its own mod message and
// ";" cuts the text instead.
const QString kRepeatCountRefused = QStringLiteral("使用不可能な記号が使われています\n「\"\\^'&%$#!=~|{}`@:;?<>」");
const QString kIndexNotInteger = QStringLiteral("配列変数の添字は整数変数でなくてはいけません。");

}  // namespace

class AssignmentDialogsTest : public QObject {
    Q_OBJECT

private:
    CRoutine routine;
    // Ids of the variables added in initTestCase, kept so that expected stored texts can be built
    // from items.
    std::string count, big, r, a, i, total, rounds;  // identifiers

    // Looks up a variable that initTestCase has already added and returns its id; the tests keep
    // ids rather than names because stored texts refer to variables by id.
    std::string Id(const std::string& name) const {
        return routine.FindVariableByName(name)->id;
    }
    // "{count}" and the like stand for the variables' items.
    QString Expand(const QString& text) const {
        // Only the four placeholders in the table are replaced, so "a" and "i" cannot be written
        // as "{a}" or "{i}"; tests that need them build their items with Item directly. Any other
        // text, including raw "&%v1|" fragments, passes through unchanged.
        QString expanded = text;
        const std::pair<const char*, std::string> items[] = {
            {"{count}", Item(count)}, {"{big}", Item(big)}, {"{r}", Item(r)}, {"{total}", Item(total)}};
        for (const auto& [token, item] : items) {
            expanded.replace(QLatin1String(token), Q(item));
        }
        return expanded;
    }
    std::string Bytes(const QString& text) const {
        // Expands the placeholders and then turns the UTF-8 text into the CP932 bytes the dialogs
        // store, so data rows can be written as readable QString literals and still be compared
        // byte for byte with Result() and Count().
        return *cp932::FromUtf8(Expand(text).toStdString());
    }

private slots:
    void initTestCase() {
        // Adds an int, a long, a real, a 10-element int array, an index int and two Japanese-named
        // variables. Each Add must succeed, since later tests look them up by name.
        QVERIFY(routine.AddVariable("count", TYPE_INT, ""));
        QVERIFY(routine.AddVariable("big", TYPE_LONG, ""));
        QVERIFY(routine.AddVariable("r", TYPE_REAL, ""));
        // The array type is the element type plus TYPE_ARRAY_OFFSET, and the last argument is its
        // element count.
        QVERIFY(routine.AddArrayVariable("a", TYPE_INT + TYPE_ARRAY_OFFSET, "", 10));
        QVERIFY(routine.AddVariable("i", TYPE_INT, ""));
        QVERIFY(routine.AddVariable(J("合計"), TYPE_REAL, ""));
        QVERIFY(routine.AddVariable(J("回数"), TYPE_INT, ""));
        // The ids are fetched only after all the adds, and Qt runs initTestCase before every other
        // slot, so each test sees them filled in.
        count = Id("count");
        big = Id("big");
        r = Id("r");
        a = Id("a");
        i = Id("i");
        total = Id(J("合計"));
        rounds = Id(J("回数"));
    }

    // ---- the assignment dialog ----

    void nothingButTheLeftButtonWorksUntilALeftVariableIsChosen() {
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("変数へ代入・計算"));
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("左辺の変数"));
        QVERIFY(!dialog.Edit().isEnabled());
        QVERIFY(!dialog.VariableButton().isEnabled());
        QVERIFY(!dialog.FunctionButton().isEnabled());
        QVERIFY(!dialog.OkButton().isEnabled());

        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        dialog.LeftButton().click();
        // The seam records the title of each dialog it answered, which shows that the left button
        // opened the target-variable picker.
        QCOMPARE(seam.titles, QStringList({QStringLiteral("計算結果を入れる変数")}));
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("左辺の変数"));
        QVERIFY(!dialog.OkButton().isEnabled());
        // Accepting with no left side is turned into a rejection without any message.
        dialog.accept();  // no left side: nothing a node could hold
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(seam.messages.isEmpty());
    }

    // A name holding "&" shows as it stands on the button, not as a shortcut mark.
    void aNameWithAnAmpersandShowsAsItStands() {
        CRoutine own;
        QVERIFY(own.AddVariable("r&d", TYPE_INT, ""));
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, own);
        dialog.SetLeft(Item(own.FindVariableByName("r&d")->id));
        // Qt treats a single "&" in button text as a shortcut marker, so the dialog doubles it;
        // the button then shows "r&d" literally.
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("r&&d"));
    }

    // An array element as the left side: its index is asked, its name shows with the index,
    // and the stored text splits back at the "=" after the whole element.
    void anArrayElementOnTheLeft() {
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        seam.dialogs.push_back(Choosing("a"));
        seam.dialogs.push_back(Index(Item(i)));
        dialog.LeftButton().click();
        // Both queued answers, the list choice and then the index, were consumed. The array choice
        // is what made the dialog ask for an index.
        QVERIFY(!seam.unanswered);
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("a[i]"));
        QVERIFY(dialog.Edit().isEnabled());
        QVERIFY(dialog.VariableButton().isEnabled());
        QVERIFY(dialog.FunctionButton().isEnabled());
        QVERIFY(dialog.OkButton().isEnabled());

        QVERIFY(dialog.Edit().TypeText(QStringLiteral("i*2")));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The index item is nested inside the array item with its own markers, so the "=" that
        // follows belongs to the assignment and not to the element.
        const std::string left = "&%v" + a + "|!&$&v" + i + "|$&&!&%";
        QCOMPARE(dialog.Result(), left + "=i*2");

        const CAssignmentDialog::Parts parts = CAssignmentDialog::Split(dialog.Result());
        QCOMPARE(parts.left, left);
        QCOMPARE(parts.right, std::string("i*2"));
        // Choosing variables alone does not change the routine; only a rename or a new variable
        // would.
        QVERIFY(!dialog.RoutineChanged());
    }

    void splittingStoredTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // Each row gives a stored text and the expected left and right parts. Placeholders are
        // expanded before the split.
        QTest::newRow("scalar") << "{count}={r}*2" << "{count}" << "{r}*2";
        QTest::newRow("empty right side") << "{total}=" << "{total}" << "";
        // Whenever the text does not start with a complete item followed by "=", the left part
        // comes back empty and the whole text goes to the right.
        QTest::newRow("no item first") << "x=1" << "" << "x=1";
        QTest::newRow("item without =") << "{count}+1" << "" << "{count}+1";
        // The opening "&%v1|" is never closed by "&%", so no item is recognised here even though
        // an "=" follows.
        QTest::newRow("unclosed item") << "&%v1|=1" << "" << "&%v1|=1";
    }
    void splittingStoredTexts() {
        QFETCH(QString, stored);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // Split is static, so it can be tested without building a dialog.
        const CAssignmentDialog::Parts parts = CAssignmentDialog::Split(Bytes(stored));
        QCOMPARE(parts.left, Bytes(left));
        QCOMPARE(parts.right, Bytes(right));
    }

    // Each right side gives either its message (the dialog stays open) or the stored text.
    void rightSideChecks_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString pow = QStringLiteral("関数の「pow」を使って下さい。\npow(A,B)・・・AのB乗");
        // A row with an empty message must be accepted and store the left item, "=", and the right
        // side. A row with a message must be refused and leave Result empty.
        QTest::newRow("empty") << "" << "右辺に何か入れて下さい。" << "";
        QTest::newRow("opened, not closed") << "({count}+1" << "括弧の数が合っていません。" << "";
        QTest::newRow("closed twice") << "({count}+1))" << "括弧の数が合っていません。" << "";
        QTest::newRow("double star") << "{r}**2" << "｢**｣はべき乗として使えません。" + pow << "";
        QTest::newRow("caret") << "{r}^2" << "｢ ^ ｣はべき乗として使えません。" + pow << "";
        // A caret after the ";" is still reported, so the power check sees the text beyond the
        // semicolon even though that part is later dropped.
        QTest::newRow("caret after a semicolon") << "1;{r}^2" << "｢ ^ ｣はべき乗として使えません。" + pow << "";
        QTest::newRow("refused character")
            << "{count}?1" << "使用不可能な記号が使われています\n「\"\\^'&$#!=~|{}`@:?<>」" << "";
        QTest::newRow("percent") << "{count}%2"
                                 << "｢ % ｣は剰余として使えません。関数の「mod」を使って下さい。\nmod(A,B)・・・A割るBの余り"
                                 << "";
        // Only "{count}+1" is stored: everything from the first ";" on is dropped.
        QTest::newRow("cut at the semicolon") << "{count}+1;{big}" << "" << "{total}={count}+1";
        QTest::newRow("balanced") << "({r}+{big})*(2-{count})/3" << "" << "{total}=({r}+{big})*(2-{count})/3";
        QTest::newRow("Japanese name") << "{total}*1.05" << "" << "{total}={total}*1.05";
    }
    void rightSideChecks() {
        QFETCH(QString, right);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        // Every row uses 合計 as the left side, so accepted texts begin with its item.
        dialog.SetLeft(Item(total));
        dialog.SetRight(Bytes(right));
        dialog.accept();
        if (message.isEmpty()) {
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Result(), Bytes(stored));
        } else {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text, message);
            QCOMPARE(seam.messages[0].caption, QString());  // the application title
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(dialog.Result(), std::string());
        }
    }

    // A function goes in as its item and parentheses, with the caret where the first
    // argument is typed.
    void aFunctionLeavesTheCaretInsideItsParentheses_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        // After "1+" the function item is inserted at the caret, followed by "x", which lands
        // wherever the caret was left. For pow and mod that gives "(x,)", for sqrt "(x)", and for
        // random "x" after the item with no parentheses.
        QTest::newRow("two arguments") << "pow" << "1+&%fpow&%(x,)";
        QTest::newRow("one argument") << "sqrt" << "1+&%fsqrt&%(x)";
        QTest::newRow("no argument") << "random" << "1+&%frandom&%x";
        QTest::newRow("integer result") << "mod" << "1+&%fmod&%(x,)";
    }
    void aFunctionLeavesTheCaretInsideItsParentheses() {
        QFETCH(QString, function);
        QFETCH(QString, text);
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        dialog.SetLeft(Item(r));
        QVERIFY(dialog.Edit().TypeText(QStringLiteral("1+")));
        seam.dialogs.push_back(Function(function.toStdString()));
        dialog.FunctionButton().click();
        QCOMPARE(seam.titles, QStringList({QStringLiteral("関数の挿入")}));
        QVERIFY(dialog.Edit().TypeText(QStringLiteral("x")));
        QCOMPARE(dialog.Edit().GetText(), text.toStdString());
    }

    // Preset sides, a variable and a function put in at the caret, Enter confirms.
    void editingAStoredAssignment() {
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        dialog.SetLeft(Item(r));
        dialog.SetRight("2*");
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("r"));
        QVERIFY(dialog.Edit().isEnabled());
        QVERIFY(dialog.FunctionButton().isEnabled());
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.show();
        dialog.Edit().setFocus();
        // Moves the caret to the end of "2*", so the variable chosen next goes in after the "*".
        QTest::keyClick(&dialog.Edit(), Qt::Key_End);

        seam.dialogs.push_back(Choosing(J("合計")));
        dialog.VariableButton().click();
        QTest::keyClicks(&dialog.Edit(), "+");
        // A cancelled function dialog inserts nothing, and the edit keeps "2*合計+".
        seam.dialogs.push_back(ScriptedSeam::Cancelling());  // the function dialog: nothing goes in
        dialog.FunctionButton().click();
        seam.dialogs.push_back(Function("pow"));
        dialog.FunctionButton().click();
        QTest::keyClicks(&dialog.Edit(), "r");
        // The caret was left right after "r" inside "pow(r,)". Right arrow steps over the comma,
        // so "2" becomes the second argument.
        QTest::keyClick(&dialog.Edit(), Qt::Key_Right);  // over the ","
        QTest::keyClicks(&dialog.Edit(), "2");
        QCOMPARE(seam.titles, QStringList({QStringLiteral("計算式で使う変数"), QStringLiteral("関数の挿入"),
                                           QStringLiteral("関数の挿入")}));
        // DisplayText shows items by name, while Result keeps them as id items.
        QCOMPARE(dialog.Edit().DisplayText(), QStringLiteral("2*合計+pow(r,2)"));

        QTest::keyClick(&dialog.Edit(), Qt::Key_Return);  // Enter is "決定"
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result(), Item(r) + "=2*" + Item(total) + "+&%fpow&%(r,2)");
    }

    // A variable renamed in the picker's list shows its new name on both sides, and the
    // caller learns that the routine changed, although no variable was chosen.
    void aRenameInThePickerShowsEverywhere() {
        CRoutine own;
        QVERIFY(own.AddVariable("x", TYPE_INT, ""));
        const std::string x = own.FindVariableByName("x")->id;
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, own);
        dialog.SetLeft(Item(x));
        dialog.SetRight(Item(x) + "+1");
        // Setting sides does not count as a change to the routine.
        QVERIFY(!dialog.RoutineChanged());
        Renaming(seam, "x", QStringLiteral("y"));
        // The variable button opens the list; the rename happens there and no variable is
        // inserted.
        dialog.VariableButton().click();
        QVERIFY(!seam.unanswered);
        QVERIFY(dialog.RoutineChanged());
        QCOMPARE(dialog.LeftButton().text(), QStringLiteral("y"));
        QCOMPARE(dialog.Edit().DisplayText(), QStringLiteral("y+1"));
        // The stored text still holds the same id item, so a rename only changes what is
        // displayed.
        QCOMPARE(dialog.Edit().GetText(), Item(x) + "+1");
    }

    void cancelLeavesNoResult() {
        ScriptedSeam seam;
        CAssignmentDialog dialog(seam, routine);
        dialog.SetLeft(Item(count));
        // The check is made after the cut, so "(1;)" becomes "(1", which has an unclosed
        // parenthesis.
        dialog.SetRight("(1;)");
        dialog.accept();  // refused: the cut leaves "(1"
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY(dialog.Result().empty());
        dialog.SetRight("1");
        // Rejecting after a valid right side still leaves Result empty: only an accepted dialog
        // gives a result.
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.Result().empty());
    }

    // ---- the function dialog ----

    void theFunctionDialogWantsARow() {
        ScriptedSeam seam;
        CFunctionDialog dialog(seam);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("関数の挿入"));
        // Expects 17 function rows, with comments in the third column.
        QCOMPARE(dialog.List().topLevelItemCount(), 17);
        QCOMPARE(dialog.List().headerItem()->text(2), QStringLiteral("コメント"));
        QVERIFY(!dialog.OkButton().isEnabled());
        // Accepting with no row selected shows the prompt and keeps the dialog from being
        // accepted.
        dialog.accept();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("何か選んでから [OK]"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.Result(), std::string());

        QVERIFY(dialog.SelectName("mod"));
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.reject();
        // A selected row is not a result until the dialog is accepted.
        QCOMPARE(dialog.Result(), std::string());
    }

    void theFunctionDialogByKeyboardAndDoubleClick() {
        ScriptedSeam seam;
        CFunctionDialog keyboard(seam);
        keyboard.show();
        // The window must be exposed before key and mouse events are sent to the list.
        QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
        keyboard.List().setFocus();
        QTest::keyClick(&keyboard.List(), Qt::Key_End);
        // End goes to the last row and Up to the one before it. That row must be sqrt for the
        // expected result.
        QTest::keyClick(&keyboard.List(), Qt::Key_Up);
        QVERIFY(keyboard.OkButton().isEnabled());
        QTest::keyClick(&keyboard.List(), Qt::Key_Return);
        QCOMPARE(keyboard.result(), int(QDialog::Accepted));
        // Here sqrt comes back with empty parentheses, while random below comes back with none.
        QCOMPARE(keyboard.Result(), std::string("&%fsqrt&%()"));

        CFunctionDialog mouse(seam);
        mouse.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mouse));
        QTreeWidget& list = mouse.List();
        const QRect random = list.visualItemRect(list.findItems(QStringLiteral("random"), Qt::MatchExactly).front());
        // The single click selects the row and the double click accepts it, all without any
        // message.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, random.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, random.center());
        QCOMPARE(mouse.result(), int(QDialog::Accepted));
        QCOMPARE(mouse.Result(), std::string("&%frandom&%"));
        QVERIFY(seam.messages.isEmpty());
    }

    // ---- the repeat-count dialog ----

    void okFollowsWhetherThereIsACount() {
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, routine);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("繰り返しの回数"));
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("なし"));
        QVERIFY(!dialog.OkButton().isEnabled());
        // Accepting with an empty count is refused.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.Edit().TypeText(QStringLiteral("5")));
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.show();
        dialog.Edit().setFocus();
        // Deleting the only character empties the count, and OK becomes disabled again.
        QTest::keyClick(&dialog.Edit(), Qt::Key_Backspace);
        QVERIFY(!dialog.OkButton().isEnabled());
        dialog.SetCount(Item(count));
        QVERIFY(dialog.OkButton().isEnabled());
        // A preset count that is a variable item shows as the variable's name.
        QCOMPARE(dialog.Edit().DisplayText(), QStringLiteral("count"));
    }

    void countChecks_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("percent") << "{count}%2" << false;
        QTest::newRow("semicolon") << "10;" << false;
        QTest::newRow("double quote") << "\"3\"" << false;
        // Zero and negative counts are accepted: the dialog checks characters, not the value.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("below zero") << "-{count}" << true;
        QTest::newRow("arithmetic") << "({big}+1)*2" << true;
    }
    void countChecks() {
        QFETCH(QString, count);
        QFETCH(bool, accepted);
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, routine);
        // SetCount bypasses typing, so the refusal below comes from accept itself.
        dialog.SetCount(Bytes(count));
        dialog.accept();
        if (accepted) {
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Count(), Bytes(count));
        } else {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text, kRepeatCountRefused);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(dialog.Count(), std::string());
        }
    }

    // A real counter is refused by the picker, which shows the list again; the integer
    // chosen next is the counter; pressing the button once more lets it go.
    void theCounterToggles() {
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, routine);
        dialog.SetCount("3");
        seam.dialogs.push_back(Choosing("r"));
        seam.dialogs.push_back(Choosing(J("回数")));
        dialog.CounterButton().click();
        // Choosing r is refused with the index-integer message, and the list is shown a second
        // time, where 回数 is chosen.
        QCOMPARE(seam.titles, QStringList(2, QStringLiteral("回数を数えさせる変数")));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, kIndexNotInteger);
        QCOMPARE(dialog.Counter(), rounds);
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("回数"));

        // A second press while a counter is set clears it.
        dialog.CounterButton().click();
        QCOMPARE(seam.execCount, 2);  // clearing asks nothing
        QCOMPARE(dialog.Counter(), std::string());
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("なし"));

        seam.dialogs.push_back(Choosing("big"));
        // A long variable is accepted as a counter, just as an int is.
        dialog.CounterButton().click();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The count set at the start survives all the counter changes.
        QCOMPARE(dialog.Count(), std::string("3"));
        QCOMPARE(dialog.Counter(), big);
    }

    void noCounterWhenThePickerIsLeft() {
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, routine);
        // An array is refused in the list itself, which stays open; the learner then cancels.
        seam.dialogs.push_back(Choosing("a"));
        // Only one answer is queued. The refusal message comes from the list, and no counter is
        // set.
        dialog.CounterButton().click();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text,
                 QStringLiteral("tamarisk内では「配列変数の添字」や「繰り返し」に配列変数を使うことは出来ません。"));
        QCOMPARE(dialog.Counter(), std::string());
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("なし"));
    }

    void aPresetCounterShowsItsNameAsItChanges() {
        CRoutine own;
        QVERIFY(own.AddVariable("n", TYPE_INT, ""));
        const std::string n = own.FindVariableByName("n")->id;
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, own);
        dialog.SetCount("10");
        // SetCounter takes a bare id, not an item.
        dialog.SetCounter(n);
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("n"));
        Renaming(seam, "n", QStringLiteral("k"));
        // The insert button opens the variable list, where the rename is made. The counter button
        // follows the new name while Counter keeps the same id.
        dialog.InsertButton().click();
        QVERIFY(dialog.RoutineChanged());
        QCOMPARE(dialog.CounterButton().text(), QStringLiteral("k"));
        QCOMPARE(dialog.Counter(), n);
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Rejecting drops the count that was preset.
        QCOMPARE(dialog.Count(), std::string());
    }

    // "変数の挿入" asks for a display format; cancelling the format goes back to the list.
    void aVariableInTheCountTakesAFormat() {
        ScriptedSeam seam;
        CRepeatCountDialog dialog(seam, routine);
        seam.dialogs.push_back(Choosing("r"));
        // Cancelling the format dialog reopens the list, which is why the title "定回ループの回数" appears
        // twice.
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        seam.dialogs.push_back(Choosing("r"));
        seam.dialogs.push_back(Format(CDisplayFormatDialog::Integer, QStringLiteral("8")));
        dialog.InsertButton().click();
        QVERIFY(!seam.unanswered);
        QCOMPARE(seam.titles, QStringList({QStringLiteral("定回ループの回数"), QStringLiteral("表示形式は？"),
                                           QStringLiteral("定回ループの回数"), QStringLiteral("表示形式は？")}));
        // With the integer choice, the item carries "d" after the id; the digits typed do not
        // appear in the stored text.
        QCOMPARE(dialog.Edit().GetText(), "&%v" + r + "|d&%");

        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        // Cancelling the list on this second insert leaves the edit unchanged.
        dialog.InsertButton().click();
        QCOMPARE(dialog.Edit().GetText(), "&%v" + r + "|d&%");
        dialog.accept();
        QCOMPARE(dialog.Count(), "&%v" + r + "|d&%");
    }

    // Pictures of the dialogs for a person to look at, when TAMARISK_SHOTS names a folder.
    void shots() {
        TAMARISK_SHOTS_FOLDER(folder)
        ScriptedSeam seam;
        // All four dialogs share one seam and are only built and saved, never executed.
        CAssignmentDialog empty(seam, routine);
        SaveShot(empty, folder, QStringLiteral("assignment-empty"));
        CAssignmentDialog filled(seam, routine);
        filled.SetLeft("&%v" + a + "|!&$&v" + i + "|$&&!&%");
        filled.SetRight(Item(total) + "*2+&%fpow&%(" + Item(r) + ",2)");
        SaveShot(filled, folder, QStringLiteral("assignment-filled"));
        CFunctionDialog functions(seam);
        functions.SelectName("pow");
        SaveShot(functions, folder, QStringLiteral("functions"));
        CRepeatCountDialog repeat(seam, routine);
        repeat.SetCount(Item(count) + "*2");
        repeat.SetCounter(rounds);
        SaveShot(repeat, folder, QStringLiteral("repeat"));
    }
};

// Qt's test main creates the test object and runs its private slots in declaration order, starting
// with initTestCase.
QTEST_MAIN(AssignmentDialogsTest)
#include "AssignmentDialogsTest.moc"
