// The one-line text dialog: comments and direct code as typed, with variables inserted at
// the caret, and array indexes checked and escaped for their variable item.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "dialogs/DialogShots.h"
#include "dialogs/ScriptedSeam.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListDialog.h"

namespace {

// Returns the CP932 bytes of a UTF-8 literal.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Takes the name as UTF-8 and selects it in the list in CP932.
ScriptedSeam::DialogAnswer Choosing(const char* name) {
    return ScriptedSeam::Accepting<CVariableListDialog>(
        [name](CVariableListDialog& list) { QVERIFY(list.SelectName(cp932::Literal(name))); });
}

}  // namespace

class OneLineTextDialogTest : public QObject {
    Q_OBJECT

private:
    // The routine and count's id are set once in initTestCase and used by every slot.
    CRoutine routine;
    std::string count;

private slots:
    void initTestCase() {
        QVERIFY(routine.AddVariable("count", TYPE_INT, ""));
        QVERIFY(routine.AddVariable(J("平均"), TYPE_REAL, ""));
        count = routine.FindVariableByName("count")->id;
    }

    void withoutARoutineNothingCanBeInserted() {
        ScriptedSeam seam;
        // With no routine, the insert button is disabled, items show as "(val)" and the text is
        // returned as set.
        COneLineTextDialog dialog(seam, nullptr);
        dialog.SetPrompt(J("コメントを入れて下さい"));
        dialog.SetText("&%v1|&%" + J("を数える"));
        QCOMPARE(dialog.PromptLabel().text(), QStringLiteral("コメントを入れて下さい"));
        QVERIFY(!dialog.InsertButton().isEnabled());
        QCOMPARE(dialog.Edit().DisplayText(), QStringLiteral("(val)を数える"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Text(), "&%v1|&%" + J("を数える"));
    }

    void aCommentTakesTextAndVariablesAsTheyStand() {
        ScriptedSeam seam;
        COneLineTextDialog dialog(seam, &routine);
        dialog.show();
        dialog.Edit().setFocus();
        QTest::keyClicks(&dialog.Edit(), "n=");
        seam.dialogs.push_back(Choosing("count"));
        dialog.InsertButton().click();
        // With no caption set, the list is run under the title "変数".
        QCOMPARE(seam.titles, QStringList({QStringLiteral("変数")}));
        QTest::keyClicks(&dialog.Edit(), "%!");  // no check for comments and direct code
        QTest::keyClick(&dialog.Edit(), Qt::Key_Return);  // Enter is "決定"
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The item goes in at the caret after "n=", and "%!" stays as typed because comments and
        // direct code are not checked.
        QCOMPARE(dialog.Text(), "n=&%v" + count + "|&%%!");
        QVERIFY(!dialog.RoutineChanged());
        QVERIFY(seam.messages.isEmpty());
    }

    void anIndexIsCheckedAndEscaped() {
        ScriptedSeam seam;
        COneLineTextDialog dialog(seam, &routine);
        // With arrays not allowed, the text is checked as an index, and the caption becomes the
        // list's title.
        dialog.SetAllowArray(false);
        dialog.SetCaption(J("配列変数aの添字(整数)に使う変数"));
        dialog.show();

        // An empty index is refused with a message.
        dialog.accept();  // nothing typed
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("添字が無ければ配列変数は使えません。"));

        seam.dialogs.push_back(Choosing("count"));
        dialog.InsertButton().click();
        QCOMPARE(seam.titles, QStringList({QStringLiteral("配列変数aの添字(整数)に使う変数")}));
        dialog.Edit().setFocus();
        QTest::keyClick(&dialog.Edit(), Qt::Key_End);
        // Typing "%" is not blocked; the refusal comes on OK, listing & % $ ! |.
        QTest::keyClicks(&dialog.Edit(), "%2");
        dialog.accept();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(seam.messages.last().text, QStringLiteral("使用不可能な記号が使われています\n「&%$!|」"));

        // The two Backspaces remove "2" and then "%", leaving only the item.
        QTest::keyClick(&dialog.Edit(), Qt::Key_Backspace);
        QTest::keyClick(&dialog.Edit(), Qt::Key_Backspace);
        QTest::keyClicks(&dialog.Edit(), "+1");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // In the accepted index the item's "&%" markers are written as "$&", so "&%v" + count +
        // "|&%" + "+1" becomes "$&v" + count + "|$&+1".
        QCOMPARE(dialog.Text(), "$&v" + count + "|$&+1");
    }

    void enterPressesTheFocusedButtonAndFromTheEditOk() {
        ScriptedSeam seam;
        COneLineTextDialog dialog(seam, &routine);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.InsertButton().setFocus();
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        // Enter on the focused insert button presses that button: the picker runs once and the
        // dialog stays open.
        QTest::keyClick(&dialog.InsertButton(), Qt::Key_Return);
        QCOMPARE(seam.execCount, 1);  // the picker, not "決定"
        QVERIFY(dialog.isVisible());
        dialog.Edit().setFocus();
        dialog.SetText("a");
        QTest::keyClick(&dialog.Edit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        COneLineTextDialog cancelled(seam, &routine);
        cancelled.SetText("b");
        cancelled.show();
        QApplication::setActiveWindow(&cancelled);
        // The cancel button is taken as the last QPushButton and checked by its half-width label
        // before it is used.
        QPushButton* cancel = cancelled.findChildren<QPushButton*>().last();
        QCOMPARE(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        cancel->setFocus();
        // Enter on the focused cancel button rejects, and Text is then empty.
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        QVERIFY(cancelled.Text().empty());
    }

    void cancelReturnsNothing() {
        ScriptedSeam seam;
        COneLineTextDialog dialog(seam, &routine);
        dialog.SetText("abc");
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A cancel returns an empty text even though "abc" was set.
        QCOMPARE(dialog.Text(), std::string());
    }

    void shots() {
        // Declares folder and skips the slot unless TAMARISK_SHOTS names one.
        TAMARISK_SHOTS_FOLDER(folder)
        ScriptedSeam seam;
        COneLineTextDialog dialog(seam, &routine);
        dialog.SetPrompt(J("配列変数scoreの添字(整数)を入れて下さい。"));
        dialog.SetText("&%v" + count + "|&%+1");
        SaveShot(dialog, folder, QStringLiteral("one-line-text"));
    }
};

QTEST_MAIN(OneLineTextDialogTest)
#include "OneLineTextDialogTest.moc"
