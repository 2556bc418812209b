// The dialogs that describe a variable: its name, type, array form and comment, the
// element count of an array, and the display format of a long or real variable.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "model/CVariable.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"
#include "ui/dialogs/CArraySizeDialog.h"
#include "ui/dialogs/CDisplayFormatDialog.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "DialogShots.h"
#include "ScriptedSeam.h"

namespace {

// Expected names and comments are built as CP932, because the dialog's accessors return CP932
// bytes.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Presses OK through the dialog's own accept(); true when the dialog closed accepted.
bool Accepts(QDialog& dialog) {
    // The result is reset first, so a result left by an earlier call cannot pass as Accepted. Only
    // an accept() that really closes the dialog sets it again.
    dialog.setResult(-1);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
}

// Types the text character by character, as key presses carrying the character (which
// QTest::keyClicks cannot do beyond Latin-1).
void Type(QLineEdit& edit, const QString& text) {
    // toUcs4 turns a character outside the BMP into one code, so each character becomes a single
    // key press. That lets the byte limits be checked one insertion at a time.
    for (const char32_t code : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&code, 1));
        QCoreApplication::sendEvent(&edit, &press);
    }
}

// Commits the text as an input method does at the end of a composition.
void Commit(QLineEdit& edit, const QString& text) {
    // Unlike Type, this inserts the whole word in one event, so a limit must take or refuse it as
    // a unit.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&edit, &event);
}

// Question texts are compared with this string exactly, line break included.
const QString kChangeWarning = QStringLiteral(
    "既にこの変数がどこかで使われている場合大変なことになります\n本当に変更しますか？(何処にも使われてなければ結構です)");

// The size dialog is filled and accepted through Accepting, so its 1 to 1024 range check runs. A
// count outside that range would make the answer come back Rejected.
ScriptedSeam::DialogAnswer ArraySize(const QString& count) {
    return ScriptedSeam::Accepting<CArraySizeDialog>([count](CArraySizeDialog& d) { d.CountEdit().setText(count); });
}

}  // namespace

class VariableDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Checks both that OK is disabled and that accept() itself refuses, so a missing name is
    // caught even when the button is bypassed.
    void newVariableNeedsANameForOk() {
        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("新規変数"));
        QVERIFY(!dialog.OkButton().isEnabled());
        QVERIFY(!Accepts(dialog));
        dialog.NameEdit().setText(QStringLiteral("x"));
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.NameEdit().clear();
        QVERIFY(!dialog.OkButton().isEnabled());
    }

    // One scripted answer is queued. Checking the array box opens the size dialog through
    // seam.Exec, whose title is recorded, and the chosen count appears on the size button as "5個".
    void newRealArrayAsksItsSize() {
        ScriptedSeam seam;
        seam.dialogs.push_back(ArraySize(QStringLiteral("5")));
        CNewVariableDialog dialog(seam);
        QVERIFY(!dialog.ArraySizeButton().isEnabled());
        dialog.NameEdit().setText(QStringLiteral("data"));
        dialog.CommentEdit().setText(QStringLiteral("測定値"));
        dialog.RealButton().click();
        dialog.ArrayBox().click();
        // Exactly one nested dialog ran, the array-size one.
        QCOMPARE(seam.titles, QStringList{QStringLiteral("配列変数")});
        QVERIFY(dialog.ArrayBox().isChecked());
        QVERIFY(dialog.ArraySizeButton().isEnabled());
        QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("5個"));
        QVERIFY(seam.questions.isEmpty());  // creating warns of nothing

        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Name(), "data");
        QCOMPARE(dialog.Comment(), J("測定値"));
        QCOMPARE(dialog.Type(), TYPE_REAL + TYPE_ARRAY_OFFSET);
        QCOMPARE(dialog.ArrayCount(), 5);
        // No dialog or question asked for more answers than were queued.
        QVERIFY(!seam.unanswered);
    }

    // Three answers are used in order: checking the box takes "5", the first size-button click
    // takes "20", and the second click is cancelled, so the count stays at 20. Without a type
    // chosen, the variable is an integer.
    void sizeButtonChangesTheCountAndCancelKeepsIt() {
        ScriptedSeam seam;
        seam.dialogs.push_back(ArraySize(QStringLiteral("5")));
        seam.dialogs.push_back(ArraySize(QStringLiteral("20")));
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        CNewVariableDialog dialog(seam);
        dialog.NameEdit().setText(QStringLiteral("a"));
        dialog.ArrayBox().click();
        dialog.ArraySizeButton().click();
        QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("20個"));
        dialog.ArraySizeButton().click();  // cancelled
        QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("20個"));
        QVERIFY(dialog.ArrayBox().isChecked());
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Type(), TYPE_INT + TYPE_ARRAY_OFFSET);
        QCOMPARE(dialog.ArrayCount(), 20);
    }

    // Cancelling the size dialog opened by checking the box undoes the check, leaving a scalar
    // with the size button disabled.
    void cancellingTheSizeLeavesAScalar() {
        ScriptedSeam seam;
        seam.dialogs.push_back(ScriptedSeam::Cancelling());
        CNewVariableDialog dialog(seam);
        dialog.NameEdit().setText(QStringLiteral("n"));
        dialog.ArrayBox().click();
        QVERIFY(!dialog.ArrayBox().isChecked());
        QVERIFY(!dialog.ArraySizeButton().isEnabled());
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Type(), int(TYPE_INT));
    }

    // A row's type counts as an array when it exceeds TYPE_ARRAY_OFFSET. Boolean checks neither
    // button, while long and character array check integer. Accepted unchanged, Type() still
    // returns the original type, not the one the buttons show.
    void presetShowsTheVariable_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("integerChecked");
        QTest::addColumn<bool>("realChecked");
        QTest::newRow("integer") << int(TYPE_INT) << true << false;
        QTest::newRow("real") << int(TYPE_REAL) << false << true;
        QTest::newRow("real array") << TYPE_REAL + TYPE_ARRAY_OFFSET << false << true;
        // Types no button offers: a boolean shows neither; others show as integer.
        QTest::newRow("boolean") << int(TYPE_BOOL) << false << false;
        QTest::newRow("long") << int(TYPE_LONG) << true << false;
        QTest::newRow("character array") << TYPE_CHAR + TYPE_ARRAY_OFFSET << true << false;
    }
    void presetShowsTheVariable() {
        QFETCH(int, type);
        QFETCH(bool, integerChecked);
        QFETCH(bool, realChecked);
        const bool isArray = type > TYPE_ARRAY_OFFSET;
        // Both objects are built and one is chosen by isArray. Preset receives a CVariable
        // reference either way; for arrays it refers to a CVariableArray with 12 elements.
        CVariableArray array(J("合計"), type, J("円"), 12, "4");
        CVariable scalar(J("合計"), type, J("円"), "4");
        const CVariable& variable = isArray ? static_cast<const CVariable&>(array) : scalar;

        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        dialog.Preset(variable);
        QCOMPARE(dialog.NameEdit().text(), QStringLiteral("合計"));
        QCOMPARE(dialog.CommentEdit().text(), QStringLiteral("円"));
        QCOMPARE(dialog.IntegerButton().isChecked(), integerChecked);
        QCOMPARE(dialog.RealButton().isChecked(), realChecked);
        QCOMPARE(dialog.ArrayBox().isChecked(), isArray);
        QCOMPARE(dialog.ArraySizeButton().isEnabled(), isArray);
        if (isArray) {
            QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("12個"));
        }
        QVERIFY(dialog.OkButton().isEnabled());
        // Accepted unchanged, the variable comes back as it was.
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Name(), J("合計"));
        QCOMPARE(dialog.Comment(), J("円"));
        QCOMPARE(dialog.Type(), type);
        // A scalar reports 10 as its array count.
        QCOMPARE(dialog.ArrayCount(), isArray ? 12 : 10);
        QVERIFY(seam.questions.isEmpty());
    }

    // Answers are used in order. The first Real click is refused and reverts to integer; the
    // second is accepted. Going back to Integer restores the preset type, so no question is asked.
    // The third Real click is refused again, for three questions in all.
    void changingTheTypeOfAVariableWarnsFirst() {
        CVariable variable("x", TYPE_INT, "", "1");
        ScriptedSeam seam;
        seam.answers = {false, true, false};
        CNewVariableDialog dialog(seam);
        dialog.Preset(variable);
        dialog.RealButton().click();  // No: back to integer
        QCOMPARE(seam.questions.size(), 1);
        QCOMPARE(seam.questions[0].text, kChangeWarning);
        QCOMPARE(seam.questions[0].caption, QStringLiteral("変更についての警告"));
        QCOMPARE(seam.questions[0].icon, DialogSeam::Icon::Warning);
        QVERIFY(dialog.IntegerButton().isChecked());
        QVERIFY(!dialog.RealButton().isChecked());
        dialog.RealButton().click();  // Yes
        QVERIFY(dialog.RealButton().isChecked());
        dialog.IntegerButton().click();  // back to what it was: nothing to warn of
        QCOMPARE(seam.questions.size(), 2);
        dialog.RealButton().click();  // No
        QCOMPARE(seam.questions.size(), 3);
        QVERIFY(dialog.IntegerButton().isChecked());
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Type(), int(TYPE_INT));
        QVERIFY(!seam.unanswered);
    }

    // Refusing to uncheck keeps the array and its count of 7. Agreeing makes it a scalar.
    // Re-checking asks the question first and then opens the size dialog, which takes the one
    // queued answer "9", for three questions in all.
    void changingTheArrayFormWarnsFirst() {
        CVariableArray variable("v", TYPE_INT + TYPE_ARRAY_OFFSET, "", 7, "3");
        ScriptedSeam seam;
        seam.answers = {false, true, true};
        seam.dialogs.push_back(ArraySize(QStringLiteral("9")));
        CNewVariableDialog dialog(seam);
        dialog.Preset(variable);

        dialog.ArrayBox().click();  // No: it stays an array
        QVERIFY(dialog.ArrayBox().isChecked());
        QVERIFY(dialog.ArraySizeButton().isEnabled());
        QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("7個"));

        dialog.ArrayBox().click();  // Yes: a scalar
        QVERIFY(!dialog.ArrayBox().isChecked());
        QVERIFY(!dialog.ArraySizeButton().isEnabled());
        dialog.ArrayBox().click();  // Yes: an array again, with the size asked
        QVERIFY(dialog.ArrayBox().isChecked());
        QCOMPARE(dialog.ArraySizeButton().text(), QStringLiteral("9個"));
        QCOMPARE(seam.questions.size(), 3);
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Type(), TYPE_INT + TYPE_ARRAY_OFFSET);
        QCOMPARE(dialog.ArrayCount(), 9);
        QVERIFY(!seam.unanswered);
    }

    void limitsCountCp932BytesAndNeverCutACharacter_data() {
        QTest::addColumn<bool>("name");
        QTest::addColumn<int>("limit");
        QTest::newRow("name") << true << int(CNewVariableDialog::kNameLimit);
        QTest::newRow("comment") << false << int(CNewVariableDialog::kCommentLimit);
    }
    // Limits count CP932 bytes, not characters. A key press whose character would go past the
    // limit is dropped, while a single-byte character still fits.
    void limitsCountCp932BytesAndNeverCutACharacter() {
        QFETCH(bool, name);
        QFETCH(int, limit);
        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        QLineEdit& edit = name ? dialog.NameEdit() : dialog.CommentEdit();
        // limit - 1 ASCII letters use limit - 1 bytes, leaving exactly one byte.
        const QString fill(limit - 1, QChar(u'a'));
        Type(edit, fill);
        QCOMPARE(edit.text(), fill);
        Type(edit, QStringLiteral("字"));  // two bytes where one is left
        QCOMPARE(edit.text(), fill);
        // "ｱ" takes the last byte; "b" then finds no room and is dropped.
        Type(edit, QStringLiteral("ｱb"));  // half-width kana takes one byte
        QCOMPARE(edit.text(), fill + QStringLiteral("ｱ"));

        // A composed word that would go beyond is refused whole; one that fits is taken.
        edit.clear();
        // Each kanji is two bytes. For an even limit such as 20, nine kanji use 18 bytes: "漢字"
        // would need 4 and is refused whole, while "字" needs 2 and brings the text to exactly 20.
        // The final size check holds only for even limits.
        const QString kanji(limit / 2 - 1, QChar(u'字'));
        Type(edit, kanji);
        Commit(edit, QStringLiteral("漢字"));
        QCOMPARE(edit.text(), kanji);
        Commit(edit, QStringLiteral("字"));
        QCOMPARE(edit.text(), kanji + QStringLiteral("字"));
        // OK needs a non-empty name, so the comment row sets a one-letter name before accepting.
        if (name) {
            dialog.NameEdit().setText(kanji + QStringLiteral("字"));
        } else {
            dialog.NameEdit().setText(QStringLiteral("n"));
        }
        QVERIFY(Accepts(dialog));
        // Name() and Comment() return CP932 bytes, so their size is the byte count and must equal
        // the limit.
        QCOMPARE(int((name ? dialog.Name() : dialog.Comment()).size()), limit);
    }

    // Each message names the field and the first character CP932 cannot hold, with its code point.
    // The name row leaves the comment empty.
    void textCp932CannotHoldIsRefusedAtOk_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << QStringLiteral("caf\u00e9") << QString()
                              << QStringLiteral("「名前」に使えない文字「\u00e9」(U+00E9)が入っています。\n"
                                                "この文字を消すか、別の文字に置き換えて下さい。");
        QTest::newRow("comment") << QStringLiteral("n") << QStringLiteral("김치")
                                 << QStringLiteral("「コメント」に使えない文字「김」(U+AE40)が入っています。\n"
                                                   "この文字を消すか、別の文字に置き換えて下さい。");
    }
    void textCp932CannotHoldIsRefusedAtOk() {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, message);
        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        // The dialog is shown so that focusWidget() reports where the refusal put focus.
        dialog.show();
        dialog.NameEdit().setText(name);
        dialog.CommentEdit().setText(comment);
        QVERIFY(!Accepts(dialog));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, message);
        QVERIFY(dialog.isVisible());
        // Focus moves to the field holding the bad character: the name when the comment is empty,
        // otherwise the comment.
        QCOMPARE(dialog.focusWidget(), comment.isEmpty() ? &dialog.NameEdit() : &dialog.CommentEdit());
    }

    void presetBytesThatFormNoCharacterSurviveWhenUntouched() {
        CVariable variable("v", TYPE_INT, "note\x81", "1");  // a lead byte cut from its trail
        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        dialog.Preset(variable);
        // Untouched preset bytes skip the CP932 check at OK, so no message is shown and Comment()
        // returns the bytes as given.
        QVERIFY(Accepts(dialog));
        QCOMPARE(dialog.Comment(), std::string("note\x81"));
        QVERIFY(seam.messages.isEmpty());
    }

    void enterAcceptsAndEscapeCancels() {
        ScriptedSeam seam;
        CNewVariableDialog dialog(seam);
        // Waiting for exposure lets key presses reach the focused field and Return reach the
        // dialog's default handling.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.focusWidget(), &dialog.NameEdit());
        // Return alone must not accept while the name is empty.
        QTest::keyClick(&dialog.NameEdit(), Qt::Key_Return);  // no name yet: nothing happens
        QVERIFY(dialog.isVisible());
        Type(dialog.NameEdit(), QStringLiteral("total"));
        QTest::keyClick(&dialog.NameEdit(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Name(), "total");

        // Takes the seam, the name shown in the dialog, and the starting count.
        CArraySizeDialog size(seam, QStringLiteral("a"), 10);
        size.show();
        QVERIFY(QTest::qWaitForWindowExposed(&size));
        QTest::keyClick(&size.CountEdit(), Qt::Key_Escape);
        QVERIFY(!size.isVisible());
        QCOMPARE(size.result(), int(QDialog::Rejected));
    }

    // A count of 0 marks a refused row. The range is 1 to 1024 inclusive; 0, 1025, empty input and
    // non-numbers are all refused.
    void arraySizeMustLieFrom1To1024_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");  // 0: refused
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest") << "1024" << 1024;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("too many") << "1025" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "ten" << 0;
    }
    void arraySizeMustLieFrom1To1024() {
        QFETCH(QString, typed);
        QFETCH(int, count);
        ScriptedSeam seam;
        CArraySizeDialog dialog(seam, QStringLiteral("配列"), 10);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("配列変数"));
        // The starting count passed to the constructor is shown in the edit as text.
        QCOMPARE(dialog.CountEdit().text(), QStringLiteral("10"));
        dialog.CountEdit().setText(typed);
        QCOMPARE(Accepts(dialog), count != 0);
        if (count != 0) {
            QCOMPARE(dialog.Count(), count);
            QVERIFY(seam.messages.isEmpty());
        } else {
            // A refused entry leaves Count() at its starting value and shows the range message
            // once.
            QCOMPARE(dialog.Count(), 10);
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text, QStringLiteral("1 から 1024 までの整数を入力してください。"));
        }
    }

    void arraySizeShowsTheName() {
        ScriptedSeam seam;
        CArraySizeDialog dialog(seam, QStringLiteral("点数"), 3);
        QStringList texts;
        // Every label is collected, so the name may appear in any of them.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
        }
        QVERIFY2(texts.contains(QStringLiteral("点数")), qPrintable(texts.join(u'|')));
    }

    // Choices 0 to 4 give "", "d", "x", "e" and "f" plus the digit count. Only choice 4 reads the
    // digits, which must be 1 to 9; the other choices accept any digit text, empty included.
    void displayFormatTexts_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("format");  // "refused": the dialog stays open
        QTest::newRow("plain") << 0 << "8" << "";
        QTest::newRow("integer") << 1 << "8" << "d";
        QTest::newRow("hexadecimal") << 2 << "" << "x";
        QTest::newRow("exponent ignores the digits") << 3 << "3" << "e";
        QTest::newRow("exponent with no digits") << 3 << "" << "e";
        QTest::newRow("3 digits") << 4 << "3" << "f3";
        QTest::newRow("1 digit") << 4 << "1" << "f1";
        QTest::newRow("9 digits") << 4 << "9" << "f9";
        QTest::newRow("10 digits") << 4 << "10" << "refused";
        QTest::newRow("11 digits") << 4 << "11" << "refused";
        QTest::newRow("0 digits") << 4 << "0" << "refused";
        QTest::newRow("no digits") << 4 << "" << "refused";
    }
    void displayFormatTexts() {
        QFETCH(int, choice);
        QFETCH(QString, digits);
        QFETCH(QString, format);
        ScriptedSeam seam;
        CDisplayFormatDialog dialog(seam);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("表示形式は？"));
        QVERIFY(dialog.ChoiceButton(CDisplayFormatDialog::Plain).isChecked());
        QCOMPARE(dialog.DigitsEdit().text(), QStringLiteral("8"));
        dialog.ChoiceButton(choice).click();
        // setText works even while the edit is disabled, so the rows for choices 0 to 3 show that
        // their digit text is ignored.
        dialog.DigitsEdit().setText(digits);
        if (format == QLatin1String("refused")) {
            QVERIFY(!Accepts(dialog));
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text, QStringLiteral("1 から 9 までの整数を入力してください。"));
        } else {
            QVERIFY(Accepts(dialog));
            QCOMPARE(QString::fromStdString(dialog.Format()), format);
            QVERIFY(seam.messages.isEmpty());
        }
    }

    // The digit edit starts disabled because Plain is checked. The sequence switches to choice 4
    // and away twice, so enabling and disabling are both checked; enabledFor is indexed by choice.
    void onlySignificantDigitsTakeADigitCount() {
        ScriptedSeam seam;
        CDisplayFormatDialog dialog(seam);
        QVERIFY(!dialog.DigitsEdit().isEnabled());
        const bool enabledFor[] = {false, false, false, false, true};
        for (int choice : {4, 0, 1, 4, 2, 3}) {
            dialog.ChoiceButton(choice).click();
            QCOMPARE(dialog.DigitsEdit().isEnabled(), enabledFor[choice]);
        }
    }

    void shots() {
        TAMARISK_SHOTS_FOLDER(folder)
        ScriptedSeam seam;
        CNewVariableDialog fresh(seam);
        SaveShot(fresh, folder, QStringLiteral("new-variable"));
        CArraySizeDialog size(seam, QStringLiteral("marks"), 10);
        SaveShot(size, folder, QStringLiteral("array-size"));
        CDisplayFormatDialog format(seam);
        // Significant is chosen so that the shot shows the digit edit enabled.
        format.ChoiceButton(CDisplayFormatDialog::Significant).click();
        SaveShot(format, folder, QStringLiteral("display-format"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class defined in this
// file.
QTEST_MAIN(VariableDialogsTest)
#include "VariableDialogsTest.moc"
