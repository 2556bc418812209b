// Editing the chart in the window on Qt's offscreen platform: the commands' enabling, the
// insert, change, delete, cut, copy and paste commands with scripted dialogs, the pick of
// a goto's target, and a whole program built through the window, saved, compared with the
// same program built through the core, and run.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "ViewPoints.h"
#include "app/CTamar2App.h"
#include "support/TestUserFolders.h"
#include "app/QtHost.h"
#include "codegen/CCodeGenC.h"
#include "dialogs/ScriptedSeam.h"
#include "edit/ChartEditor.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "model/ProgramWriter.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"
#include "support/RecordingHost.h"
#include "ui/chart/CJumpTargetWindow.h"
#include "ui/chart/CMainFrame.h"
#include "ui/dialogs/CAssignmentDialog.h"
#include "ui/dialogs/CConditionInputDialog.h"
#include "ui/dialogs/CConditionListDialog.h"
#include "ui/dialogs/CDisplayDialog.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CKeyboardInputDialog.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CRepeatCountDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableWindow.h"
#include "ui/dialogs/CVariableListDialog.h"

namespace {

std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

std::string Item(const CRoutine& routine, const std::string& name) {
    return "&%v" + routine.FindVariableByName(name)->id + "|&%";
}

// ---- answers to the dialogs ------------------------------------------------------------

ScriptedSeam::DialogAnswer Choosing(const std::string& name) {
    return ScriptedSeam::Accepting<CVariableListDialog>(
        [name](CVariableListDialog& list) { QVERIFY(list.SelectName(name)); });
}

ScriptedSeam::DialogAnswer Comment(const std::string& text) {
    return ScriptedSeam::Accepting<COneLineTextDialog>([text](COneLineTextDialog& dialog) { dialog.SetText(text); });
}

// The variable list of "変数(&H)" creating integer variables of those names.
void CreateIntegers(ScriptedSeam& seam, const std::vector<QString>& names) {
    seam.dialogs.push_back([count = names.size()](QDialog& dialog) {
        for (size_t i = 0; i < count; ++i) {
            dynamic_cast<CVariableListDialog&>(dialog).NewVariable();
        }
        return int(QDialog::Accepted);
    });
    for (const QString& name : names) {
        seam.dialogs.push_back(ScriptedSeam::Accepting<CNewVariableDialog>([name](CNewVariableDialog& dialog) {
            dialog.NameEdit().setText(name);
            dialog.IntegerButton().click();
        }));
    }
}

// "left = right": the left variable through its picker, the right side typed as a whole.
void Assignment(ScriptedSeam& seam, const std::string& left, const std::string& right) {
    seam.dialogs.push_back(ScriptedSeam::Accepting<CAssignmentDialog>([right](CAssignmentDialog& dialog) {
        dialog.LeftButton().click();
        dialog.Edit().SetText(right);
    }));
    seam.dialogs.push_back(Choosing(left));
}

// One relation through the input dialog: the left variable picked, the relation clicked,
// the right side typed.
void Relation(ScriptedSeam& seam, const std::string& left, int code, const QString& right) {
    seam.dialogs.push_back(ScriptedSeam::Accepting<CConditionInputDialog>([code, right](CConditionInputDialog& dialog) {
        dialog.LeftButton().click();
        dialog.RelationButton(code).click();
        QVERIFY(dialog.RightEdit().TypeText(right));
    }));
    seam.dialogs.push_back(Choosing(left));
}

// A new condition list: its opening asks for the first relation, whose OK closes the list.
ScriptedSeam::DialogAnswer NewConditionList() {
    return [](QDialog& dialog) {
        auto& list = dynamic_cast<CConditionListDialog&>(dialog);
        list.Open();
        return list.result();
    };
}

// The inverse of ChartEditor's texts: what a relation text says.
std::string RelationText(const CRoutine& routine, const std::string& left, int code, const std::string& right) {
    return Item(routine, left) + char('0' + code) + right;
}

// The output of the program's C source run as the runner runs it (tcc -run), fed the
// input; what went wrong instead when it does not run.
std::string RunAsC(CTamar2Doc& document, const std::filesystem::path& directory, const std::string& input) {
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::Utf8Lf);
    const std::optional<std::string> source = generator.WriteSource();
    if (!source) {
        return "(no source)";
    }
    const std::filesystem::path file = directory / "program.c";
    std::ofstream(file, std::ios::binary) << *source;
    const ChildProcess::Result run =
        ChildProcess::Run({ChildProcess::FindInPath("tcc").string(), "-xc", "-run", file.string()}, input);
    return run.status == 0 ? run.out : "(failed: " + run.err + ")";
}

