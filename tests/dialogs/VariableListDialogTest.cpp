// The variable list dialog and the variable picker: choosing a variable (with the index
// of an array and a display format), and creating, changing and deleting variables, with
// every nested dialog and question answered by the script.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "DialogShots.h"
#include "ScriptedSeam.h"
#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/Cp932.h"
#include "ui/dialogs/CArraySizeDialog.h"
#include "ui/dialogs/CDisplayFormatDialog.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/CVariablePicker.h"

namespace {

// Model names and comments are compared against this converted form, so Japanese literals pass
// through here before they meet the model.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// These texts are compared with the messages the seam records. Each must match the dialog's
// wording exactly.
const QString kChooseVariable = QStringLiteral("変数を選んで下さい");
const QString kDuplicate = QStringLiteral("名前が重複しています");
const QString kMissingIndex = QStringLiteral("添字が無ければ配列変数は使えません。");
const QString kArrayNotAllowed =
    QStringLiteral("tamarisk内では「配列変数の添字」や「繰り返し」に配列変数を使うことは出来ません。");
const QString kIndexNotInteger = QStringLiteral("配列変数の添字は整数変数でなくてはいけません。");

// A routine with locals count (1, integer), average (2, real), data (3, integer array),
// a loop index (4) and marks (5, real array), and the argument n.
struct Fixture {
    Fixture() {
        routine.AddVariable("count", TYPE_INT, J("個数"));
        routine.AddVariable("average", TYPE_REAL, "");
        routine.AddArrayVariable("data", TYPE_INT + TYPE_ARRAY_OFFSET, "", 10);
        routine.AddVariable("loop00", TYPE_INT, "loopindex*");
        routine.AddArrayVariable("marks", TYPE_REAL + TYPE_ARRAY_OFFSET, "", 5);
        // The argument's identifier "a1" is given here, and it is what appears in references such
        // as "&%va1|&%".
        routine.arguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a1"));
    }

    // Unlike the listed rows, this returns every local in stored order, including the hidden loop
    // index, so tests can check where variables are inserted or kept.
    std::vector<std::string> LocalNames() const {
        std::vector<std::string> names;
        for (const auto& variable : routine.locals) {
            names.push_back(variable->name);
        }
        return names;
    }

    CRoutine routine;
    ScriptedSeam seam;
};

// Presses OK through the dialog's own accept(); true when the dialog closed accepted.
bool Accepts(QDialog& dialog) {
    // Presetting -1 means a result still at -1 shows that accept() refused to close. Only a real
    // close sets Accepted.
    dialog.setResult(-1);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
}

QStringList Texts(const QList<ScriptedSeam::Message>& messages) {
    QStringList texts;
    for (const ScriptedSeam::Message& message : messages) {
        texts << message.text;
    }
    return texts;
}

QStringList ListedNames(const CVariableListDialog& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.List().topLevelItemCount(); ++row) {
        names << dialog.List().topLevelItem(row)->text(0);
    }
    return names;
}

