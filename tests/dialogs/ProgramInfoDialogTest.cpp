// The program information dialog: what it shows on opening, what OK refuses or fills in,
// what it hands back, and how the accepted texts reach the document.

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "ui/dialogs/CProgramInfoDialog.h"

namespace {

// Converts a UTF-8 literal to CP932 bytes. The dialog's accessors and the document's fields hand
// back CP932, so expected values are built in that form and not as plain UTF-8 literals.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Text as an input method hands it over when the learner confirms a conversion.
void Commit(QWidget& field, const QString& text) {
    // A commit string reaches the widget through its input-method path. That path inserts
    // characters that QTest::keyClicks cannot type beyond Latin-1, just as a confirmed conversion
    // does.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&field, &event);
}

// The dialog with its message boxes recorded instead of shown.
struct Fixture {
    // Constructed from CP932 strings for the name, author and comment, in that order.
    CProgramInfoDialog dialog;
    // Holds every text the dialog would have shown in a message box, in order, so tests can count
    // them and compare them exactly.
    QStringList messages;

    Fixture(const std::string& name, const std::string& author, const std::string& comment)
        : dialog(name, author, comment) {
        // The lambda captures this, so a Fixture must stay where it was built. Copying or moving
        // it would leave the dialog writing into a stale list.
        dialog.showMessage = [this](const QString& text) { messages << text; };
        // The dialog is shown so that isVisible() and focusWidget() report real state; the focus
        // and stays-open checks depend on it.
        dialog.show();
    }
    // The object names used here must match those the dialog gives its fields; the pointer is
    // dereferenced unchecked.
    QLineEdit& Name() { return *dialog.findChild<QLineEdit*>(QStringLiteral("programName")); }
    QLineEdit& Author() { return *dialog.findChild<QLineEdit*>(QStringLiteral("author")); }
    QPlainTextEdit& Comment() { return *dialog.findChild<QPlainTextEdit*>(QStringLiteral("comment")); }
    void Click(const char* button) {
        // A real mouse click on the named button, so the dialog's own OK or Cancel handling runs,
        // with its checks and messages.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

}  // namespace

class ProgramInfoDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Label texts are gathered into a set and each expected text is looked up in it, so the check
    // does not depend on label order or layout.
    void showsTheTextsOfTheDialog() {
        Fixture f("Prog", "me", "");
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("このプログラムについて"));
        QStringList labels;
        for (const QLabel* label : f.dialog.findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const char* text : {"プログラム名", "（注意：半角英字）", "作成者", "コメント",
                                 "このプログラムについての簡単な紹介を\n下の欄に書き込んで下さい。"}) {
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        }
        QCOMPARE(f.dialog.findChild<QPushButton*>(QStringLiteral("ok"))->text(), QStringLiteral("OK"));
        // The Cancel caption is compared in half-width katakana, exactly as written.
        QCOMPARE(f.dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(f.Author().text(), QStringLiteral("me"));
    }

    // Each row pairs the raw bytes given to the constructor with the text shown. The name is cut
    // at the first dot, not the last: "a.b.c" shows "a", and ".pg1" shows an empty field.
    void openingCutsTheNameBeforeItsFirstDotAndFocusesIt_data() {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no dot") << QByteArray("NewProgram") << QStringLiteral("NewProgram");
        QTest::newRow("file name") << QByteArray("Sample.pg1") << QStringLiteral("Sample");
        QTest::newRow("two dots") << QByteArray("a.b.c") << QStringLiteral("a");
        QTest::newRow("dot first") << QByteArray(".pg1") << QString();
        // The given name is in CP932 bytes, while the expected field text is decoded.
        QTest::newRow("japanese") << QByteArray::fromStdString(J("ソース表.txt")) << QStringLiteral("ソース表");
    }
    void openingCutsTheNameBeforeItsFirstDotAndFocusesIt() {
        QFETCH(QByteArray, given);
        QFETCH(QString, shown);
        // The bytes go in unchanged, so the Japanese row reaches the dialog as CP932.
        Fixture f(given.toStdString(), "me", "");
        QCOMPARE(f.Name().text(), shown);
        QCOMPARE(f.dialog.focusWidget(), &f.Name());
    }

    // After a refusal the dialog stays open with its result still Rejected, and focus is back in
    // the name field. A second OK with a name closes it with no new message.
    void emptyNameIsRefusedAndTheDialogStaysOpen() {
        Fixture f("Sample.pg1", "me", "");
        f.Name().clear();
        f.Click("ok");
        QCOMPARE(f.messages, QStringList({QStringLiteral("プログラム名は必ず埋めて下さい")}));
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog.focusWidget(), &f.Name());

