// The expression edit widget: keys, clicks, the clipboard and the input method reach the
// expression text; items show in their own colour and go as a whole.

#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QtTest>

#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"

namespace {

// Returns the CP932 bytes of a UTF-8 literal, the form GetText gives back.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// "&%v" id "|&%": the item of a single variable.
std::string Item(const std::string& id) {
    return "&%v" + id + "|&%";
}

// Sends one input method event whose preedit is under composition with the cursor at its end; an
// empty preedit with a commit string ends the composition and hands the commit over.
void Compose(QWidget& widget, const QString& preedit, const QString& commit = {}) {
    QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, int(preedit.size()), 1}};
    QInputMethodEvent event(preedit, attributes);
    if (!commit.isEmpty()) {
        event.setCommitString(commit);
    }
    QCoreApplication::sendEvent(&widget, &event);
}

// Looks at every pixel and returns at the first one whose red, green and blue each differ from the
// wanted colour by less than 40: for example (200,30,30) counts as near (230,0,0).
bool HasColourNear(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QColor wanted = QColor::fromRgb(colour);
            if (qAbs(pixel.red() - wanted.red()) < 40 && qAbs(pixel.green() - wanted.green()) < 40 &&
                qAbs(pixel.blue() - wanted.blue()) < 40) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class ExpressionEditTest : public QObject {
    Q_OBJECT

private:
    // Set up once in initTestCase and shared by all slots.
    CRoutine routine;
    std::string count;  // id of the integer "count"
    std::string total;  // id of the real "合計"

    // A shown widget with the focus, holding the text.
    std::unique_ptr<CExpressionEdit> Edit(const std::string& text) {
        // Each slot gets its own widget; the routine is set before the text so that items can show
        // by name, and the widget is shown and focused so that key events and grabs reach it.
        auto edit = std::make_unique<CExpressionEdit>();
        edit->SetRoutine(&routine);
        edit->SetText(text);
        edit->resize(300, edit->sizeHint().height());
        edit->show();
        edit->activateWindow();
        edit->setFocus();
        return edit;
    }

private slots:
    void initTestCase() {
        QVERIFY(routine.AddVariable("count", TYPE_INT, ""));
        QVERIFY(routine.AddVariable(J("合計"), TYPE_REAL, ""));
        count = routine.FindVariableByName("count")->id;
        total = routine.FindVariableByName(J("合計"))->id;
    }

    void showsItemsByNameInTheirColour() {
        // An item shows by its variable's name, and the caret starts at 0.
        auto edit = Edit(Item(count) + "+1");
        QCOMPARE(edit->DisplayText(), QStringLiteral("count+1"));
        QCOMPARE(edit->CursorPosition(), 0);
        const QImage shown = edit->grab().toImage();
        QVERIFY(HasColourNear(shown, CExpressionEdit::kItemColor));
        QVERIFY(HasColourNear(shown, CExpressionEdit::kLiteralColor));

        edit->SetText("");
        const QImage empty = edit->grab().toImage();
        edit->SetPlaceholderText(QStringLiteral("(変数を選択)"));
        QCOMPARE(edit->DisplayText(), QString());
        QVERIFY(edit->GetText().empty());
        // The placeholder appears only while the text is empty: DisplayText stays empty, but the
        // painted image changes.
        QVERIFY(edit->grab().toImage() != empty);

        CExpressionEdit alone;
        alone.SetText(Item(count) + "+1");
        // Without a routine, an item shows as "(val)".
        QCOMPARE(alone.DisplayText(), QStringLiteral("(val)+1"));
    }

    void keysTypeMoveOverItemsAndDeleteThemWhole() {
        auto edit = Edit(Item(count) + "+1");
        QSignalSpy changed(edit.get(), &CExpressionEdit::Changed);
        // Caret positions count shown characters, so one Right jumps from 0 over "count" to 5.
        QTest::keyClick(edit.get(), Qt::Key_Right);  // over the whole name
        QCOMPARE(edit->CursorPosition(), 5);
        QTest::keyClicks(edit.get(), "*2");
        // Typing at 5 puts "*2" after the item and before "+1"; each typed character emits
        // Changed.
        QCOMPARE(edit->GetText(), Item(count) + "*2+1");
        QVERIFY(changed.count() >= 2);
        QTest::keyClick(edit.get(), Qt::Key_Left);
        QTest::keyClick(edit.get(), Qt::Key_Left);
        QCOMPARE(edit->CursorPosition(), 5);
        // From 7, two Lefts reach 5, and the third jumps back over the whole name to 0.
        QTest::keyClick(edit.get(), Qt::Key_Left);  // back over the name
        QCOMPARE(edit->CursorPosition(), 0);
        // Delete at the start of an item removes the whole item.
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        QCOMPARE(edit->GetText(), std::string("*2+1"));
        QTest::keyClick(edit.get(), Qt::Key_End);
        edit->InsertItem(Item(total));
        QCOMPARE(edit->DisplayText(), QStringLiteral("*2+1合計"));
        // Backspace at the end removes the whole item "合計", and StepCaretBack(2) then moves from 4
        // to 2.
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QCOMPARE(edit->GetText(), std::string("*2+1"));
        edit->StepCaretBack(2);
        QCOMPARE(edit->CursorPosition(), 2);
    }

    void aClickInsideANameGoesToItsEnd() {
        auto edit = Edit(Item(count) + "+1");
        // The click lands past the width of "co", inside the shown name, and the caret is placed
        // at the name's end, 5.
        const int inside = QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("co")) + 4;
        QTest::mouseClick(edit.get(), Qt::LeftButton, {}, QPoint(inside, edit->height() / 2));
        QCOMPARE(edit->CursorPosition(), 5);
    }

    void enterAndEscapeAreLeftToTheDialog() {
        auto edit = Edit("1");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(edit.get(), &enter);
        // The edit leaves Enter unaccepted so that it reaches the dialog, and the text is not
        // changed.
        QVERIFY(!enter.isAccepted());
        QCOMPARE(edit->GetText(), std::string("1"));
    }

    void aCompositionIsTakenOverOnceWhenCommitted() {
        auto edit = Edit(Item(count) + "=");
        QTest::keyClick(edit.get(), Qt::Key_End);
        QSignalSpy changed(edit.get(), &CExpressionEdit::Changed);
        // Preedit alone changes neither the text nor emits Changed.
        Compose(*edit, QStringLiteral("か"));
        Compose(*edit, QStringLiteral("かんじ"));
        Compose(*edit, QStringLiteral("漢字"));
        QCOMPARE(edit->GetText(), Item(count) + "=");
        QCOMPARE(changed.count(), 0);
        Compose(*edit, QString(), QStringLiteral("漢字"));
        QCOMPARE(edit->GetText(), Item(count) + "=" + J("漢字"));
        QCOMPARE(edit->DisplayText(), QStringLiteral("count=漢字"));
        // The commit goes in at the caret, which moves to 8: six for "count=" and two for "漢字".
        QCOMPARE(edit->CursorPosition(), 8);
        // A commit that starts the next composition at once.
        Compose(*edit, QStringLiteral("に"), QStringLiteral("と"));
        QCOMPARE(edit->GetText(), Item(count) + "=" + J("漢字と"));
    }

    void anInputMethodReplacesTextAroundTheCaret() {
        auto edit = Edit("ab" + Item(count));
        QTest::keyClick(edit.get(), Qt::Key_End);
        QInputMethodEvent correction(QString(), {});
        // The caret stands at 7 after "ab" and "count"; a replacement starting 6 back and 6 long
        // covers "b" and the whole name, so the item goes at once.
        correction.setCommitString(QStringLiteral("X"), -6, 6);  // "b" and the shown name
        QCoreApplication::sendEvent(edit.get(), &correction);
        QCOMPARE(edit->GetText(), std::string("aX"));
        QInputMethodEvent deletion(QString(), {});
        // An empty commit over one character back deletes "X".
        deletion.setCommitString(QString(), -1, 1);
        QCoreApplication::sendEvent(edit.get(), &deletion);
        QCOMPARE(edit->GetText(), std::string("a"));
    }

    void aRenameKeepsTheCaretWhereItStoodInTheText() {
        CRoutine own;
        QVERIFY(own.AddVariable("a", TYPE_INT, ""));
        CVariable& a = *own.FindVariableByName("a");
        CExpressionEdit edit;
        edit.SetRoutine(&own);
        edit.SetText(Item(a.id) + "+1+");
        edit.show();
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_End);
        // Renaming and setting the routine again changes what is shown; the caret stays at the end
        // of the text, now column 9 for "abcdef+1+" rather than 4.
        a.name = "abcdef";
        edit.SetRoutine(&own);
        QCOMPARE(edit.DisplayText(), QStringLiteral("abcdef+1+"));
        QCOMPARE(edit.CursorPosition(), 9);
        edit.InsertItem(Item(a.id));
        QCOMPARE(edit.GetText(), Item(a.id) + "+1+" + Item(a.id));
    }

    void textCp932CannotHoldIsRefusedWithAMessage() {
        auto edit = Edit("a");
        QTest::keyClick(edit.get(), Qt::Key_End);
        QSignalSpy refused(edit.get(), &CExpressionEdit::Refused);
        QGuiApplication::clipboard()->setText(QStringLiteral("b김c"));
        // A paste holding any character CP932 cannot hold is refused whole, so neither "b" nor "c"
        // is added; a refused commit emits Refused too.
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
        Compose(*edit, QString(), QStringLiteral("😀"));
        QCOMPARE(edit->GetText(), std::string("a"));
        QCOMPARE(refused.count(), 2);
        // The first message names the character that was refused.
        QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("김")));

        QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
        // A pasted CR LF becomes one space.
        QCOMPARE(edit->GetText(), std::string("ax y"));
    }

    void theItemMarkerCannotBeTyped() {
        auto edit = Edit("&");
        QTest::keyClick(edit.get(), Qt::Key_End);
        QSignalSpy refused(edit.get(), &CExpressionEdit::Refused);
        // "&" followed by "%" would start the item marker, so the "%" is refused.
        QTest::keyClicks(edit.get(), "%");
        QCOMPARE(edit->GetText(), std::string("&"));
        QCOMPARE(refused.count(), 1);
    }

    void copyAndCutTakeTheShownText() {
        auto edit = Edit(Item(count) + "+1");
        QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit.get(), Qt::Key_C, Qt::ControlModifier);
        // Copy takes the shown names, not the item text.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("count+1"));
        QTest::keyClick(edit.get(), Qt::Key_Home);
        // Shift+Right from the start selects the whole item, and Cut takes it as its name.
        QTest::keyClick(edit.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(edit.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("count"));
        QCOMPARE(edit->GetText(), std::string("+1"));
    }

    void readOnlyShowsButTakesNothing() {
        auto edit = Edit(Item(count));
        edit->SetReadOnly(true);
        QTest::keyClick(edit.get(), Qt::Key_End);
        QTest::keyClicks(edit.get(), "+1");
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        // Read-only blocks typing, deletion and committed input method text alike, and it reports
        // the input method as disabled.
        Compose(*edit, QString(), QStringLiteral("x"));
        QCOMPARE(edit->GetText(), Item(count));
        QCOMPARE(edit->inputMethodQuery(Qt::ImEnabled).toBool(), false);
    }

    void aLongTextScrollsToKeepTheCaretInView() {
        // After End and Home the caret's rectangle centre has to stay inside the widget, so the
        // text scrolls with it.
        auto edit = Edit(std::string(200, '9'));
        QTest::keyClick(edit.get(), Qt::Key_End);
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(edit->rect().contains(caret.center()));
        QTest::keyClick(edit.get(), Qt::Key_Home);
        QVERIFY(edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));

        // Widened until the whole text fits, it shows the text from its start again.
        edit->SetText(std::string(40, '9'));
        QTest::keyClick(edit.get(), Qt::Key_End);
        const int scrolledX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        // Once the widget is wide enough, the scroll offset goes and the caret at the end moves
        // right.
        edit->resize(2000, edit->height());
        QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() > scrolledX);
    }
};

QTEST_MAIN(ExpressionEditTest)
#include "ExpressionEditTest.moc"