// The single click first makes the row current, then the double click on the same point opens it.
// Both clicks go to the viewport, where item clicks are handled.
void DoubleClick(CVariableListControl& list, int row) {
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Answers the list dialog by choosing the named variable.
ScriptedSeam::DialogAnswer Choosing(const std::string& name) {
    // The QVERIFY runs inside the answer, so a missing name fails the test while the nested dialog
    // is open.
    return ScriptedSeam::Accepting<CVariableListDialog>(
        [name](CVariableListDialog& list) { QVERIFY(list.SelectName(name)); });
}

// Answers the list dialog by pressing one of its buttons; accepted when that closed it.
ScriptedSeam::DialogAnswer Pressing(QPushButton& (CVariableListDialog::*button)() const) {
    // Clicking a button may or may not close the list dialog. The answer reports Accepted only
    // when it did; for example, New in choosing mode closes the dialog once the new variable is
    // made.
    return [button](QDialog& dialog) {
        auto& list = dynamic_cast<CVariableListDialog&>(dialog);
        (list.*button)().click();
        return list.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

// Answers the new-variable dialog with a name (and the real type when asked for).
ScriptedSeam::DialogAnswer Describing(const QString& name, bool real = false, bool array = false) {
    // Both clicks toggle away from the dialog's defaults, so passing neither flag leaves the
    // default type and scalar form.
    return ScriptedSeam::Accepting<CNewVariableDialog>([name, real, array](CNewVariableDialog& d) {
        d.NameEdit().setText(name);
        if (real) {
            d.RealButton().click();
        }
        if (array) {
            d.ArrayBox().click();
        }
    });
}

ScriptedSeam::DialogAnswer ArraySize(const QString& count) {
    return ScriptedSeam::Accepting<CArraySizeDialog>([count](CArraySizeDialog& d) { d.CountEdit().setText(count); });
}

// Answers the index dialog with an index typed as it stands.
ScriptedSeam::DialogAnswer Index(const std::string& text) {
    // SetText takes a std::string, so the index enters as raw model text, not as a QString.
    return ScriptedSeam::Accepting<COneLineTextDialog>([text](COneLineTextDialog& d) { d.SetText(text); });
}

// choice picks a format radio button by position, and digits fills the digit count used by formats
// that need one.
ScriptedSeam::DialogAnswer Format(int choice, const QString& digits = QStringLiteral("8")) {
    return ScriptedSeam::Accepting<CDisplayFormatDialog>([choice, digits](CDisplayFormatDialog& d) {
        d.ChoiceButton(choice).click();
        d.DigitsEdit().setText(digits);
    });
}

}  // namespace

class VariableListDialogTest : public QObject {
    Q_OBJECT

private slots:
    // loop00 exists in the routine but is not listed, so SelectName refuses it. An empty title
    // falls back to the default title.
    void listsTheRoutineWithoutLoopIndexes() {
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("変数"));
        QCOMPARE(ListedNames(dialog), QStringList({"average", "count", "data", "marks", "n"}));
        QCOMPARE(dialog.CancelButton().text(), QStringLiteral("取り消し"));
        QVERIFY(!dialog.OkButton().isEnabled());
        QVERIFY(dialog.SelectName("count"));
        QVERIFY(dialog.OkButton().isEnabled());
        QVERIFY(!dialog.SelectName("loop00"));
        dialog.SetTitle(J("代入する変数"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("代入する変数"));
        dialog.SetTitle("");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("変数"));
    }

    // The chosen variable's identifier follows "v": local 2 gives "&%v2|&%" and argument "a1"
    // gives "&%va1|&%". Choosing alone does not mark the routine as changed.
    void choosingGivesTheVariableItem() {
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("average"));
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Reference(), "&%v2|&%");
        QCOMPARE(dialog.PickedType(), int(TYPE_REAL));
        QVERIFY(!dialog.RoutineChanged());

        CVariableListDialog arguments(f.seam, f.routine);
        QVERIFY(arguments.SelectName("n"));
        QVERIFY(Accepts(arguments));
        QCOMPARE(arguments.Reference(), "&%va1|&%");
    }

    // Rows sort as average, count, ..., so row 1 is count with identifier 1. The list has focus
    // once shown, so Home then Down selects that row without the mouse, and Return accepts it.
    void doubleClickChoosesAndKeyboardAloneWorks() {
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        DoubleClick(dialog.List(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Reference(), "&%v1|&%");

        CVariableListDialog keyed(f.seam, f.routine);
        keyed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyed));
        QCOMPARE(keyed.focusWidget(), &keyed.List());
        QTest::keyClick(&keyed.List(), Qt::Key_Home);
        QTest::keyClick(&keyed.List(), Qt::Key_Down);
        QVERIFY(keyed.OkButton().isEnabled());
        QTest::keyClick(&keyed.List(), Qt::Key_Return);
        QCOMPARE(keyed.result(), int(QDialog::Accepted));
        QCOMPARE(keyed.Reference(), "&%v1|&%");

        CVariableListDialog escaped(f.seam, f.routine);
        escaped.show();
        QVERIFY(QTest::qWaitForWindowExposed(&escaped));
        // Escape in choosing mode rejects the dialog and hides it.
        QTest::keyClick(&escaped.List(), Qt::Key_Escape);
        QCOMPARE(escaped.result(), int(QDialog::Rejected));
        QVERIFY(!escaped.isVisible());
    }

    // Each command is tried with nothing selected: 0 is OK, 1 is delete and 2 is change.
    void withoutASelectedRowEveryCommandAsksForOne_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("ok") << 0;
        QTest::newRow("delete") << 1;
        QTest::newRow("change") << 2;
    }
    // Each command must show only the choose-a-variable message, leave the result at -1, open no
    // nested dialog and remove no local.
    void withoutASelectedRowEveryCommandAsksForOne() {
        QFETCH(int, command);
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.setResult(-1);
        switch (command) {
        case 0:
            dialog.accept();
            break;
        case 1:
            dialog.DeleteVariable();
            break;
        default:
            dialog.ChangeVariable();
        }
        QCOMPARE(Texts(f.seam.messages), QStringList{kChooseVariable});
        QCOMPARE(dialog.result(), -1);
        QCOMPARE(f.seam.execCount, 0);
        QCOMPARE(f.routine.locals.size(), std::size_t(5));
    }

    void anArrayAsksForItsIndexThroughThePicker() {
        Fixture f;
        // list -> index -> picker's list, choosing count for the index.
        f.seam.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>([&f](COneLineTextDialog& d) {
            QCOMPARE(d.PromptLabel().text(), QStringLiteral("配列変数dataの添字(整数)を入れて下さい。"));
            f.seam.dialogs.push_back(Choosing("count"));
            d.InsertButton().click();
        }));
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("data"));
        QVERIFY(Accepts(dialog));
        // Title 0 is the index dialog and title 1 is the picker's list, which names the array and
        // asks for an integer.
        QCOMPARE(f.seam.titles.value(1), QStringLiteral("配列変数dataの添字(整数)に使う変数"));
        // The index part embeds count's own reference. PickedType stays the array's type, not the
        // index's type.
        QCOMPARE(dialog.Reference(), "&%v3|!&$&v1|$&&!&%");
        QCOMPARE(dialog.PickedType(), TYPE_INT + TYPE_ARRAY_OFFSET);
        QVERIFY(f.seam.messages.isEmpty());
        QVERIFY(!f.seam.unanswered);
    }

    // Cancelling the index leaves no reference and the missing-index message, and accept() does
    // not close. The selection survives, so a second accept works and puts the literal "7" inside
    // the index markers.
    void aCancelledIndexMakesNoReferenceAndKeepsTheListOpen() {
        Fixture f;
        f.seam.dialogs.push_back(ScriptedSeam::Cancelling());
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("marks"));
        QVERIFY(!Accepts(dialog));
        QCOMPARE(Texts(f.seam.messages), QStringList{kMissingIndex});
        QVERIFY(dialog.Reference().empty());
        // A literal index is taken as it stands.
        f.seam.dialogs.push_back(Index("7"));
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Reference(), "&%v5|!&7&!&%");
    }

    // The variable vanishes while its index dialog is open. The test requires the dialog to notice
    // it on return and neither close nor build a reference.
    void anArrayDeletedWhileItsIndexIsAskedIsNotChosen() {
        Fixture f;
        const std::string id = f.routine.FindVariableByName("marks")->id;
        f.seam.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>([&f, id](COneLineTextDialog& d) {
            QVERIFY(f.routine.locals.Remove(id));  // as the index's own picker can do
            d.SetText("7");
        }));
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("marks"));
        QVERIFY(!Accepts(dialog));
        QVERIFY(dialog.Reference().empty());
    }

    // With arrays disallowed, the array is refused with a message before any nested dialog opens
    // (execCount stays 0). A scalar is still accepted afterwards.
    void arraysRefusedWhereNotAllowed() {
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.SetAllowArray(false);
        QVERIFY(dialog.SelectName("data"));
        QVERIFY(!Accepts(dialog));
        QCOMPARE(Texts(f.seam.messages), QStringList{kArrayNotAllowed});
        QCOMPARE(f.seam.execCount, 0);
        QVERIFY(dialog.SelectName("count"));
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Reference(), "&%v1|&%");
    }

    // New in choosing mode creates the variable and chooses it at once. It takes identifier 6, one
    // past the five locals, the routine counts as changed, and the list is refilled to show it.
    void aNewVariableIsChosenAtOnce() {
        Fixture f;
        f.seam.dialogs.push_back(Describing(QStringLiteral("合計"), true));
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.setResult(-1);
        dialog.NewButton().click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const CVariable* created = f.routine.FindVariableByName(J("合計"));
        QVERIFY(created != nullptr);
        QCOMPARE(created->id, "6");
        QCOMPARE(created->type, int(TYPE_REAL));
        QCOMPARE(dialog.Reference(), "&%v6|&%");
        QCOMPARE(dialog.PickedType(), int(TYPE_REAL));
        QVERIFY(dialog.RoutineChanged());
        QVERIFY(ListedNames(dialog).contains(QStringLiteral("合計")));
    }

    // The nested dialogs come in a fixed order: new variable, array size, then index. Here they
    // give an integer array of 30 elements chosen at index 2.
    void aNewArrayAsksItsSizeThenItsIndex() {
        Fixture f;
        f.seam.dialogs = {Describing(QStringLiteral("table"), false, true), ArraySize(QStringLiteral("30")),
                          Index("2")};
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.setResult(-1);
        dialog.NewButton().click();
        QCOMPARE(f.seam.titles, QStringList({QStringLiteral("新規変数"), QStringLiteral("配列変数"), QStringLiteral("tamarisk")}));
        const CVariable* created = f.routine.FindVariableByName("table");
        QVERIFY(created != nullptr);
        QCOMPARE(created->type, TYPE_INT + TYPE_ARRAY_OFFSET);
        QCOMPARE(created->GetCount(), 30);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Reference(), "&%v6|!&2&!&%");
    }

    // The names are refused one after another: a listed local, a hidden loop index and an
    // argument. After each refusal the new-variable dialog opens again with the typed name kept.
    // The accepted name is appended after the existing locals.
    void duplicateNamesAreRefusedAndTheDialogOpensAgain() {
        Fixture f;
        // A hidden loop index and an argument hold their names too.
        f.seam.dialogs = {Describing(QStringLiteral("count")), Describing(QStringLiteral("loop00")),
                          Describing(QStringLiteral("n")),
                          ScriptedSeam::Accepting<CNewVariableDialog>([](CNewVariableDialog& d) {
                              QCOMPARE(d.NameEdit().text(), QStringLiteral("n"));  // what was typed stays
                              d.NameEdit().setText(QStringLiteral("fresh"));
                          })};
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.SetEditMode(true);
        dialog.NewButton().click();
        QCOMPARE(Texts(f.seam.messages), QStringList({kDuplicate, kDuplicate, kDuplicate}));
        QCOMPARE(f.LocalNames(),
                 (std::vector<std::string>{"count", "average", "data", "loop00", "marks", "fresh"}));
        QVERIFY(dialog.RoutineChanged());
        QVERIFY(!f.seam.unanswered);
    }

    // Cancelling the new-variable dialog leaves the result at -1, keeps all five locals and does
    // not mark the routine as changed.
    void aCancelledNewVariableChangesNothing() {
        Fixture f;
        f.seam.dialogs.push_back(ScriptedSeam::Cancelling());
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.setResult(-1);
        dialog.NewButton().click();
        QCOMPARE(dialog.result(), -1);
        QCOMPARE(f.routine.locals.size(), std::size_t(5));
        QVERIFY(!dialog.RoutineChanged());
    }

    // Edit mode changes the title and prompt, disables Cancel, and relabels OK, which stays
    // enabled with nothing selected.
    void editModeChoosesNothing() {
        Fixture f;
        f.seam.dialogs.push_back(Describing(QStringLiteral("extra")));
        CVariableListDialog dialog(f.seam, f.routine);
        dialog.SetEditMode(true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("変数の編集"));
        QVERIFY(!dialog.CancelButton().isEnabled());
        QVERIFY(dialog.OkButton().isEnabled());
        QCOMPARE(dialog.OkButton().text(), QStringLiteral("終わる"));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            labels << label->text();
        }
        QVERIFY(labels.contains(QStringLiteral("変数を編集して下さい")));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.NewButton().click();  // created, not chosen
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.Reference().empty());
        // Rows are now average, count, data, extra, marks, n, so row 2 is the array data. In edit
        // mode it opens no index dialog; the only exec so far is the new-variable dialog.
        DoubleClick(dialog.List(), 2);
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.seam.execCount, 1);  // no index asked

        // Escape ends the editing like "終わる".
        QTest::keyClick(&dialog.List(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Reference().empty());
        QVERIFY(dialog.RoutineChanged());
    }

    // The first question is answered no and the second yes. A no keeps the variable and leaves the
    // routine unchanged.
    void deletingAsksFirst() {
        Fixture f;
        f.seam.answers = {false, true};
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("average"));
        dialog.DeleteButton().click();
        QCOMPARE(f.seam.questions.size(), 1);
        QCOMPARE(f.seam.questions[0].text,
                 QStringLiteral("本当に変数 average を削除しますか？既に使われている場合は\nあなたのプログラムに問題が発生します。"));
        QCOMPARE(f.seam.questions[0].caption, QStringLiteral("削除"));
        QCOMPARE(f.seam.questions[0].icon, DialogSeam::Icon::Question);
        QVERIFY(f.routine.FindVariableById("2") != nullptr);
        QVERIFY(!dialog.RoutineChanged());

        dialog.DeleteButton().click();
        QVERIFY(f.routine.FindVariableById("2") == nullptr);
        QVERIFY(!ListedNames(dialog).contains(QStringLiteral("average")));
        QVERIFY(dialog.RoutineChanged());
        // A new variable takes a new identifier, never the deleted one's.
        f.seam.dialogs.push_back(Describing(QStringLiteral("average")));
        dialog.NewButton().click();
        QCOMPARE(dialog.Reference(), "&%v6|&%");
    }

    // An argument is refused by both delete and change with its own message, before any question
    // or nested dialog.
    void argumentsAreNeitherDeletedNorChanged() {
        Fixture f;
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("n"));
        dialog.DeleteButton().click();
        dialog.ChangeButton().click();
        QCOMPARE(Texts(f.seam.messages),
                 QStringList({QStringLiteral("引数 n は削除できません。"), QStringLiteral("引数 n は変更できません。")}));
        QVERIFY(f.seam.questions.isEmpty());
        QCOMPARE(f.seam.execCount, 0);
        QVERIFY(f.routine.arguments.Find("a1") != nullptr);
        QVERIFY(ListedNames(dialog).contains(QStringLiteral("n")));
    }

    // The edit dialog starts filled with the variable's name and comment. Both seam questions are
    // answered yes, and the test requires exactly two. The change must keep identifier 1, first
    // place among the locals and the comment, and the current row must follow the renamed
    // variable.
    void changingKeepsTheIdentifierAndThePlace() {
        Fixture f;
        f.seam.answers = {true, true};
        f.seam.dialogs = {ScriptedSeam::Accepting<CNewVariableDialog>([](CNewVariableDialog& d) {
                              QCOMPARE(d.NameEdit().text(), QStringLiteral("count"));
                              QCOMPARE(d.CommentEdit().text(), QStringLiteral("個数"));
                              d.NameEdit().setText(QStringLiteral("total"));
                              d.RealButton().click();
                              d.ArrayBox().click();
                          }),
                          ArraySize(QStringLiteral("4"))};
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("count"));
        dialog.ChangeButton().click();
        const CVariable* changed = f.routine.FindVariableById("1");
        QVERIFY(changed != nullptr);
        QCOMPARE(changed->name, "total");
        QCOMPARE(changed->type, TYPE_REAL + TYPE_ARRAY_OFFSET);
        QCOMPARE(changed->GetCount(), 4);
        QCOMPARE(changed->comment, J("個数"));
        QCOMPARE(f.LocalNames(), (std::vector<std::string>{"total", "average", "data", "loop00", "marks"}));
        QVERIFY(dialog.RoutineChanged());
        QCOMPARE(dialog.List().currentItem()->text(0), QStringLiteral("total"));
        QCOMPARE(f.seam.questions.size(), 2);
        QVERIFY(!f.seam.unanswered);
    }

    // Taking another variable's name, even a hidden loop index's, is refused. Keeping its own name
    // is allowed, so the third try only changes the comment, and no variable is added or renamed.
    void aChangeMayKeepItsNameButNotTakeAnother() {
        Fixture f;
        f.seam.dialogs = {Describing(QStringLiteral("data")), Describing(QStringLiteral("loop00")),
                          ScriptedSeam::Accepting<CNewVariableDialog>([](CNewVariableDialog& d) {
                              d.NameEdit().setText(QStringLiteral("average"));
                              d.CommentEdit().setText(QStringLiteral("平均点"));
                          })};
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("average"));
        dialog.ChangeButton().click();
        QCOMPARE(Texts(f.seam.messages), QStringList({kDuplicate, kDuplicate}));
        QCOMPARE(f.routine.FindVariableById("2")->comment, J("平均点"));
        QCOMPARE(f.routine.FindVariableById("3")->name, "data");
        QCOMPARE(f.routine.locals.size(), std::size_t(5));
    }

    // After a cancelled change the same object stays in the routine with its 10 elements.
    void aCancelledChangeKeepsTheVariable() {
        Fixture f;
        f.seam.dialogs.push_back(ScriptedSeam::Cancelling());
        CVariableListDialog dialog(f.seam, f.routine);
        QVERIFY(dialog.SelectName("data"));
        const CVariable* before = f.routine.FindVariableById("3");
        dialog.ChangeButton().click();
        QCOMPARE(f.routine.FindVariableById("3"), before);
        QCOMPARE(before->GetCount(), 10);
        QVERIFY(!dialog.RoutineChanged());
    }

    // With no variables, the dialog itself offers a new one once shown, through the event loop, so
    // QTRY_COMPARE waits for it. The message comes first, then the created variable (identifier 1)
    // is chosen and the dialog closes accepted.
    void aRoutineWithoutVariablesOffersANewOneAtOnce() {
        CRoutine routine;
        ScriptedSeam seam;
        seam.dialogs.push_back(Describing(QStringLiteral("first")));
        CVariableListDialog dialog(seam, routine);
        dialog.show();
        QTRY_COMPARE(seam.execCount, 1);
        QCOMPARE(Texts(seam.messages), QStringList{QStringLiteral("変数がありません。\n今から新しく変数を作ってください。")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Reference(), "&%v1|&%");

        // Only loop indexes: nothing listed, nothing offered.
        CRoutine loops;
        loops.AddVariable("loop00", TYPE_INT, "loopindex*");
        ScriptedSeam quiet;
        CVariableListDialog listed(quiet, loops);
        listed.show();
        // Two rounds of events give a queued offer the chance to run. None may run when only loop
        // indexes exist.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(listed.List().topLevelItemCount(), 0);
        QCOMPARE(quiet.execCount, 0);
        QVERIFY(quiet.messages.isEmpty());
    }

    // A format of -1 expects no format dialog. Integers are never asked for a format, and reals
    // are asked only when askFormat is set. Arrays get index "1" before any format; formats 4, 3
    // and 0 add "f3", "e" or nothing after the "|".
    void pickerReturnsTheItemWithItsFormat_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("askFormat");
        QTest::addColumn<int>("format");  // -1: no format dialog expected
        QTest::addColumn<QByteArray>("reference");
        QTest::newRow("integer, no format asked") << QByteArray("count") << true << -1 << QByteArray("&%v1|&%");
        QTest::newRow("real without the format question") << QByteArray("average") << false << -1 << QByteArray("&%v2|&%");
        QTest::newRow("real, plain") << QByteArray("average") << true << 0 << QByteArray("&%v2|&%");
        QTest::newRow("real, 3 digits") << QByteArray("average") << true << 4 << QByteArray("&%v2|f3&%");
        QTest::newRow("real array, exponent") << QByteArray("marks") << true << 3 << QByteArray("&%v5|!&1&!e&%");
        QTest::newRow("integer array") << QByteArray("data") << true << -1 << QByteArray("&%v3|!&1&!&%");
    }
    // Answers are queued in the order the picker opens the dialogs: list, index, format. The test
    // requires all of them used and none left unanswered, with the caption becoming the list's
    // title.
    void pickerReturnsTheItemWithItsFormat() {
        QFETCH(QByteArray, name);
        QFETCH(bool, askFormat);
        QFETCH(int, format);
        QFETCH(QByteArray, reference);
        Fixture f;
        const CVariable* variable = f.routine.FindVariableByName(name.toStdString());
        f.seam.dialogs.push_back(Choosing(variable->name));
        if (variable->IsArray()) {
            f.seam.dialogs.push_back(Index("1"));
        }
        if (format >= 0) {
            f.seam.dialogs.push_back(Format(format, QStringLiteral("3")));
        }
        CVariablePicker picker(f.seam, f.routine);
        picker.askFormat = askFormat;
        picker.caption = J("表示する変数");
        QVERIFY(picker.Run());
        QCOMPARE(picker.Reference(), reference.toStdString());
        QCOMPARE(picker.PickedType(), variable->type);
        QCOMPARE(f.seam.titles.value(0), QStringLiteral("表示する変数"));
        QVERIFY(f.seam.dialogs.empty());
        QVERIFY(!f.seam.unanswered);
        QVERIFY(!picker.RoutineChanged());
    }

    // Cancelling the format reopens the list rather than ending the run. The second round, with
    // choice 2, gives the "x" format.
    void aCancelledFormatGoesBackToTheList() {
        Fixture f;
        f.seam.dialogs = {Choosing("average"), ScriptedSeam::Cancelling(), Choosing("average"), Format(2)};
        CVariablePicker picker(f.seam, f.routine);
        picker.askFormat = true;
        QVERIFY(picker.Run());
        QCOMPARE(picker.Reference(), "&%v2|x&%");
        QCOMPARE(f.seam.titles, QStringList({QStringLiteral("変数"), QStringLiteral("表示形式は？"),
                                              QStringLiteral("変数"), QStringLiteral("表示形式は？")}));
    }

    // A real is refused with the integer message and the list comes back. An array made with New
    // still goes through its size and index dialogs before being refused. The final cancel makes
    // Run return false, though the routine stays changed.
    void pickerForAnIndexWantsASingleInteger() {
        Fixture f;
        // A real is refused; so is an array created on the spot; cancelling then ends it.
        f.seam.dialogs = {Choosing("average"), Pressing(&CVariableListDialog::NewButton),
                          Describing(QStringLiteral("arr"), false, true), ArraySize(QStringLiteral("3")), Index("0"),
                          ScriptedSeam::Cancelling()};
        CVariablePicker picker(f.seam, f.routine);
        picker.allowArray = false;
        QVERIFY(!picker.Run());
        QCOMPARE(Texts(f.seam.messages), QStringList({kIndexNotInteger, kArrayNotAllowed}));
        QVERIFY(picker.RoutineChanged());  // the array stays created
        QVERIFY(f.routine.FindVariableByName("arr") != nullptr);
        QVERIFY(picker.Reference().empty());
        QVERIFY(f.seam.dialogs.empty());

        // A long or an integer is taken.
        f.seam.dialogs = {Choosing("n")};
        QVERIFY(picker.Run());
        QCOMPARE(picker.Reference(), "&%va1|&%");
        QCOMPARE(picker.PickedType(), int(TYPE_INT));
    }

    // Saves pictures of the dialog in choosing mode and in edit mode, built on the fixture's
    // routine.
    void shots() {
        TAMARISK_SHOTS_FOLDER(folder)
        Fixture f;
        CVariableListDialog choosing(f.seam, f.routine);
        SaveShot(choosing, folder, QStringLiteral("variable-list"));
        CVariableListDialog editing(f.seam, f.routine);
        editing.SetEditMode(true);
        SaveShot(editing, folder, QStringLiteral("variable-list-edit"));
    }
};

// QTEST_MAIN creates the application object needed for the dialogs and the event loop.
QTEST_MAIN(VariableListDialogTest)
#include "VariableListDialogTest.moc"