        QTest::keyClicks(&f.Name(), QStringLiteral("Other"));
        f.Click("ok");
        // Still one message: the second, valid OK adds none.
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.ProgramName(), "Other");
    }

    // An empty author yields a message but no refusal. The dialog is accepted and Author() returns
    // "nobody".
    void emptyAuthorIsToldAndBecomesNobody() {
        Fixture f("Prog", "", "");
        f.Click("ok");
        QCOMPARE(f.messages, QStringList({QStringLiteral("作成者は出来れば埋めて下さい")}));
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.Author(), "nobody");
        QCOMPARE(f.dialog.ProgramName(), "Prog");
    }

    // Japanese text arrives by input-method commits, and the Return key gives a line break.
    // Comment() turns the newline into "\r\n". The second CP932 byte of "ソ" equals the backslash
    // byte, so placing it after a typed backslash checks that both survive conversion intact.
    void typedTextsComeBackInCp932WithTheClassicLineEnds() {
        Fixture f("Prog", "", "");
        Commit(f.Author(), QStringLiteral("山田　ﾀﾛｳ"));
        Commit(f.Comment(), QStringLiteral("合計を"));
        QTest::keyClick(&f.Comment(), Qt::Key_Return);
        Commit(f.Comment(), QStringLiteral("求める"));
        QTest::keyClicks(&f.Comment(), QStringLiteral("\\"));
        Commit(f.Comment(), QStringLiteral("ソ"));
        f.Click("ok");
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.dialog.Author(), J("山田　ﾀﾛｳ"));
        QCOMPARE(f.dialog.Comment(), J("合計を") + "\r\n" + J("求める\\ソ"));
    }

    // Fields the learner leaves alone return their original bytes, even bytes that do not decode.
    // The display shows "\r\n" as "\n" and the stray 0xFD byte as U+FFFD, but OK hands back the
    // exact input.
    void untouchedFieldsKeepTheirBytes() {
        // A comment written on Windows, holding bytes that form no character.
        const std::string author = "me\x85\x40";
        const std::string comment = J("一行目") + "\r\n\r\n" + J("三行目") + "\xFD";
        Fixture f("Prog.pg1", author, comment);
        QCOMPARE(f.Comment().toPlainText(), QStringLiteral("一行目\n\n三行目\uFFFD"));
        f.Click("ok");
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.dialog.ProgramName(), "Prog");
        QCOMPARE(f.dialog.Author(), author);
        QCOMPARE(f.dialog.Comment(), comment);
    }

    // Each row gives a field's object name, the bracketed label the message must name, the text
    // typed, and the first character CP932 cannot hold with its code point. In the comment row,
    // "笑" encodes, so the emoji is reported as one code point.
    void textCp932CannotHoldIsRefusedInEveryField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("character");
        QTest::newRow("name") << "programName" << "「プログラム名」" << QStringLiteral("Caf\u00e9")
                              << QStringLiteral("「\u00e9」(U+00E9)");
        QTest::newRow("author") << "author" << "「作成者」" << QStringLiteral("김한") << QStringLiteral("「김」(U+AE40)");
        QTest::newRow("comment") << "comment" << "「コメント」" << QStringLiteral("ok\n笑\U0001F600")
                                 << QStringLiteral("「\U0001F600」(U+1F600)");
    }
    void textCp932CannotHoldIsRefusedInEveryField() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, typed);
        QFETCH(QString, character);
        Fixture f("Prog", "me", "note");
        // The widget is looked up by object name and its kind is chosen by qobject_cast: line
        // edits take setText, the comment takes setPlainText.
        QWidget* edit = f.dialog.findChild<QWidget*>(field);
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->setText(typed);
        } else {
            qobject_cast<QPlainTextEdit*>(edit)->setPlainText(typed);
        }
        f.Click("ok");
        // One message, the dialog still open, and focus moved into the offending field.
        QCOMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages[0].contains(label) && f.messages[0].contains(character), qPrintable(f.messages[0]));
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.dialog.focusWidget(), edit);
        // A refused OK leaves the accessors at the constructor's values; they are replaced only
        // when OK succeeds.
        QCOMPARE(f.dialog.ProgramName(), "Prog");
        QCOMPARE(f.dialog.Author(), "me");
        QCOMPARE(f.dialog.Comment(), "note");
    }

    // Cancel runs none of OK's checks, even with an empty name, and the accessors keep the values
    // the dialog was opened with.
    void cancelHandsBackNothingNew() {
        Fixture f("Prog", "me", "note");
        f.Name().clear();
        f.Author().clear();
        f.Comment().setPlainText(QStringLiteral("changed"));
        f.Click("cancel");
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog.ProgramName(), "Prog");
        QCOMPARE(f.dialog.Author(), "me");
        QCOMPARE(f.dialog.Comment(), "note");
    }

    // SetModifiedFlag(false) first, so IsModified() afterwards proves that ApplyTo set the flag.
    // ApplyTo stores all three texts and titles the document with the program name. The second
    // call compares the title with a plain literal rather than J(...), so the title comes out
    // readable while programName keeps CP932 bytes.
    void applyingGivesTheDocumentTheTextsItsTitleAndTheModifiedFlag() {
        CTamar2Doc document;
        document.OnNewDocument();
        document.SetModifiedFlag(false);
        CProgramInfoDialog::ApplyTo(document, "Kazoe", J("作者"), "a\r\nb");
        QCOMPARE(document.programName, "Kazoe");
        QCOMPARE(document.author, J("作者"));
        QCOMPARE(document.comment, "a\r\nb");
        QCOMPARE(document.GetTitle(), "Kazoe");
        QVERIFY(document.IsModified());
        CProgramInfoDialog::ApplyTo(document, J("かぞえる"), "me", "");
        QCOMPARE(document.GetTitle(), "かぞえる");
    }
};

// QTEST_MAIN supplies main() with a QApplication and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ProgramInfoDialogTest)
#include "ProgramInfoDialogTest.moc"
