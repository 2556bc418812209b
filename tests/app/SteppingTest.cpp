// Stepping through a program in the window on Qt's offscreen platform, with the real
// interpreter on its own thread: the highlight follows the steps, breakpoints stop a
// continued run, a stop ends a program that loops without end, a line typed in the
// console pane reaches the program, a fault is told and its figure marked, editing is off
// during a run, breakpoints belong to the open program and never to its file, and a
// program with direct code is offered the normal run. Pictures of a paused run for a
// person to look at when TAMARISK_SHOTS names a folder.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "ViewPoints.h"
#include "app/CTamar2App.h"
#include "app/EditHistory.h"
#include "app/QtHost.h"
#include "app/StepController.h"
#include "dialogs/ScriptedSeam.h"
#include "model/COrderFor.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "model/ProgramWriter.h"
#include "support/ReadFile.h"
#include "support/TestUserFolders.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CSpeedControl.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartLayout.h"
#include "ui/dialogs/CConsolePane.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableWindow.h"

namespace {

constexpr int kTimeoutMs = 5000;

std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

}  // namespace

class SteppingTest : public QObject {
    Q_OBJECT

private:
    TestUserFolders userFolders_;
    QTemporaryDir dir_;
    std::unique_ptr<CTamar2App> app_;
    ScriptedSeam seam_;
    QStringList hostMessages_;
    QList<StepRunner::Report> reports_;

    CMainFrame& Frame() { return app_->Frame(); }
    CTamar2View& View() { return app_->Frame().View(); }
    StepRunner& Runner() { return app_->Stepper().Runner(); }
    CConsolePane& Console() { return app_->Stepper().Console(); }
    CRoutine& Main() { return *app_->Document().FindRoutine("main"); }
    std::string Ref(const std::string& name) { return "&%v" + Main().FindVariableByName(name)->id + "|&%"; }
    std::string Element(const std::string& name, int index) {
        return "&%v" + Main().FindVariableByName(name)->id + "|!&" + std::to_string(index) + "&!&%";
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&View(), Qt::Key(key), modifiers); }
    // The run has come to rest: paused, at a breakpoint, waiting for input, or over.
    bool Settled() { return !Runner().IsActive() || (!Runner().IsMoving() || Runner().IsWaitingForInput()); }
    void WaitSettled() { QTRY_VERIFY_WITH_TIMEOUT(Settled(), kTimeoutMs); }
    // The value column of the variables window for a variable's row, or an element's.
    QString ShownValue(const QString& name) {
        CVariableListControl& list = app_->VariableWindow().List();
        for (QTreeWidgetItemIterator it(&list); *it != nullptr; ++it) {
            if ((*it)->text(0) == name) {
                return (*it)->text(CVariableWindow::kValueColumn);
            }
        }
        return QStringLiteral("(no row)");
    }
    bool ShownBold(const QString& name) {
        const QList<QTreeWidgetItem*> rows = app_->VariableWindow().List().findItems(name, Qt::MatchExactly, 0);
        return !rows.isEmpty() && rows.front()->font(0).bold();
    }
    QString Output() { return Console().Output().toPlainText(); }
    void Select(int place, COrder* node) {
        View().Relayout();
        View().Select(place, node);
    }