// A double click as the platform delivers it: press, release, press, double click,
// release, close together in time (Qt Test's own sends the double click event alone).
void PlatformDoubleClick(QWidget* widget, const QPoint& at) {
    static ulong time = 1000000;
    time += 10000;
    const QPointF global = widget->mapToGlobal(QPointF(at));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time += 30);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// The main routine's chain from the start node along next, as kinds.
QList<int> Kinds(const CRoutine& routine) {
    QList<int> kinds;
    for (const COrder* node = routine.head; node != nullptr; node = node->next) {
        kinds.append(node->kind);
    }
    return kinds;
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT

private:
    TestUserFolders userFolders_;  // the recent-file list is written on every save
    QTemporaryDir dir_;
    std::unique_ptr<CTamar2App> app_;
    ScriptedSeam seam_;
    QStringList hostMessages_;

    CMainFrame& Frame() { return app_->Frame(); }
    CTamar2View& View() { return app_->Frame().View(); }
    CRoutine& Main() { return *app_->Document().FindRoutine("main"); }

    void Trigger(CommandId id) {
        QAction* action = Frame().Action(id);
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        action->trigger();
    }
    void Click(const COrder& node) { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), node)); }
    void ClickGap(const COrder& node) { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, GapPoint(View(), node)); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&View(), Qt::Key(key), modifiers); }
    // Picks an item of the insert pop-up menu, which must be up.
    void ChooseFromPopup(CommandId id) {
        QMenu& menu = *Frame().InsertMenu();
        QVERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(Frame().Action(id)).center());
        QVERIFY(!menu.isVisible());
    }
    void MarkSaved() {
        app_->Document().SetModifiedFlag(false);
        Frame().UpdateTitle();
    }
    bool Modified() { return app_->Document().IsModified() && Frame().isWindowModified(); }

