// The display dialog and the keyboard input dialog: the display text with variables put at
// the caret in the chosen format and its refused characters; the input's variable chosen
// as the dialog opens, the prompt proposed from it, and the ways OK is refused.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DialogShots.h"
#include "ScriptedSeam.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CDisplayDialog.h"
#include "ui/dialogs/CDisplayFormatDialog.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CKeyboardInputDialog.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/QtText.h"

namespace {

// Returns the CP932 bytes of a UTF-8 literal, because the routine's names and the dialogs' Text,
// Prompt and Variable are compared as CP932 std::string.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Each dialog the seam runs is recorded by its title in seam.titles, so comparing against these
// captions tells which dialog was asked for and in what order; the messages are compared with
// seam.messages text.
const QString kDisplayCaption = QStringLiteral("画面へ内容を表示させたい変数");
const QString kInputCaption = QStringLiteral("キーボードからの値を入れる変数");
const QString kFormatTitle = QStringLiteral("表示形式は？");
const QString kRefusedInDisplay = QStringLiteral("使用不可能な記号が使われています\n「\"'%`\\」");
const QString kNoVariable = QStringLiteral("値を入力させる変数を選んで下さい");

// An answer for the next CVariableListDialog the seam runs: it selects the variable by its CP932
// name, fails the slot if the list has no such name, and then accepts the list.
ScriptedSeam::DialogAnswer Choosing(const std::string& name) {
    return ScriptedSeam::Accepting<CVariableListDialog>(
        [name](CVariableListDialog& list) { QVERIFY(list.SelectName(name)); });
}

// An answer for the format question: it picks the Significant choice and types the digit count, so
// that "3" on a real variable yields the format "f3" inside the item.
ScriptedSeam::DialogAnswer SignificantDigits(const QString& digits) {
    return ScriptedSeam::Accepting<CDisplayFormatDialog>([digits](CDisplayFormatDialog& format) {
        format.ChoiceButton(CDisplayFormatDialog::Significant).click();
        format.DigitsEdit().setText(digits);
    });
}

// Shows the dialog as the active window, so that focus can be asked about.
void ShowActive(QDialog& dialog) {
    // The dialog must be shown and active before hasFocus tells anything, since focus is only
    // given inside the active window.
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

class DisplayInputDialogsTest : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase and used by every slot; the strings hold the ids the routine
    // gave each variable, not their names.
    CRoutine routine;
    std::string x;        // integer
    std::string total;    // long
    std::string rate;     // real
    std::string average;  // real, Japanese name "平均"
    std::string data;     // integer array

    // Builds the item text for a variable, with the format placed between "|" and the closing
    // "&%": for example Item(rate, "f3") is "&%v" + rate + "|f3&%", and an array element puts
    // "!&2&!" in that place.
    std::string Item(const std::string& id, const std::string& format = {}) const {
        return "&%v" + id + "|" + format + "&%";
    }

private slots:
    void initTestCase() {
        // initTestCase runs once before all slots; each id is read back by name because
        // AddVariable gives the id.
        QVERIFY(routine.AddVariable("x", TYPE_INT, ""));
        QVERIFY(routine.AddVariable("total", TYPE_LONG, ""));
        QVERIFY(routine.AddVariable("rate", TYPE_REAL, ""));
        QVERIFY(routine.AddVariable(J("平均"), TYPE_REAL, ""));
        // An integer array is made with the type TYPE_INT plus TYPE_ARRAY_OFFSET.
        QVERIFY(routine.AddArrayVariable("data", TYPE_INT + TYPE_ARRAY_OFFSET, "", 10));
        x = routine.FindVariableByName("x")->id;
        total = routine.FindVariableByName("total")->id;
        rate = routine.FindVariableByName("rate")->id;
        average = routine.FindVariableByName(J("平均"))->id;
        data = routine.FindVariableByName("data")->id;
    }

    // ---- display dialog ------------------------------------------------------------

    void displayTextIsCheckedForItsFiveCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The refused characters are the five ASCII ones in kRefusedInDisplay: % " ' ` and
        // backslash; their full-width forms, the rows ending true, are let through.
        QTest::newRow("percent") << QStringLiteral("100%") << false;
        QTest::newRow("full-width percent") << QStringLiteral("100％") << true;
        QTest::newRow("double quote") << QStringLiteral("\"a\"") << false;
        QTest::newRow("apostrophe") << QStringLiteral("it's") << false;
        QTest::newRow("grave accent") << QStringLiteral("`") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\n") << false;
        QTest::newRow("yen sign, full width") << QStringLiteral("￥100") << true;
        QTest::newRow("other symbols") << QStringLiteral("a+b=<c>; &$#!?") << true;
        // The empty row skips typing through the isEmpty guard and still has to be accepted.
        QTest::newRow("empty") << QString() << true;
    }
    void displayTextIsCheckedForItsFiveCharacters() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ScriptedSeam seam;
        CDisplayDialog dialog(seam, routine);
        // SetText leaves the caret at the start, so the item for rate goes before the item for x
        // and the typed text follows the inserted item.
        dialog.SetText(Item(x) + "=");
        dialog.Edit().InsertItem(Item(rate));  // the caret went to the start: "rate" first
        QVERIFY(typed.isEmpty() || dialog.Edit().TypeText(typed));
        // All rows hold CP932 characters only, so ToCp932 gives a value here that may be
        // dereferenced.
        const std::string expected = Item(rate) + *qttext::ToCp932(typed) + Item(x) + "=";
        // accept() is called directly, so the check is shown to hold however OK is reached.
        dialog.accept();
        if (accepted) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Text(), expected);
            QVERIFY(seam.messages.isEmpty());
        } else {
            // A refused OK leaves the result at 0, the value it had before, and shows exactly one
            // message.
            QCOMPARE(dialog.result(), 0);
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text, kRefusedInDisplay);
            // On refusal the edit keeps what was typed, so the learner can correct it.
            QCOMPARE(dialog.Edit().GetText(), expected);  // stays as typed
        }
    }

    void variableGoesToTheCaretWithItsFormat() {
        ScriptedSeam seam;
        CDisplayDialog dialog(seam, routine);
        // The display text edit has the focus as soon as the dialog is active.
        ShowActive(dialog);
        QVERIFY(dialog.Edit().hasFocus());
        // After typing "率は％", one Left puts the caret between "は" and "％", where the variable has
        // to go.
        QVERIFY(dialog.Edit().TypeText(QStringLiteral("率は％")));
        QTest::keyClick(&dialog.Edit(), Qt::Key_Left);

        // Answers are used in order: the list chooses rate, and since rate is real the format
        // question follows.
        seam.dialogs = {Choosing("rate"), SignificantDigits(QStringLiteral("3"))};
        // Space on the focused button presses it just as a click does.
        QTest::keyClick(&dialog.VariableButton(), Qt::Key_Space);
        QCOMPARE(seam.titles, QStringList({kDisplayCaption, kFormatTitle}));
        QVERIFY(dialog.Edit().hasFocus());
        // The edit shows the variable by its name, inserted at the caret.
        QCOMPARE(dialog.Edit().DisplayText(), QStringLiteral("率はrate％"));

        // Choosing x adds one title for the list and none for a format, so the title count goes
        // from 2 to 3.
        seam.dialogs = {Choosing("x")};  // an integer: no format question
        dialog.VariableButton().click();
        QCOMPARE(seam.titles.size(), 3);

        // Enter in the edit is left to the dialog, which accepts as OK does.
        QTest::keyClick(&dialog.Edit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The caret stood after the rate item when x was inserted, so x sits between it and "％";
        // rate carries the "f3" from three significant digits, x no format.
        QCOMPARE(dialog.Text(), J("率は") + Item(rate, "f3") + Item(x) + J("％"));
        // No variable was created through the list, so the routine is reported unchanged.
        QVERIFY(!dialog.RoutineChanged());
    }

    void formatCancelledGoesBackToTheListAndNothingIsInsertedOnCancel() {
        ScriptedSeam seam;
        CDisplayDialog dialog(seam, routine);
        dialog.SetText("a");
        ShowActive(dialog);
        // The format question cancelled sends the learner back to the list, whose
        // cancellation ends the choice.
        seam.dialogs = {Choosing("total"), ScriptedSeam::Cancelling(), ScriptedSeam::Cancelling()};
        dialog.VariableButton().click();
        QCOMPARE(seam.titles, QStringList({kDisplayCaption, kFormatTitle, kDisplayCaption}));
        QCOMPARE(dialog.Edit().GetText(), "a");
        QVERIFY(dialog.Edit().hasFocus());

        // total is a long, so the format question is asked; the Hexadecimal choice is written as
        // "x" in the item.
        seam.dialogs = {Choosing("total"), ScriptedSeam::Accepting<CDisplayFormatDialog>([](CDisplayFormatDialog& f) {
                            f.ChoiceButton(CDisplayFormatDialog::Hexadecimal).click();
                        })};
        dialog.VariableButton().click();
        // The caret was still at the start, so the item goes before "a".
        QCOMPARE(dialog.Edit().GetText(), Item(total, "x") + "a");

        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Text is empty after a cancel even though the edit holds text.
        QCOMPARE(dialog.Text(), std::string());
    }

    // ---- keyboard input dialog ---------------------------------------------------------

    void choosingAVariableProposesAPrompt_data() {
        QTest::addColumn<QString>("name");
        // Empty for plain variables; only then is no index dialog scripted.
        QTest::addColumn<QString>("index");  // typed into the index dialog of an array
        QTest::addColumn<QString>("prompt");
        QTest::newRow("x") << "x" << QString() << QStringLiteral("変数 x に入れる値を入力して下さい");
        QTest::newRow("Japanese name") << QStringLiteral("平均") << QString()
                                       << QStringLiteral("変数 平均 に入れる値を入力して下さい");
        QTest::newRow("array element") << "data" << "2" << QStringLiteral("変数 data[2] に入れる値を入力して下さい");
    }
    void choosingAVariableProposesAPrompt() {
        QFETCH(QString, name);
        QFETCH(QString, index);
        QFETCH(QString, prompt);
        ScriptedSeam seam;
        // The list answer comes first; an array also needs an answer for the one-line index dialog
        // that follows it.
        seam.dialogs.push_back(Choosing(*qttext::ToCp932(name)));
        if (!index.isEmpty()) {
            seam.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
                [index](COneLineTextDialog& d) { QVERIFY(d.Edit().TypeText(index)); }));
        }
        CKeyboardInputDialog dialog(seam, routine);
        // Open runs the picker without the dialog being shown, so the answers are used at once.
        dialog.Open();
        QCOMPARE(seam.titles.first(), kInputCaption);
        // OK is enabled once a variable has been chosen.
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The proposed prompt is "変数 <name> に入れる値を入力して下さい", with the element written as data[2]
        // for an array.
        QCOMPARE(dialog.Prompt(), *qttext::ToCp932(prompt));
        const std::string id = routine.FindVariableByName(*qttext::ToCp932(name))->id;
        // The index is held in the format slot of the item: for "2" that is "!&2&!", giving "&%v"
        // + id + "|!&2&!&%".
        const std::string arrayPart = index.isEmpty() ? "" : "!&" + index.toStdString() + "&!";
        QCOMPARE(dialog.Variable(), Item(id, arrayPart));
    }

    void thePickerRunsOnceWhenTheDialogIsShown() {
        ScriptedSeam seam;
        seam.dialogs = {Choosing("x")};
        CKeyboardInputDialog dialog(seam, routine);
        ShowActive(dialog);
        // QTRY_COMPARE waits because the picker runs after the show, from the event loop, not
        // within show().
        QTRY_COMPARE(seam.execCount, 1);
        QCOMPARE(dialog.VariableEdit().DisplayText(), QStringLiteral("x"));
        QVERIFY(dialog.PromptEdit().hasFocus());
        dialog.hide();
        // Hiding and showing again must not run the picker a second time; the qWait gives a queued
        // run time to happen.
        ShowActive(dialog);
        QTest::qWait(20);
        QCOMPARE(seam.execCount, 1);
        QVERIFY(!seam.unanswered);
    }

    void aPromptOfTheLearnersIsKept() {
        ScriptedSeam seam;
        seam.dialogs = {Choosing("x"), Choosing(J("平均"))};
        CKeyboardInputDialog dialog(seam, routine);
        dialog.Open();
        // A proposal the learner has not edited is replaced by the proposal for the newly chosen
        // variable.
        dialog.VariableButton().click();  // the proposal for x was not touched: replaced
        QCOMPARE(dialog.PromptEdit().text(), QStringLiteral("変数 平均 に入れる値を入力して下さい"));

        dialog.PromptEdit().setText(QStringLiteral("平均は？"));
        seam.dialogs = {Choosing("rate")};
        dialog.VariableButton().click();
        // Once the learner has edited the prompt, choosing another variable keeps it.
        QCOMPARE(dialog.PromptEdit().text(), QStringLiteral("平均は？"));
        dialog.accept();
        QCOMPARE(dialog.Variable(), Item(rate));
        QCOMPARE(dialog.Prompt(), J("平均は？"));
    }

    void aPresetDialogOpensWithoutThePicker() {
        ScriptedSeam seam;
        CKeyboardInputDialog dialog(seam, routine);
        // With a preset variable and prompt, the picker runs neither on showing nor on Open, as
        // execCount 0 confirms.
        dialog.Preset(Item(average), J("数を入れて"));
        ShowActive(dialog);
        QTest::qWait(20);
        dialog.Open();
        QCOMPARE(seam.execCount, 0);
        QCOMPARE(dialog.VariableEdit().DisplayText(), QStringLiteral("平均"));
        QCOMPARE(dialog.PromptEdit().text(), QStringLiteral("数を入れて"));
        QVERIFY(dialog.OkButton().isEnabled());
        QVERIFY(dialog.PromptEdit().hasFocus());
        // The prompt edit has the focus, and Enter in it accepts the dialog.
        QTest::keyClick(&dialog.PromptEdit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Variable(), Item(average));
        QCOMPARE(dialog.Prompt(), J("数を入れて"));
    }

    void thePickerCancelledLeavesOkDisabledUntilAVariableIsChosen() {
        ScriptedSeam seam;
        seam.dialogs = {ScriptedSeam::Cancelling()};
        CKeyboardInputDialog dialog(seam, routine);
        ShowActive(dialog);
        // With the picker cancelled, the dialog stays open with OK disabled.
        QTRY_COMPARE(seam.execCount, 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.OkButton().isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Return);  // Enter does not reach a disabled OK
        QVERIFY(dialog.isVisible());

        // Reaching OK directly still refuses it without a variable, keeps the dialog visible and
        // shows kNoVariable once.
        dialog.accept();  // OK without a variable, however it is reached
        QVERIFY(dialog.isVisible());
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, kNoVariable);

        seam.dialogs = {Choosing("x")};
        dialog.VariableButton().click();
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A cancel returns no variable, though one was chosen.
        QCOMPARE(dialog.Variable(), std::string());
    }

    void aPromptCp932CannotHoldIsRefused() {
        ScriptedSeam seam;
        CKeyboardInputDialog dialog(seam, routine);
        dialog.Preset(Item(x), "");
        dialog.PromptEdit().setText(QStringLiteral("값을 입력"));
        dialog.accept();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(seam.messages.size(), 1);
        // Hangul has no CP932 form, so OK is refused with the message built by
        // UnrepresentableMessage, which names the character.
        QCOMPARE(seam.messages[0].text, qttext::UnrepresentableMessage(QStringLiteral("값을 입력")));
        QVERIFY(seam.messages[0].text.contains(QStringLiteral("값")));
    }

    void aPastedPromptIsKeptOnOneLine() {
        ScriptedSeam seam;
        CKeyboardInputDialog dialog(seam, routine);
        dialog.Preset(Item(x), "");
        dialog.PromptEdit().setText(QStringLiteral("a\r\nb\tc\nd"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // CR LF, tab and LF each become one space, so "a\r\nb\tc\nd" gives "a b c d".
        QCOMPARE(dialog.Prompt(), std::string("a b c d"));
    }

    void aVariableCreatedInThePickerIsChosenAndReported() {
        CRoutine fresh;
        ScriptedSeam seam;
        // An empty routine: the list offers a new variable at once when it is shown; here
        // the learner presses "新規変数", and the new variable is the choice.
        seam.dialogs = {[](QDialog& d) {
                            auto& list = dynamic_cast<CVariableListDialog&>(d);
                            list.NewButton().click();
                            return list.result();
                        },
                        ScriptedSeam::Accepting<CNewVariableDialog>(
                            [](CNewVariableDialog& v) { v.NameEdit().setText(QStringLiteral("n")); })};
        CKeyboardInputDialog dialog(seam, fresh);
        dialog.Open();
        // A variable added through the picker is reported as a change of the routine, is chosen,
        // and its prompt is proposed.
        QVERIFY(dialog.RoutineChanged());
        QCOMPARE(dialog.PromptEdit().text(), QStringLiteral("変数 n に入れる値を入力して下さい"));
        QCOMPARE(dialog.VariableEdit().GetText(), Item(fresh.FindVariableByName("n")->id));
    }

    void shots() {
        // Declares folder and skips the slot unless TAMARISK_SHOTS names one.
        TAMARISK_SHOTS_FOLDER(folder)
        ScriptedSeam seam;
        CDisplayDialog display(seam, routine);
        display.SetText(J("平均は") + Item(x) + J("です"));
        SaveShot(display, folder, QStringLiteral("display"));
        CKeyboardInputDialog input(seam, routine);
        input.Preset(Item(x), J("値を入れて下さい"));
        SaveShot(input, folder, QStringLiteral("keyboard-input"));
    }
};

QTEST_MAIN(DisplayInputDialogsTest)
#include "DisplayInputDialogsTest.moc"