private slots:
    void init() {
        seam_ = ScriptedSeam();
        hostMessages_.clear();
        reports_.clear();
        app_ = std::make_unique<CTamar2App>(dir_.path());
        app_->dialogSeam = &seam_;
        app_->askSaveChanges = [](const QString&) { return CTamar2App::SaveAnswer::Discard; };
        app_->runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
        app_->Host().showMessage = [this](std::string_view text) {
            hostMessages_ << QString::fromUtf8(text.data(), qsizetype(text.size()));
        };
        connect(&Runner(), &StepRunner::Reported, this, [this](const StepRunner::Report& r) { reports_.append(r); });
        QVERIFY(app_->Start({}));
        Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        View().setFocus();
    }
    void cleanup() {
        QVERIFY2(!seam_.unanswered, "a dialog or question went unanswered");
        QVERIFY2(seam_.dialogs.empty() && seam_.answers.empty(), "a scripted answer was left over");
        app_->Document().SetModifiedFlag(false);
        app_.reset();
    }

    // F8 starts the run before its first instruction and then runs one instruction at a
    // time: the highlight walks the chain figure by figure, the values follow every step
    // with what changed in bold, the output shows in the pane, and the end takes the
    // highlight away and gives editing back.
    void steppingMovesTheHighlightAlongTheChart() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        main.AddVariable("y", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* setX = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=20");
        COrder* setY = editor.AddPlain(setX, ORDER_ASSIGN, Ref("y") + "=" + Ref("x") + "+1");
        COrder* show = editor.AddPlain(setY, ORDER_DISPLAY, Ref("y"));
        View().Relayout();

        Key(Qt::Key_F8);
        QVERIFY(Runner().IsActive());
        QVERIFY(View().IsRunning());
        QVERIFY(Console().isVisible());
        QVERIFY(app_->VariableWindow().isVisible());
        QVERIFY(View().RunMarkNode() == main.head || View().RunMarkNode() == setX);
        if (View().RunMarkNode() == main.head) {
            Key(Qt::Key_F8);
            WaitSettled();
        }
        QCOMPARE(View().RunMarkNode(), setX);
        QCOMPARE(ShownValue("x"), QStringLiteral("0"));

        // A second step asked for while the first is under way is ignored, not the first.
        Runner().Step();
        Runner().Step();
        WaitSettled();
        QCOMPARE(View().RunMarkNode(), setY);
        QCOMPARE(ShownValue("x"), QStringLiteral("20"));
        QVERIFY(ShownBold("x"));

        Key(Qt::Key_F8);
        WaitSettled();
        QCOMPARE(View().RunMarkNode(), show);
        QCOMPARE(ShownValue("y"), QStringLiteral("21"));
        QVERIFY(ShownBold("y"));
        QVERIFY(!ShownBold("x"));
        QVERIFY(Output().isEmpty());

        Key(Qt::Key_F8);
        WaitSettled();
        QTRY_COMPARE_WITH_TIMEOUT(Output(), QStringLiteral("21\n"), kTimeoutMs);
        // The end figure is the last stop, or the run is over already.
        while (Runner().IsActive()) {
            QVERIFY(View().RunMarkNode() == nullptr || View().RunMarkNode()->kind == ORDER_END);
            Key(Qt::Key_F8);
            WaitSettled();
        }
        QCOMPARE(View().RunMarkNode(), nullptr);
        QVERIFY(!View().IsRunning());
        QCOMPARE(Console().State().text(), QStringLiteral("プログラムが終了しました"));
        QVERIFY(Frame().Action(ID_INSERT_ASSIGN)->isEnabled() == View().CanInsert());
        QVERIFY(Frame().Action(ID_FILE_SAVE)->isEnabled());

        // A second run starts afresh: the pane forgets the first one's output.
        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(Output(), QStringLiteral("21\n"));
        // The values of the last run stay until another program comes.
        QCOMPARE(ShownValue("y"), QStringLiteral("21"));
        QVERIFY(app_->NewFile());
        Main().AddVariable("y", TYPE_INT, "");
        View().Relayout();
        QCOMPARE(ShownValue("y"), QString());
    }

    // A breakpoint set with F9 on a figure stops "続行" before that figure every time it
    // comes round, is drawn as a red dot beside it with the current figure framed, and
    // once cleared lets the run go to its end.
    void breakpointsStopAContinuedRun() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* start = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=0");
        COrderFor* loop = editor.AddFor(start, "3");
        COrder* add = editor.AddPlain(loop, ORDER_ASSIGN, Ref("x") + "=" + Ref("x") + "+1");
        editor.AddPlain(ChainEditor::LoopEndOf(*loop), ORDER_DISPLAY, Ref("x"));
        Select(1, add);
        QVERIFY(Frame().Action(ID_BREAKPOINT)->isEnabled());
        Key(Qt::Key_F9);
        QVERIFY(View().Breakpoints().Has(add));

        for (const char* before : {"0", "1", "2"}) {
            Key(Qt::Key_F6);
            WaitSettled();
            QVERIFY(Runner().IsActive());
            QCOMPARE(reports_.last().status, interp::RunStatus::Breakpoint);
            QCOMPARE(View().RunMarkNode(), add);
            QCOMPARE(ShownValue("x"), QString::fromLatin1(before));
        }

        // What the learner sees: the dot left of the figure, the frame around it.
        const QImage picture = View().viewport()->grab().toImage();
        const ChartRect dot = ChartDrawing::BreakpointRect(*add, View().CharacterSize());
        const QPoint dotCentre = ToViewport(View(), {(dot.left + dot.right) / 2, (dot.top + dot.bottom) / 2});
        QCOMPARE(picture.pixelColor(dotCentre), QColor(220, 20, 20));
        const ChartRect frame = ChartDrawing::RunFrameRect(*add, View().CharacterSize());
        const QPoint inFrame = ToViewport(View(), {frame.right - 2, (frame.top + frame.bottom) / 2});
        QCOMPARE(picture.pixelColor(inFrame), QColor(255, 165, 0));

        Key(Qt::Key_F9);  // still on the figure: cleared
        QVERIFY(!View().Breakpoints().Has(add));
        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(Output(), QStringLiteral("3\n"));
    }

    // A program that loops without end, at full speed and at a chosen pace: the window
    // keeps answering and the highlight keeps moving; F8 pauses it, Shift+F5 ends it.
    void stopEndsAProgramInAnEndlessLoop() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* add = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=" + Ref("x") + "+1");
        COrder* back = editor.AddJump(add, JUMP_GOTO, add);
        View().Relayout();

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(reports_.size() >= 5 && reports_.last().moving, kTimeoutMs);
        QVERIFY(Runner().IsMoving());
        QVERIFY(!Frame().Action(ID_CONTINUE)->isEnabled());
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(Console().State().text(), QStringLiteral("プログラムを停止しました"));
        QVERIFY(!View().IsRunning());
        QCOMPARE(View().RunMarkNode(), nullptr);

        // At 20 instructions a second, chosen from the keyboard on the slider (Alt+D and
        // the arrow keys) or in the menu, the highlight visits both figures in turn.
        Frame().resize(800, 400);  // the whole toolbar shows
        QTest::keyClick(&Frame(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), &Frame().SpeedControl().Slider());
        for (int slower = 0; slower < 4; ++slower) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        }
        QCOMPARE(Runner().Pace(), 10);
        const QList<QAction*> paces = Frame().SpeedControl().PaceActions();
        QVERIFY(paces.at(3)->isChecked());
        paces.at(4)->trigger();
        QCOMPARE(paces.at(4)->text(), QStringLiteral("20 命令/秒"));
        QCOMPARE(Runner().Pace(), 20);
        View().setFocus();
        reports_.clear();
        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(reports_.size() >= 6, kTimeoutMs);
        QSet<const COrder*> visited;
        for (const StepRunner::Report& report : reports_) {
            visited.insert(report.node);
        }
        QVERIFY(visited.contains(add) && visited.contains(back));
        Key(Qt::Key_F8);  // pauses the continued run
        WaitSettled();
        QVERIFY(Runner().IsActive());
        QVERIFY(!Runner().IsContinuing());
        QCOMPARE(reports_.last().status, interp::RunStatus::Paused);
        const qsizetype paused = reports_.size();
        QTest::qWait(200);
        QCOMPARE(reports_.size(), paused);
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
    }

    // A program printing without end at full speed: the window keeps answering (a timer
    // of 10 ms is never held up for long), the pane keeps its last lines only, and a stop
    // ends the run.
    void theWindowAnswersWhileAProgramPrintsWithoutEnd() {
        CRoutine& main = Main();
        ChainEditor editor(main);
        COrder* show = editor.AddPlain(main.head, ORDER_DISPLAY, J("ずっと表示します"));
        editor.AddJump(show, JUMP_GOTO, show);
        View().Relayout();

        Key(Qt::Key_F6);
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        sinceTick.start();
        ticks.start(10);
        QTest::qWait(1500);
        ticks.stop();
        // Generous: the machine may be busy with other work; a window that waits for the
        // program is held up for as long as the program runs.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        QVERIFY(Runner().IsActive());
        QVERIFY(Console().Output().blockCount() > 100);
        QVERIFY(Console().Output().blockCount() <= CConsolePane::kLineLimit + 1);

        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QVERIFY(Output().endsWith(QString::fromUtf8("ずっと表示します\n")));
    }

    // Closing the window ends a run however it stands, without waiting for the program.
    void closingTheWindowEndsARun_data() {
        QTest::addColumn<int>("pace");
        QTest::addColumn<bool>("input");
        QTest::newRow("full speed") << int(CSpeedControl::kFullSpeed) << false;
        QTest::newRow("one a second") << 1 << false;
        QTest::newRow("waiting for input") << int(CSpeedControl::kFullSpeed) << true;
    }
    void closingTheWindowEndsARun() {
        QFETCH(int, pace);
        QFETCH(bool, input);
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* first = input ? editor.AddPlain(main.head, ORDER_INPUT, Ref("x"), "")
                              : editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=" + Ref("x") + "+1");
        editor.AddJump(first, JUMP_GOTO, first);
        View().Relayout();
        Frame().SpeedControl().SetPace(pace);
        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(reports_.size() >= 3 || Runner().IsWaitingForInput(), kTimeoutMs);

        QElapsedTimer closing;
        closing.start();
        QVERIFY(Frame().close());
        app_.reset();
        QVERIFY2(closing.elapsed() < 900, qPrintable(QString::number(closing.elapsed())));
        app_ = std::make_unique<CTamar2App>(dir_.path());  // for cleanup
    }

    // Input: the pane's line is enabled while the program waits and hands the line typed
    // over; a stop while it waits ends the run.
    void inputTypedInThePaneReachesTheProgram() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* input = editor.AddPlain(main.head, ORDER_INPUT, Ref("x"), J("数？"));
        COrder* twice = editor.AddPlain(input, ORDER_ASSIGN, Ref("x") + "=" + Ref("x") + "*2");
        editor.AddPlain(twice, ORDER_DISPLAY, Ref("x"));
        View().Relayout();

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(Console().Input().isEnabled(), kTimeoutMs);
        QVERIFY(Runner().IsWaitingForInput());
        QVERIFY(!Frame().Action(ID_STEP)->isEnabled());
        QVERIFY(Frame().Action(ID_STOP)->isEnabled());
        QTest::keyClicks(&Console().Input(), QStringLiteral("21"));
        QTest::keyClick(&Console().Input(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QVERIFY2(Output().endsWith(QStringLiteral("21\n42\n")), qPrintable(Output()));
        QVERIFY(!Console().Input().isEnabled());

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(Console().Input().isEnabled(), kTimeoutMs);
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QVERIFY(!Console().Input().isEnabled());
        QCOMPARE(Console().State().text(), QStringLiteral("プログラムを停止しました"));
    }

    // F8 on a call enters the routine: its chart shows with its first figure marked and its
    // own variables. Continued at full speed into an input figure there, the highlight
    // moves to that figure while the program waits for the line.
    void steppingEntersASubroutine() {
        CRoutine& sub = *app_->Document().AddRoutine(-1, "sub", {}, "");
        sub.AddVariable("y", TYPE_INT, "");
        const std::string y = "&%v" + sub.FindVariableByName("y")->id + "|&%";
        COrder* five = ChainEditor(sub).AddPlain(sub.head, ORDER_ASSIGN, y + "=5");
        COrder* input = ChainEditor(sub).AddPlain(five, ORDER_INPUT, y, J("数？"));
        ChainEditor(sub).AddPlain(input, ORDER_DISPLAY, y);
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        COrder* one = ChainEditor(main).AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=1");
        COrder* call = ChainEditor(main).AddPlain(one, ORDER_CALL, "sub()");
        View().Relayout();
        Runner().SetPace(StepRunner::kFullSpeed);

        Key(Qt::Key_F8);
        Key(Qt::Key_F8);
        WaitSettled();
        QCOMPARE(View().RunMarkNode(), call);
        Key(Qt::Key_F8);
        WaitSettled();
        QCOMPARE(View().Routine(), &sub);
        QCOMPARE(View().RunMarkNode(), five);
        QCOMPARE(ShownValue(QStringLiteral("y")), QStringLiteral("0"));
        QCOMPARE(ShownValue(QStringLiteral("x")), QStringLiteral("(no row)"));

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(Runner().IsWaitingForInput(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(View().RunMarkNode(), input, kTimeoutMs);
        QCOMPARE(View().Routine(), &sub);
        QCOMPARE(ShownValue(QStringLiteral("y")), QStringLiteral("5"));
        QTest::keyClicks(&Console().Input(), QStringLiteral("3"));
        QTest::keyClick(&Console().Input(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QVERIFY2(Output().endsWith(QStringLiteral("3\n3\n")), qPrintable(Output()));
    }

    // A fault ends the run with its message in a box and in the pane, and marks its
    // figure, in the routine that holds it, until the next edit.
    void aFaultShowsItsMessageAndMarksTheFigure() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        main.AddVariable("y", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* zero = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("y") + "=0");
        COrder* divide = editor.AddPlain(zero, ORDER_ASSIGN, Ref("x") + "=1/" + Ref("y"));
        View().Relayout();

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(seam_.messages.size(), 1);
        QCOMPARE(seam_.messages.front().icon, DialogSeam::Icon::Warning);
        QVERIFY(!seam_.messages.front().text.isEmpty());
        QCOMPARE(Console().State().text(), seam_.messages.front().text);
        QCOMPARE(View().RunMarkNode(), divide);
        QVERIFY(!View().IsRunning());

        Select(0, main.head);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
            [](COneLineTextDialog& dialog) { dialog.SetText("note"); }));
        Frame().Action(ID_INSERT_COMMENT)->trigger();
        QCOMPARE(main.head->next->kind, int(ORDER_COMMENT));
        QCOMPARE(View().RunMarkNode(), nullptr);
    }

    // A fault in a called routine shows that routine's chart with its figure marked.
    void aFaultInASubroutineShowsThatRoutine() {
        CRoutine& sub = *app_->Document().AddRoutine(-1, "sub", {}, "");
        sub.AddVariable("y", TYPE_INT, "");
        const std::string y = "&%v" + sub.FindVariableByName("y")->id + "|&%";
        COrder* zero = ChainEditor(sub).AddPlain(sub.head, ORDER_ASSIGN, y + "=0");
        COrder* divide = ChainEditor(sub).AddPlain(zero, ORDER_ASSIGN, y + "=1/" + y);
        CRoutine& main = Main();
        ChainEditor(main).AddPlain(main.head, ORDER_CALL, "sub()");
        View().Relayout();

        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(seam_.messages.size(), 1);
        QCOMPARE(View().Routine(), &sub);
        QCOMPARE(View().RunMarkNode(), divide);
    }

    // From the start of a run to its end nothing edits, replaces or writes the program;
    // selecting and breakpoints still work.
    void editingIsOffDuringARunAndBackAfterIt() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* setX = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=1");
        editor.AddPlain(setX, ORDER_DISPLAY, Ref("x"));
        View().Relayout();
        seam_.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
            [](COneLineTextDialog& dialog) { dialog.SetText("note"); }));
        Frame().Action(ID_INSERT_COMMENT)->trigger();  // something to undo
        QVERIFY(Frame().Action(ID_EDIT_UNDO)->isEnabled());
        Select(1, setX);
        Frame().Action(ID_EDIT_COPY)->trigger();

        const CommandId offDuringARun[] = {ID_DELETE,       ID_EDIT_CUT,     ID_EDIT_COPY,   ID_EDIT_PASTE,
                                           ID_EDIT_UNDO,    ID_FILE_NEW,     ID_FILE_OPEN,   ID_FILE_SAVE,
                                           ID_FILE_SAVE_AS, ID_VARIABLES,    ID_PROGRAM_INFO, ID_RUN,
                                           ID_SOURCE_FILE};
        auto enabled = [this](CommandId id) { return Frame().Action(id)->isEnabled(); };
        for (CommandId id : offDuringARun) {
            QVERIFY2(enabled(id), qPrintable(Frame().Action(id)->text()));
        }
        Key(Qt::Key_F8);
        QVERIFY(Runner().IsActive());
        for (CommandId id : offDuringARun) {
            QVERIFY2(!enabled(id), qPrintable(Frame().Action(id)->text()));
        }
        Select(0, main.head);
        QVERIFY(!enabled(ID_INSERT_ASSIGN));
        // Double click and Enter open no dialog (an unanswered one would fail the test).
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *setX));
        Key(Qt::Key_Return);
        QVERIFY(!Frame().InsertMenu()->isVisible());
        QCOMPARE(View().SelectedNode(), setX);  // the click still selected
        Key(Qt::Key_F9);
        QVERIFY(View().Breakpoints().Has(setX));

        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        for (CommandId id : offDuringARun) {
            QVERIFY2(enabled(id), qPrintable(Frame().Action(id)->text()));
        }
        Select(0, main.head);
        QVERIFY(enabled(ID_INSERT_ASSIGN));
    }

    // Breakpoints belong to the open program: they stay through edits of other figures,
    // undo and redo, go with their figure, are never written into the file, and a program
    // opened again has none.
    void breakpointsStayWithTheOpenProgramOnly() {
        CRoutine& main = Main();
        main.AddVariable("x", TYPE_INT, "");
        ChainEditor editor(main);
        COrder* first = editor.AddPlain(main.head, ORDER_ASSIGN, Ref("x") + "=1");
        COrder* marked = editor.AddPlain(first, ORDER_ASSIGN, Ref("x") + "=2");
        app_->History().Reset();
        Select(1, marked);
        Key(Qt::Key_F9);

        const QString path = dir_.filePath("marks.pg1");
        app_->askSavePath = [path](const QString&) { return path; };
        app_->Document().author = "me";
        QVERIFY(app_->SaveAs());
        QCOMPARE(ReadFile(path.toStdString()), ProgramWriter::Write(app_->Document()));
        QVERIFY(View().Breakpoints().Has(marked));  // saving keeps them too
        View().ToggleBreakpoint();
        QVERIFY(app_->Save());
        const std::string unmarked = ReadFile(path.toStdString());
        View().ToggleBreakpoint();
        QVERIFY(app_->Save());
        QCOMPARE(ReadFile(path.toStdString()), unmarked);

        Select(0, main.head);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
            [](COneLineTextDialog& dialog) { dialog.SetText("note"); }));
        Frame().Action(ID_INSERT_COMMENT)->trigger();
        QVERIFY(View().Breakpoints().Has(marked));
        Frame().Action(ID_EDIT_UNDO)->trigger();  // every node is rebuilt
        auto markedText = [this] {
            const std::vector<const COrder*> marks = View().Breakpoints().In(Main());
            return marks.size() == 1 ? marks.front()->text : std::string("(") + std::to_string(marks.size()) + ")";
        };
        QCOMPARE(markedText(), Ref("x") + "=2");
        Frame().Action(ID_EDIT_REDO)->trigger();
        QCOMPARE(markedText(), Ref("x") + "=2");

        COrder* nowMarked = const_cast<COrder*>(View().Breakpoints().In(Main()).front());
        Select(1, nowMarked);
        Frame().Action(ID_DELETE)->trigger();
        QVERIFY(View().Breakpoints().Empty());

        Select(1, Main().head->next);
        Key(Qt::Key_F9);
        QVERIFY(!View().Breakpoints().Empty());
        QVERIFY(app_->OpenFile(path));
        QVERIFY(View().Breakpoints().Empty());
    }

    // Direct code cannot be interpreted: the learner is told why and asked whether to run
    // the program the normal way, which F5 does (here without a runner to run it).
    void directCodeIsOfferedTheNormalRun() {
        CRoutine& main = Main();
        ChainEditor(main).AddPlain(main.head, ORDER_DIRECT, "printf(\"hi\\n\");");
        View().Relayout();

        seam_.answers.push_back(false);
        Key(Qt::Key_F8);
        QCOMPARE(seam_.questions.size(), 1);
        const QString question = seam_.questions.front().text;
        QVERIFY2(question.startsWith(QStringLiteral("ステップ実行できません。このプログラムには直接コードがあります（図形: ")) &&
                     question.endsWith(QStringLiteral("）。\n\n通常の実行（F5）で実行しますか？")),
                 qPrintable(question));
        QVERIFY(!Runner().IsActive());
        QVERIFY(!View().IsRunning());
        QVERIFY(hostMessages_.isEmpty());

        seam_.answers.push_back(true);
        Key(Qt::Key_F6);
        QCOMPARE(seam_.questions.size(), 2);
        QVERIFY(!Runner().IsActive());
        QCOMPARE(hostMessages_, QStringList({QStringLiteral("実行できる環境ではありません")}));
    }

    // TAMARISK_SHOTS=/tmp/shots [QT_SCALE_FACTOR=2] build/app_stepping_tests shots
    void shots() {
        const QString folder = qEnvironmentVariable("TAMARISK_SHOTS");
        if (folder.isEmpty()) {
            QSKIP("TAMARISK_SHOTS is not set");
        }
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        CRoutine& main = Main();
        main.AddVariable(J("合計"), TYPE_INT, J("足した数"));
        main.AddArrayVariable("a", TYPE_INT + TYPE_ARRAY_OFFSET, J("点数"), 4);
        ChainEditor editor(main);
        COrder* node = editor.AddPlain(main.head, ORDER_ASSIGN, Element("a", 0) + "=70");
        node = editor.AddPlain(node, ORDER_ASSIGN, Element("a", 1) + "=85");
        COrderFor* loop = editor.AddFor(node, "2");
        COrder* add = editor.AddPlain(loop, ORDER_ASSIGN, Ref(J("合計")) + "=" + Ref(J("合計")) + "+10");
        COrder* show = editor.AddPlain(add, ORDER_DISPLAY, J("合計は") + Ref(J("合計")));
        editor.AddPlain(ChainEditor::LoopEndOf(*loop), ORDER_DISPLAY, J("おわり"));
        Frame().resize(760, 640);
        Select(1, show);
        Key(Qt::Key_F9);
        Select(1, add);
        Key(Qt::Key_F6);
        WaitSettled();
        Key(Qt::Key_F6);
        WaitSettled();  // at the display, the second time round
        QTRY_VERIFY_WITH_TIMEOUT(!Output().isEmpty(), kTimeoutMs);
        QVERIFY(Frame().grab().save(QDir(folder).filePath("stepping-window-x" + scale + ".png")));
        CVariableWindow& variables = app_->VariableWindow();
        variables.List().expandAll();
        QVERIFY(variables.grab().save(QDir(folder).filePath("stepping-variables-x" + scale + ".png")));
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);

        // A fault: an element outside its array.
        editor.AddPlain(node, ORDER_ASSIGN, Element("a", 4) + "=1");
        View().Relayout();
        View().Select(0, main.head);
        Key(Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(!Runner().IsActive(), kTimeoutMs);
        QCOMPARE(seam_.messages.size(), 1);
        QVERIFY(Frame().grab().save(QDir(folder).filePath("stepping-fault-x" + scale + ".png")));
    }
};

QTEST_MAIN(SteppingTest)
#include "SteppingTest.moc"