private slots:
    void init() {
        seam_ = ScriptedSeam();
        hostMessages_.clear();
        app_ = std::make_unique<CTamar2App>(dir_.path());
        app_->dialogSeam = &seam_;
        app_->runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
        app_->Host().showMessage = [this](std::string_view text) {
            hostMessages_ << QString::fromUtf8(text.data(), qsizetype(text.size()));
        };
        QVERIFY(app_->Start({}));
        Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        View().setFocus();
    }
    void cleanup() {
        QVERIFY2(!seam_.unanswered, "a dialog went unanswered");
        QVERIFY2(seam_.dialogs.empty(), "a scripted answer was left over");
        app_->Document().SetModifiedFlag(false);
        app_.reset();
    }

    // Which commands the selection allows: inserting into gaps that have a next node and
    // are not a branch's own; deleting, cutting and copying figures; pasting after any node
    // an insert could follow, whatever the place.
    void commandsFollowTheSelection() {
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* assign = editor.AddPlain(main.head, ORDER_ASSIGN, "x");
        COrderIf* branch = editor.AddIf(assign, {"c"}, 1);
        COrderFor* loop = editor.AddFor(ChainEditor::YesJoin(*branch), "3");
        COrderLoopEnd* loopEnd = ChainEditor::LoopEndOf(*loop);
        COrder* end = loopEnd->next;
        View().Relayout();
        View().Select(1, assign);
        Trigger(ID_EDIT_COPY);

        struct Case {
            const char* name;
            int place;
            COrder* node;
            bool insert;
            bool paste;
        };
        const Case cases[] = {
            {"start gap", 0, main.head, true, true},
            {"start figure", 1, main.head, false, true},
            {"assignment figure", 1, assign, false, true},
            {"branch gap", 0, branch, false, false},
            {"branch figure", 1, branch, false, false},
            {"YES caption gap", 0, branch->next, true, true},
            {"NO caption gap", 0, branch->noBranch, true, true},
            {"gap below the YES join", 0, ChainEditor::YesJoin(*branch), true, true},
            {"loop body gap", 0, loop, true, true},
            {"gap after the loop", 0, loopEnd, true, true},
            {"end figure", 1, end, false, false},
            {"end gap", 0, end, false, false},
        };
        for (const Case& c : cases) {
            View().Select(c.place, c.node);
            for (CommandId id : {ID_INSERT_ASSIGN, ID_INSERT_GOTO, ID_INSERT_END}) {
                QVERIFY2(Frame().Action(id)->isEnabled() == c.insert, c.name);
            }
            for (CommandId id : {ID_DELETE, ID_EDIT_CUT, ID_EDIT_COPY}) {
                QVERIFY2(Frame().Action(id)->isEnabled() == (c.place == 1), c.name);
            }
            QVERIFY2(Frame().Action(ID_EDIT_PASTE)->isEnabled() == c.paste, c.name);
        }
    }

    void insertThroughTheMenuSelectsTheNewNodeAndMarksTheProgramModified() {
        CRoutine& main = Main();
        QSignalSpy relayouted(&View(), &CTamar2View::Relayouted);
        seam_.dialogs.push_back(Comment("hello"));
        Trigger(ID_INSERT_COMMENT);
        COrder* comment = main.head->next;
        QCOMPARE(comment->kind, int(ORDER_COMMENT));
        QCOMPARE(comment->text, std::string("hello"));
        QCOMPARE(seam_.titles, QStringList({QStringLiteral("tamarisk")}));
        QCOMPARE(View().SelectedNode(), comment);
        QCOMPARE(View().SelectedPlace(), 1);
        QVERIFY(Modified());
        QVERIFY(relayouted.count() >= 1);
        QVERIFY(main.extentHeight > 236);  // laid out with the new figure

        // A branch selects its YES caption, where no instruction goes until a gap is chosen.
        Key(Qt::Key_Down);
        seam_.dialogs.push_back(NewConditionList());
        Relation(seam_, "x", 0, QStringLiteral("1"));
        main.AddVariable("x", TYPE_INT, "");
        Trigger(ID_INSERT_IF);
        auto* branch = dynamic_cast<COrderIf*>(comment->next);
        QVERIFY(branch != nullptr);
        QCOMPARE(branch->conditionCount, 1);
        QCOMPARE(branch->conditions[0], RelationText(main, "x", 0, "1"));
        QCOMPARE(View().SelectedNode(), branch->next);
        QCOMPARE(View().SelectedNode()->kind, int(ORDER_CAPTION));
        QCOMPARE(View().SelectedPlace(), 1);
        QVERIFY(!Frame().Action(ID_INSERT_ASSIGN)->isEnabled());

        // The end instruction asks nothing; the status text of every insert command.
        ClickGap(*branch->next);
        Trigger(ID_INSERT_END);
        QCOMPARE(branch->next->next->kind, int(ORDER_END));
        QCOMPARE(Frame().Action(ID_INSERT_END)->statusTip(), QStringLiteral("命令文です。"));
        QCOMPARE(Frame().Action(ID_EDIT_PASTE)->statusTip(), QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け"));
    }

    // Cancelled dialogs change nothing, and a change that changes nothing leaves the
    // program unmodified.
    void cancelledDialogsChangeNothing() {
        CRoutine& main = Main();
        seam_.dialogs.push_back(ScriptedSeam::Cancelling());
        Trigger(ID_INSERT_ASSIGN);
        QCOMPARE(Kinds(main), QList<int>({ORDER_START, ORDER_END}));
        QCOMPARE(View().SelectedNode(), main.head);
        QCOMPARE(View().SelectedPlace(), 0);
        QVERIFY(!app_->Document().IsModified());
        QVERIFY(!Frame().isWindowModified());

        COrder* comment = ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "note");
        View().Relayout();
        Click(*comment);
        seam_.dialogs.push_back(ScriptedSeam::Cancelling());
        Key(Qt::Key_Return);  // changes the figure
        QCOMPARE(seam_.execCount, 2);
        QVERIFY(!app_->Document().IsModified());

        seam_.dialogs.push_back(Comment("note"));  // confirmed, but the same text
        Key(Qt::Key_Return);
        QVERIFY(!app_->Document().IsModified());

        seam_.dialogs.push_back(Comment("changed"));
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *comment));
        QCOMPARE(comment->text, std::string("changed"));
        seam_.dialogs.push_back(Comment("again"));  // once for the whole pair of clicks
        PlatformDoubleClick(View().viewport(), FigurePoint(View(), *comment));
        QCOMPARE(comment->text, std::string("again"));
        QVERIFY(Modified());
        QCOMPARE(View().SelectedNode(), comment);
    }

    // A variable made in a picker stays when the instruction's dialog is then cancelled:
    // the program is modified and the variables window lists it, though nothing went in.
    void variablesMadeInACancelledDialogCount() {
        CRoutine& main = Main();
        app_->ShowVariables();
        seam_.dialogs.push_back([](QDialog& dialog) {
            dynamic_cast<CAssignmentDialog&>(dialog).LeftButton().click();
            return int(QDialog::Rejected);
        });
        seam_.dialogs.push_back([](QDialog& dialog) {
            dynamic_cast<CVariableListDialog&>(dialog).NewVariable();
            return int(QDialog::Rejected);
        });
        seam_.dialogs.push_back(ScriptedSeam::Accepting<CNewVariableDialog>(
            [](CNewVariableDialog& dialog) { dialog.NameEdit().setText(QStringLiteral("made")); }));
        Trigger(ID_INSERT_ASSIGN);
        QCOMPARE(Kinds(main), QList<int>({ORDER_START, ORDER_END}));
        QVERIFY(main.FindVariableByName("made") != nullptr);
        QVERIFY(Modified());
        QCOMPARE(app_->VariableWindow().List().topLevelItemCount(), 1);
    }

    // Enter and Insert on a gap, and a double click on one, open the insert pop-up menu;
    // its items insert at that gap.
    void theInsertPopupMenuOpensOnGaps() {
        CRoutine& main = Main();
        Key(Qt::Key_Insert);
        QVERIFY(Frame().InsertMenu()->isVisible());
        ChooseFromPopup(ID_INSERT_END);
        COrder* added = main.head->next;
        QCOMPARE(added->kind, int(ORDER_END));
        QCOMPARE(View().SelectedNode(), added);

        QSignalSpy requested(&View(), &CTamar2View::InsertMenuRequested);
        Key(Qt::Key_Insert);  // on a figure: nothing
        QVERIFY(!Frame().InsertMenu()->isVisible());
        QCOMPARE(requested.count(), 0);

        // Enter on a gap: at the right edge of the figure above it.
        Key(Qt::Key_Down);
        QCOMPARE(View().SelectedPlace(), 0);
        Key(Qt::Key_Return);
        QVERIFY(Frame().InsertMenu()->isVisible());
        const ChartPoint corner = ChartLayout::CellPoint(*added, 0, CORNER_BOTTOM_RIGHT, View().CharacterSize());
        QCOMPARE(requested.takeFirst().at(0).toPoint(), View().viewport()->mapToGlobal(ToViewport(View(), corner)));
        Frame().InsertMenu()->hide();

        // A double click: where it was.
        const QPoint gap = GapPoint(View(), *main.head);
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, gap);
        QVERIFY(Frame().InsertMenu()->isVisible());
        QCOMPARE(requested.takeFirst().at(0).toPoint(), View().viewport()->mapToGlobal(gap));
        seam_.dialogs.push_back(Comment("first"));
        ChooseFromPopup(ID_INSERT_COMMENT);
        QCOMPARE(main.head->next->text, std::string("first"));
        QCOMPARE(main.head->next->next, added);
    }

    void deleteCutCopyAndPasteThroughKeys() {
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* a = editor.AddPlain(main.head, ORDER_ASSIGN, "a");
        COrder* b = editor.AddPlain(a, ORDER_ASSIGN, "b");
        COrder* c = editor.AddPlain(b, ORDER_ASSIGN, "c");
        View().Relayout();
        auto texts = [&main] {
            QStringList list;
            for (const COrder* node = main.head->next; node->next != nullptr; node = node->next) {
                list << QString::fromStdString(node->text);
            }
            return list;
        };

        Click(*b);
        Key(Qt::Key_Delete);
        QCOMPARE(texts(), QStringList({"a", "c"}));
        QCOMPARE(View().SelectedNode(), c);  // the node after it, still as a figure
        QCOMPARE(View().SelectedPlace(), 1);
        QVERIFY(Modified());

        MarkSaved();
        Key(Qt::Key_X, Qt::ControlModifier);  // cut "c"
        QCOMPARE(texts(), QStringList({"a"}));
        QVERIFY(View().Clipboard().HasNode());
        QVERIFY(Modified());
        QCOMPARE(View().SelectedNode()->kind, int(ORDER_END));

        MarkSaved();
        ClickGap(*main.head);
        Key(Qt::Key_V, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);  // the clipboard keeps its node
        QCOMPARE(texts(), QStringList({"c", "c", "a"}));
        QCOMPARE(View().SelectedNode(), main.head);  // a paste leaves the selection
        QCOMPARE(View().SelectedPlace(), 0);
        QVERIFY(Modified());

        Click(*a);
        Key(Qt::Key_C, Qt::ControlModifier);
        Click(*main.head);
        Key(Qt::Key_V, Qt::ControlModifier);  // after a figure too
        QCOMPARE(texts(), QStringList({"a", "c", "c", "a"}));

        // The start node stays; so does the terminating end, where nothing is pasted.
        Click(*main.head);
        Key(Qt::Key_Delete);
        QCOMPARE(main.head->kind, int(ORDER_START));
        COrder* end = main.head;
        while (end->next != nullptr) {
            end = end->next;
        }
        Click(*end);
        QVERIFY(!Frame().Action(ID_EDIT_PASTE)->isEnabled());
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(texts().size(), 4);
    }

    // A new goto waits for its target: the prompt is up, the chart keeps the keyboard,
    // the commands that could lose the jump are off, and only a figure that may be jumped
    // to ends the pick.
    void aGotoTargetIsPickedByAClick() {
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* first = editor.AddPlain(main.head, ORDER_COMMENT, "first");
        COrderFor* loop = editor.AddFor(first, "3");
        COrderIf* branch = editor.AddIf(loop, {"c"}, 1);
        View().Relayout();
        MarkSaved();
        ClickGap(*first);
        Trigger(ID_INSERT_GOTO);

        auto* jump = dynamic_cast<COrderJump*>(first->next);
        QVERIFY(jump != nullptr);
        QCOMPARE(jump->jumpType, int(JUMP_GOTO));
        QVERIFY(View().IsPicking());
        QCOMPARE(View().PendingJump(), jump);
        QPointer<CJumpTargetWindow> prompt = View().PickWindow();
        QVERIFY(prompt != nullptr && prompt->isVisible());
        QVERIFY(!prompt->isModal());
        QCOMPARE(prompt->windowTitle(), QStringLiteral("何処ですか？"));
        QCOMPARE(prompt->Prompt().text(), QStringLiteral("どのラベルですか？　クリックして下さい。\n止めるときはキャンセルボタンで。"));
        QCOMPARE(prompt->CancelButton().text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QVERIFY(View().hasFocus());
        for (CommandId id : {ID_SOURCE_FILE, ID_OVERVIEW, ID_RUN, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                             ID_INSERT_COMMENT, ID_DELETE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
            QVERIFY2(!Frame().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }

        // Neither joins, captions, loop ends, gaps nor the jump itself; keys change nothing.
        const COrder* refused[] = {branch->next, ChainEditor::YesJoin(*branch), ChainEditor::LoopEndOf(*loop), jump};
        for (const COrder* node : refused) {
            Click(*node);
            QVERIFY(View().IsPicking());
        }
        ClickGap(*main.head);
        Key(Qt::Key_Delete);  // the jump is still the selection
        Key(Qt::Key_Return);
        QVERIFY(View().IsPicking());
        QVERIFY(jump->target == nullptr);
        QCOMPARE(first->next, static_cast<COrder*>(jump));
        QCOMPARE(seam_.execCount, 0);

        MarkSaved();
        Click(*loop);
        QVERIFY(!View().IsPicking());
        QCOMPARE(jump->target, static_cast<COrder*>(loop));
        QVERIFY(Modified());
        QCOMPARE(View().SelectedNode(), jump);  // the pick left the selection
        QVERIFY(View().PickWindow() == nullptr);
        QTRY_VERIFY(prompt.isNull());
        QVERIFY(Frame().Action(ID_SOURCE_FILE)->isEnabled());
        QVERIFY(Frame().Action(ID_DELETE)->isEnabled());
    }

    // Every way out of the prompt gives up the pick: a goto just put in goes again and
    // the chart, the selection and the modified flag are as before it came in.
    void givingUpThePickOfANewGotoRemovesIt() {
        CRoutine& main = Main();
        COrder* comment = ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "c");
        View().Relayout();
        const std::string before = ProgramWriter::Write(app_->Document());
        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"cancel button", [this] { View().PickWindow()->CancelButton().click(); }},
            {"Escape in the chart", [this] { Key(Qt::Key_Escape); }},
            {"title bar", [this] { View().PickWindow()->close(); }},
        };
        for (const auto& [name, giveUp] : ways) {
            MarkSaved();
            ClickGap(*main.head);
            Trigger(ID_INSERT_GOTO);
            QVERIFY2(View().IsPicking(), name);
            QVERIFY(Modified());
            giveUp();
            QVERIFY2(!View().IsPicking(), name);
            QCOMPARE(ProgramWriter::Write(app_->Document()), before);
            QCOMPARE(main.head->next, comment);
            QCOMPARE(View().SelectedNode(), main.head);
            QCOMPARE(View().SelectedPlace(), 0);
            QVERIFY2(!app_->Document().IsModified() && !Frame().isWindowModified(), name);
            QVERIFY(Frame().Action(ID_INSERT_GOTO)->isEnabled());
        }

        // A pasted goto picks its target as an inserted one does.
        ClickGap(*main.head);
        Trigger(ID_INSERT_GOTO);
        Click(*comment);
        Click(*main.head->next);
        Key(Qt::Key_C, Qt::ControlModifier);
        ClickGap(*comment);
        Key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(View().IsPicking());
        QCOMPARE(View().PendingJump(), comment->next);
        Key(Qt::Key_Escape);
        QCOMPARE(comment->next->kind, int(ORDER_END));

        // Closing the window gives up the pick before it asks about saving: the question is
        // about the program without the half-made jump.
        const std::string withPastedGoto = ProgramWriter::Write(app_->Document());
        MarkSaved();
        ClickGap(*comment);
        Trigger(ID_INSERT_GOTO);
        Frame().close();
        QVERIFY(!View().IsPicking());
        QCOMPARE(ProgramWriter::Write(app_->Document()), withPastedGoto);
        QVERIFY(!Frame().isVisible());
    }

    // Changing a goto picks its target again; giving up keeps the jump and its target.
    void retargetingAnExistingGoto() {
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* a = editor.AddPlain(main.head, ORDER_COMMENT, "a");
        COrder* b = editor.AddPlain(a, ORDER_COMMENT, "b");
        COrderJump* jump = editor.AddJump(b, JUMP_GOTO, a);
        View().Relayout();
        MarkSaved();

        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *jump));
        QVERIFY(View().IsPicking());
        QCOMPARE(View().PendingJump(), jump);
        View().PickWindow()->CancelButton().click();
        QVERIFY(!View().IsPicking());
        QCOMPARE(b->next, static_cast<COrder*>(jump));
        QCOMPARE(jump->target, a);
        QVERIFY(!app_->Document().IsModified());

        // A double click on the target picks it and changes nothing else, whether its
        // first click already picked or the double click event comes alone.
        Key(Qt::Key_Return);
        QVERIFY(View().IsPicking());
        PlatformDoubleClick(View().viewport(), FigurePoint(View(), *b));
        QCOMPARE(jump->target, b);
        QVERIFY(Modified());
        Click(*jump);
        Key(Qt::Key_Return);
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *a));
        QCOMPARE(jump->target, a);
        QVERIFY(!View().IsPicking());
        QCOMPARE(seam_.execCount, 0);  // no dialog opened

        // Picking the target it already has changes nothing.
        MarkSaved();
        Click(*jump);
        Key(Qt::Key_Return);
        Click(*a);
        QVERIFY(!View().IsPicking());
        QCOMPARE(jump->target, a);
        QVERIFY(!app_->Document().IsModified());
    }

    // The clipboard's copy names variables of its routine: a new program starts without it.
    void aNewProgramStartsWithAnEmptyClipboard() {
        CRoutine& main = Main();
        COrder* comment = ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "c");
        View().Relayout();
        Click(*comment);
        Key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(View().Clipboard().HasNode());
        MarkSaved();
        Trigger(ID_FILE_NEW);
        QVERIFY(!View().Clipboard().HasNode());
        QVERIFY(!Frame().Action(ID_EDIT_PASTE)->isEnabled());
    }

    // The whole cycle: variables, an input, a counted loop with a counter, a branch
    // with two conditions, displays, a goto picked by a click, all through the commands and
    // their dialogs; the saved file holds the bytes of the same program built through the
    // core, and both print the same when run.
    void aProgramBuiltInTheWindowSavesAndRunsAsTheCoreBuildsIt() {
        CRoutine& main = Main();
        CreateIntegers(seam_, {"n", "total", "i"});
        Trigger(ID_VARIABLES);

        seam_.dialogs.push_back(ScriptedSeam::Accepting<CKeyboardInputDialog>([](CKeyboardInputDialog& dialog) {
            dialog.Open();
            dialog.PromptEdit().setText(QStringLiteral("回数は？"));
        }));
        seam_.dialogs.push_back(Choosing("n"));
        Trigger(ID_INSERT_INPUT);
        COrder* input = View().SelectedNode();

        Key(Qt::Key_Down);
        Assignment(seam_, "total", "0");
        Trigger(ID_INSERT_ASSIGN);
        COrder* zero = View().SelectedNode();

        Key(Qt::Key_Down);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<CDisplayDialog>(
            [](CDisplayDialog& dialog) { QVERIFY(dialog.Edit().TypeText(QStringLiteral("とばされる"))); }));
        Trigger(ID_INSERT_DISPLAY);

        Key(Qt::Key_Down);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<CRepeatCountDialog>([&main](CRepeatCountDialog& dialog) {
            dialog.Edit().SetText(Item(main, "n"));
            dialog.CounterButton().click();
        }));
        seam_.dialogs.push_back(Choosing("i"));
        Trigger(ID_INSERT_FOR);
        auto* loop = dynamic_cast<COrderFor*>(View().SelectedNode());
        QVERIFY(loop != nullptr);

        Key(Qt::Key_Down);  // into the loop's body
        seam_.dialogs.push_back(NewConditionList());
        Relation(seam_, "i", 4, QStringLiteral("2"));  // i >= 2
        Trigger(ID_INSERT_IF);
        auto* branch = dynamic_cast<COrderIf*>(View().SelectedNode()->prev);
        QVERIFY(branch != nullptr);

        Key(Qt::Key_Down);  // the YES branch
        Assignment(seam_, "total", Item(main, "total") + "+" + Item(main, "i"));
        Trigger(ID_INSERT_ASSIGN);

        // The second condition: the branch changed through its list.
        seam_.dialogs.push_back([](QDialog& dialog) {
            auto& list = dynamic_cast<CConditionListDialog&>(dialog);
            list.Open();  // as showing it does: with relations, it opens no input
            list.AddCondition();
            list.AndButton().click();
            list.accept();
            return list.result();
        });
        Relation(seam_, "i", 3, QStringLiteral("4"));  // i <= 4
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *branch));
        QCOMPARE(branch->conditionCount, 2);

        ClickGap(*ChainEditor::LoopEndOf(*loop));
        seam_.dialogs.push_back(ScriptedSeam::Accepting<CDisplayDialog>([](CDisplayDialog& dialog) {
            QVERIFY(dialog.Edit().TypeText(QStringLiteral("合計は")));
            dialog.VariableButton().click();
        }));
        seam_.dialogs.push_back(Choosing("total"));
        Trigger(ID_INSERT_DISPLAY);

        ClickGap(*zero);
        Trigger(ID_INSERT_GOTO);
        Click(*loop);
        QVERIFY(!View().IsPicking());
        QVERIFY(hostMessages_.isEmpty());

        const QString path = dir_.filePath("window.pg1");
        app_->askSavePath = [path](const QString&) { return path; };
        QVERIFY(app_->SaveAs());

        CTamar2Doc core;
        core.OnNewDocument();
        CRoutine& routine = *core.FindRoutine("main");
        for (const char* name : {"n", "total", "i"}) {
            QVERIFY(routine.AddVariable(name, TYPE_INT, ""));
        }
        ChainEditor editor(routine);
        COrder* coreInput = editor.AddPlain(routine.head, ORDER_INPUT, Item(routine, "n"), J("回数は？"));
        COrder* coreZero = editor.AddPlain(coreInput, ORDER_ASSIGN, Item(routine, "total") + "=0");
        COrderJump* coreJump = editor.AddJump(coreZero, JUMP_GOTO);
        COrder* skipped = editor.AddPlain(coreJump, ORDER_DISPLAY, J("とばされる"));
        COrderFor* coreLoop = editor.AddFor(skipped, Item(routine, "n"), routine.FindVariableByName("i")->id);
        coreJump->SetTarget(coreLoop);
        COrderIf* coreBranch = editor.AddIf(
            coreLoop, {RelationText(routine, "i", 4, "2"), RelationText(routine, "i", 3, "4")}, 1);
        editor.AddPlain(coreBranch->next, ORDER_ASSIGN,
                        Item(routine, "total") + "=" + Item(routine, "total") + "+" + Item(routine, "i"));
        editor.AddPlain(ChainEditor::LoopEndOf(*coreLoop), ORDER_DISPLAY, J("合計は") + Item(routine, "total"));
        ChartLayout::LayoutRoutine(routine, View().CharacterSize());

        const std::string saved = ReadFile(path.toStdString());
        QCOMPARE(saved, ProgramWriter::Write(core));
        QCOMPARE(input->text2, J("回数は？"));

        if (ChildProcess::FindInPath("tcc").empty()) {
            QSKIP("tcc is not installed (scripts/setup.sh installs it)");
        }
        const std::filesystem::path runs(dir_.path().toStdString());
        const std::string printed = RunAsC(app_->Document(), runs, "5\n");
        QCOMPARE(printed, RunAsC(core, runs, "5\n"));
        QVERIFY2(printed.find("合計は9") != std::string::npos, printed.c_str());  // 2 + 3 + 4
        QVERIFY2(printed.find("とばされる") == std::string::npos, printed.c_str());
    }

    // Pictures of the window while a target is picked and with the insert pop-up menu up,
    // for a person to look at (run once plain and once with QT_SCALE_FACTOR=2).
    void windowWithThePromptAndThePopupMenu() {
        const QString folder = qEnvironmentVariable("TAMARISK_SHOTS");
        if (folder.isEmpty()) {
            QSKIP("TAMARISK_SHOTS is not set");
        }
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* comment = editor.AddPlain(main.head, ORDER_COMMENT, J("はじめ"));
        editor.AddIf(comment, {"c"}, 1);
        View().Relayout();
        Frame().resize(640, 480);
        ClickGap(*comment);
        Trigger(ID_INSERT_GOTO);
        CJumpTargetWindow& prompt = *View().PickWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        // The prompt is a window of its own: drawn over the main window where it stands.
        QPixmap picture = Frame().grab();
        QPainter(&picture).drawPixmap(prompt.geometry().topLeft() - Frame().geometry().topLeft(), prompt.grab());
        QVERIFY(picture.save(QDir(folder).filePath("pick-window-x" + scale + ".png")));
        Key(Qt::Key_Escape);

        ClickGap(*main.head);
        Key(Qt::Key_Insert);
        QMenu& menu = *Frame().InsertMenu();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(menu.grab().save(QDir(folder).filePath("insert-popup-x" + scale + ".png")));
        menu.hide();
    }
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
