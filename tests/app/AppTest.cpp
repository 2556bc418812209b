// The window on Qt's offscreen platform: the menus, the view's selection, keys and panning,
// the view options, and the shell's file commands.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "app/AboutDialog.h"
#include "app/CTamar2App.h"
#include "app/QtHost.h"
#include "ui/dialogs/CLanguageDialog.h"
#include "app/ProgramFileName.h"
#include "app/RecentFiles.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ProgramWriter.h"
#include "support/RecordingHost.h"
#include "support/TestUserFolders.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CMyWindow.h"
#include "ui/chart/MyFrame.h"
#include "ui/dialogs/CProgramInfoDialog.h"
#include "dialogs/ScriptedSeam.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/CVariableWindow.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartLayout.h"
#include "ViewPoints.h"

namespace {

// Builds a fresh document, lets the caller fill it, serializes it with ProgramWriter and writes
// the bytes unchanged in binary mode. OnNewDocument runs before build, so build starts from a new
// program's state. The same bytes are returned to the caller.
std::string WriteProgram(const QString& path, const std::function<void(CTamar2Doc&)>& build) {
    CTamar2Doc document;
    document.OnNewDocument();
    build(document);
    const std::string bytes = ProgramWriter::Write(document);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return bytes;
}

}  // namespace

// Each test slot gets a new CTamar2App from init. Its dialogs and questions are replaced by
// lambdas that read the fields below, so no test blocks on a window waiting for input.
class AppTest : public QObject {
    Q_OBJECT

private:
    // This is declared first, so it is constructed before app_ and destroyed after it, because
    // members are built in declaration order and destroyed in reverse.
    TestUserFolders userFolders_;  // before any settings are made
    // Serves as the app's executable folder and holds every file the tests write. It is removed
    // when the fixture is destroyed.
    QTemporaryDir dir_;
    std::unique_ptr<CTamar2App> app_;
    // Collects every text passed to showError. init clears it for each test.
    QStringList errors_;
    // Queued answers to the save-changes question, consumed front first.
    QList<CTamar2App::SaveAnswer> answers_;
    // Returned by every Save As question. It stays empty until a test sets a path.
    QString savePath_;

    CMainFrame& Frame() { return app_->Frame(); }
    CTamar2View& View() { return app_->Frame().View(); }

private slots:
    // QtTest calls this before each test slot. All hooks are installed before Start, so a dialog
    // that Start itself raises is already answered.
    void init() {
        app_ = std::make_unique<CTamar2App>(dir_.path());
        errors_.clear();
        app_->showError = [this](const QString& text) { errors_ << text; };
        app_->askSaveChanges = [this](const QString&) {
            // When nothing is queued the answer is Cancel, so an unexpected question neither
            // writes nor discards the program.
            return answers_.isEmpty() ? CTamar2App::SaveAnswer::Cancel : answers_.takeFirst();
        };
        app_->askSavePath = [this](const QString&) { return savePath_; };
        // Any program-information dialog the app opens returns at once as rejected, without being
        // shown.
        app_->runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
        QVERIFY(app_->Start({}));
    }
    void cleanup() {
        // Clearing the flag first means the app is destroyed holding an unmodified program,
        // whatever the test changed.
        app_->Document().SetModifiedFlag(false);
        app_.reset();
    }

    void frameHasTheClassicMenusAndStatusBar() {
        QCOMPARE(Frame().size(), QSize(500, 400));
        QStringList menus;
        for (QAction* menu : Frame().menuBar()->actions()) {
            menus << menu->text();
        }
        QCOMPARE(menus, QStringList({"ファイル(&F)", "編集(&E)", "命令の追加(&O)", "プログラム(&A)", "表示(&P)"}));
        struct Item {
            CommandId id;
            const char* label;
            const char* status;
            QKeySequence key;
        };
        const Item items[] = {
            {ID_FILE_NEW, "新規作成(&N)\tCtrl+N", "新規にﾌｧｲﾙを作成", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S", "作業中のﾌｧｲﾙを保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {ID_APP_EXIT, "tamarisk の終了(&X)", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示", {}},
            {ID_DELETE, "削除 (&D)\t[DEL]", "現在の命令を削除します", QKeySequence(Qt::Key_Delete)},
            {ID_INSERT_REPEAT, "不定回反復2 (～になるまで繰り返し)", "命令文です。", {}},
            {ID_RUN, "実行(&E)\tF5", "このプログラムを実行します", QKeySequence(Qt::Key_F5)},
            {ID_SOURCE_FILE, "ソースファイル作成(&S)\tF7", "ソースファイル（コンピューター言語で書かれたファイル）を作成します",
             QKeySequence(Qt::Key_F7)},
            {ID_SIZE_NORMAL, "ふつう (&M)", "ウインドウ内の文字の大きさを変えます", {}},
            {ID_APP_ABOUT, "About \"tamarisk\" (&A)...", "", {}},
        };
        for (const Item& item : items) {
            QAction* action = Frame().Action(item.id);
            QVERIFY(action != nullptr);
            QCOMPARE(action->text(), QString::fromUtf8(item.label));
            QCOMPARE(action->statusTip(), QString::fromUtf8(item.status));
            QCOMPARE(action->shortcut(), item.key);
        }
        // The insert menu the frame exposes has as many actions as the third menu-bar entry.
        QCOMPARE(Frame().InsertMenu()->actions().size(), Frame().menuBar()->actions()[2]->menu()->actions().size());
        QCOMPARE(Frame().statusBar()->currentMessage(), CMainFrame::IdleMessage());
    }

    // A new program has its start gap selected: instructions may go in, but there is no
    // figure to delete or copy and nothing to paste.
    void commandStatesOfANewProgram() {
        for (CommandId id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_DELETE, ID_EDIT_UNDO}) {
            // QVERIFY2 prints the command id of whichever command fails.
            QVERIFY2(!Frame().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        for (CommandId id : {ID_INSERT_ASSIGN, ID_INSERT_IF, ID_INSERT_END, ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE,
                             ID_JAPANESE_CONDITIONS, ID_SIZE_SMALL, ID_OVERVIEW, ID_COPY_PICTURE, ID_SAVE_PICTURE, ID_RUN,
                             ID_SOURCE_FILE, ID_PROGRAM_INFO, ID_VARIABLES}) {
            QVERIFY(Frame().Action(id)->isEnabled());
        }
    }

    void newProgramShowsMainWithTheStartGapSelected() {
        // The "[*]" is Qt's placeholder for the window-modified marker.
        QCOMPARE(Frame().windowTitle(), QStringLiteral("NewProgram[*] - t a m a r i s k"));
        CRoutine* main = app_->Document().FindRoutine("main");
        QCOMPARE(View().Routine(), main);
        QCOMPARE(View().SelectedNode(), main->head);
        // Place 0 is the gap after a node and place 1 is its figure, as the click and key tests
        // below rely on.
        QCOMPARE(View().SelectedPlace(), 0);
        // These are the chart extents of an empty main at the normal character size.
        QCOMPARE(main->extentWidth, 290);
        QCOMPARE(main->extentHeight, 236);
    }

    void clicksSelectFiguresAndGaps() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        COrder* end = main.head->next;
        // FigurePoint and GapPoint give viewport positions for a node's figure and for its
        // following gap.
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, FigurePoint(View(), *end));
        QCOMPARE(View().SelectedNode(), end);
        QCOMPARE(View().SelectedPlace(), 1);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, GapPoint(View(), *main.head));
        QCOMPARE(View().SelectedNode(), main.head);
        QCOMPARE(View().SelectedPlace(), 0);
        // A click on empty space leaves the selection where it was.
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // nothing there
        QCOMPARE(View().SelectedNode(), main.head);
    }

    void arrowKeysMoveTheSelection() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        ChainEditor editor(main);
        COrderIf* branch = editor.AddIf(main.head, {"c"}, 1);
        // Relayout runs after the edit so the view's layout includes the new branch before the
        // keys are tried.
        View().Relayout();
        View().setFocus();
        View().Select(0, main.head);
        QTest::keyClick(&View(), Qt::Key_Down);  // gap -> the next node's figure
        QCOMPARE(View().SelectedNode(), static_cast<COrder*>(branch));
        QCOMPARE(View().SelectedPlace(), 1);
        QTest::keyClick(&View(), Qt::Key_Up);  // figure -> the gap after the previous node
        QCOMPARE(View().SelectedNode(), main.head);
        QCOMPARE(View().SelectedPlace(), 0);
        QTest::keyClick(&View(), Qt::Key_Up);  // gap -> the figure of the same node
        QCOMPARE(View().SelectedPlace(), 1);

        QTest::keyClick(&View(), Qt::Key_Down, Qt::ShiftModifier);  // with a modifier too
        QCOMPARE(View().SelectedPlace(), 0);
        // Moves back up to the head's figure. The Select below overrides that selection anyway.
        QTest::keyClick(&View(), Qt::Key_Up);

        View().Select(1, branch->next);  // the YES caption; Right goes to the NO caption
        QTest::keyClick(&View(), Qt::Key_Right);
        QCOMPARE(View().SelectedNode(), branch->noBranch);
        QTest::keyClick(&View(), Qt::Key_Left);
        QCOMPARE(View().SelectedNode(), branch->next);

        // The node after the branch's YES join is the routine's terminating end.
        COrder* end = ChainEditor::YesJoin(*branch)->next;
        View().Select(1, end);
        QTest::keyClick(&View(), Qt::Key_Down);  // the terminating end: nothing below
        QCOMPARE(View().SelectedNode(), end);
        QCOMPARE(View().SelectedPlace(), 1);
    }

    void rightButtonPansAndBlocksClicks() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        ChainEditor editor(main);
        COrder* gap = main.head;
        // Forty assignments make the chart taller than the viewport, which leaves room to scroll.
        for (int i = 0; i < 40; ++i) {
            gap = editor.AddPlain(gap, ORDER_ASSIGN, "x");
        }
        View().Relayout();
        View().verticalScrollBar()->setValue(0);
        QWidget* viewport = View().viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(100, 200));
        QVERIFY(View().IsPanning());
        // The move event is built by hand so its buttons state holds the right button during the
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 120), viewport->mapToGlobal(QPointF(100, 120)), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // Worked example: the press is at y 200 and the move is to y 120, so starting from scroll
        // 0 the chart scrolls to 80.
        QCOMPARE(View().ScrollPosition().y(), 80);  // dragged up by 80: the chart follows

        COrder* before = View().SelectedNode();
        QTest::mousePress(viewport, Qt::LeftButton, {}, FigurePoint(View(), *main.head->next->next));
        QCOMPARE(View().SelectedNode(), before);  // a left press while panning does nothing
        QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(100, 120));
        QVERIFY(!View().IsPanning());

        // Selecting a node far below scrolls it into view.
        View().Select(1, gap);
        // The node's top-left cell corner at character size 12 must fall between the top and
        // bottom of the viewport once the scroll offset is taken away.
        const ChartPoint p = ChartLayout::CellPoint(*gap, 0, CORNER_TOP_LEFT, 12);
        QVERIFY(p.y - View().ScrollPosition().y() < viewport->height());
        QVERIFY(p.y - View().ScrollPosition().y() >= 0);
    }

    void viewOptionsHaveTheirCheckMarks() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        QVERIFY(Frame().Action(ID_SIZE_NORMAL)->isChecked());
        Frame().Action(ID_SIZE_LARGE)->trigger();
        // Large is 15, small is 9, and normal is the 12 used elsewhere in these tests.
        QCOMPARE(View().CharacterSize(), 15);
        QVERIFY(Frame().Action(ID_SIZE_LARGE)->isChecked());
        QVERIFY(!Frame().Action(ID_SIZE_NORMAL)->isChecked());
        // The extent is recomputed at the new size: the x of that cell's bottom-right corner at
        // size 15, plus 100.
        QCOMPARE(main.extentWidth, ChartLayout::CellPoint(0, 1, 3, CORNER_BOTTOM_RIGHT, 15).x + 100);
        Frame().Action(ID_SIZE_SMALL)->trigger();
        QCOMPARE(View().CharacterSize(), 9);

        QVERIFY(Frame().Action(ID_JAPANESE_CONDITIONS)->isChecked());
        // Triggering the checked option turns the document's flag to 0 and unchecks it.
        Frame().Action(ID_JAPANESE_CONDITIONS)->trigger();
        QCOMPARE(app_->Document().japaneseConditions, 0);
        QVERIFY(!Frame().Action(ID_JAPANESE_CONDITIONS)->isChecked());
        app_->NewFile();  // New keeps the view option
        QCOMPARE(app_->Document().japaneseConditions, 0);
    }

    void openingFilesAndRefusals() {
        const QString good = dir_.filePath("good.pg1");
        WriteProgram(good, [](CTamar2Doc& d) { d.programName = "Good"; });
        const QString bad = dir_.filePath("bad.pg1");
        // Three bytes that cannot be read as a program, to make the open fail.
        std::ofstream(bad.toStdString(), std::ios::binary) << "\x05xy";

        QVERIFY(app_->OpenFile(good));
        QCOMPARE(app_->Document().programName, std::string("Good"));
        QCOMPARE(Frame().windowTitle(), QStringLiteral("good.pg1[*] - t a m a r i s k"));
        CRoutine* main = app_->Document().FindRoutine("main");

        QVERIFY(!app_->OpenFile(bad));
        // One error names the file and the byte position where reading failed.
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].contains("bad.pg1"));
        QVERIFY(errors_[0].contains("バイト目"));
        // A failed open leaves both the document and the view on the program that was already
        // open.
        QCOMPARE(app_->Document().FindRoutine("main"), main);  // the open program is untouched
        QCOMPARE(View().Routine(), main);

        // Only the successful open enters the recent list. It is written to the settings file
        // under the "Recent File List" group.
        QCOMPARE(RecentFiles(app_->Settings()).Entries(), QStringList({QFileInfo(good).absoluteFilePath()}));
        QSettings written(app_->SettingsPath(), QSettings::IniFormat);
        QCOMPARE(written.value("Recent File List/File1").toString(), QFileInfo(good).absoluteFilePath());
    }

    void modifiedProgramIsAskedAboutBeforeItIsReplaced() {
        const QString good = dir_.filePath("other.pg1");
        WriteProgram(good, [](CTamar2Doc&) {});
        app_->Document().SetModifiedFlag();
        // Cancel refuses the open, so the modified new program stays.
        answers_ = {CTamar2App::SaveAnswer::Cancel};
        QVERIFY(!app_->OpenFile(good));
        QCOMPARE(app_->Document().GetTitle(), std::string("NewProgram"));

        // Save: no path yet, so Save As proposes one; the file is written.
        savePath_ = dir_.filePath("saved");
        answers_ = {CTamar2App::SaveAnswer::Save};
        QVERIFY(app_->OpenFile(good));
        QVERIFY(QFileInfo::exists(dir_.filePath("saved.pg1")));
        QCOMPARE(app_->Document().GetTitle(), std::string("other.pg1"));

        app_->Document().SetModifiedFlag();
        // Discard drops the changes, and the new program starts unmodified.
        answers_ = {CTamar2App::SaveAnswer::Discard};
        QVERIFY(app_->NewFile());
        QVERIFY(!app_->Document().IsModified());
    }

    void droppedFiles() {
        RecordingHost host;
        // RecordingHost collects the messages the document would show to the learner.
        app_->Document().host = &host;
        const QString upper = dir_.filePath("UPPER.PG1");
        WriteProgram(upper, [](CTamar2Doc& d) { d.programName = "Upper"; });
        const QString old = dir_.filePath("old.pgm");
        WriteProgram(old, [](CTamar2Doc& d) { d.programName = "Old"; });

        // A file that is not a program file is answered with one message and opens nothing.
        app_->DropFiles({dir_.filePath("notes.txt")});
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, std::string("tamariskのファイルではありません"));

        // Only the first path is used, so the notes file in the same drop adds no message and the
        // count stays at 1.
        app_->DropFiles({old, upper, dir_.filePath("notes.txt")});  // only the first counts
        QCOMPARE(app_->Document().programName, std::string("Old"));
        // "UPPER.PG1" opens, so the extension check ignores case.
        app_->DropFiles({upper});
        QCOMPARE(app_->Document().programName, std::string("Upper"));
        QCOMPARE(host.messages.size(), size_t(1));
    }

    void programFileNames() {
        const std::pair<const char*, bool> cases[] = {
            {"a.pg1", true}, {"a.PG1", true}, {"a.Pgm", true}, {"a.pg1x", true},  // four characters compared
            {"a.pg", false}, {"a.txt", false}, {"pg1", false}, {"a.tar.pg1", true},
        };
        for (auto [name, expected] : cases) {
            QVERIFY2(IsProgramFileName(QString::fromUtf8(name)) == expected, name);
        }
    }

    void startWithAnUnreadableFileFails() {
        // Uses a separate app rather than the fixture's, so its Start can be given a missing file.
        CTamar2App app(dir_.path());
        QStringList errors;
        app.showError = [&errors](const QString& text) { errors << text; };
        QVERIFY(!app.Start({dir_.filePath("missing.pg1")}));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("ファイルを開けません"));
    }

    // Nothing is written beside the executable: the settings and the recent-file list go
    // to the user's configuration folder, in a file named after the application; the help
    // page of an installation is found in its data folder.
    void settingsGoToTheUserConfigurationFolder() {
        // The prefix tree stands for an installation: bin is the executable's folder, and the help
        // page sits under share/tamarisk/doc beside it.
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin");
        const QString help = prefix.filePath("share/tamarisk/doc/help.html");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(QFileInfo(help).path()));
        QVERIFY(QFile(help).open(QIODevice::WriteOnly));
        const QString program = prefix.filePath("lesson.pg1");
        WriteProgram(program, [](CTamar2Doc&) {});

        const QString testName = QCoreApplication::applicationName();
        // The settings path is built from the application name. The test's own name is restored
        // once the app's block has ended and it has been destroyed.
        QCoreApplication::setApplicationName("tamarisk");  // as main names it
        {
            CTamar2App app(bin);
            app.runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
            const QString expected = QDir(userFolders_.ConfigFolder()).filePath("tamarisk/tamarisk.conf");
            QCOMPARE(app.SettingsPath(), expected);
            QCOMPARE(app.HelpPath(), help);
            QVERIFY(app.OpenFile(program));
            app.askSavePath = [&prefix](const QString&) { return prefix.filePath("copy.pg1"); };
            // Save As places the copy ahead of the opened program, making File1 the copy and File2
            // the original.
            QVERIFY(app.SaveAs());
            QSettings written(expected, QSettings::IniFormat);
            QCOMPARE(written.value("Recent File List/File1").toString(), prefix.filePath("copy.pg1"));
            QCOMPARE(written.value("Recent File List/File2").toString(), program);
        }
        QCoreApplication::setApplicationName(testName);
        // Nothing at all, including hidden files, is left in the executable's folder.
        QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void recentFilesKeepFourNewestFirst() {
        QSettings settings(dir_.filePath("recent.ini"), QSettings::IniFormat);
        RecentFiles recent(settings);
        // Worked example: after a to e the list is e, d, c, b, with a pushed out by the limit of
        // four. Adding c again moves it to the front: c, e, d, b.
        for (const char* name : {"/a.pg1", "/b.pg1", "/c.pg1", "/d.pg1", "/e.pg1", "/c.pg1"}) {
            recent.Add(QString::fromUtf8(name));
        }
        QCOMPARE(recent.Entries(), QStringList({"/c.pg1", "/e.pg1", "/d.pg1", "/b.pg1"}));
    }

    void overviewWindowLifeCycle() {
        CTamar2Doc& document = app_->Document();
        CRoutine* main = document.FindRoutine("main");
        // The command opens an overview window, records it as main's window and places it inside a
        // MyFrame.
        Frame().Action(ID_OVERVIEW)->trigger();
        auto* overview = dynamic_cast<CMyWindow*>(main->window);
        QVERIFY(overview != nullptr);
        auto* frame = static_cast<MyFrame*>(overview->window());
        QCOMPARE(frame->windowTitle(), QStringLiteral("全体図－main"));
        QCOMPARE(overview->Zoom(), 3);
        QVERIFY(frame->Action(MyFrame::ID_ZOOM_TINY)->isChecked());
        // A second trigger reuses the same window, so only one MyFrame exists.
        Frame().Action(ID_OVERVIEW)->trigger();  // the second time only raises it
        QCOMPARE(main->window, static_cast<RoutineWindow*>(overview));
        QCOMPARE(Frame().findChildren<MyFrame*>().size(), 1);

        frame->Action(MyFrame::ID_ZOOM_LARGE)->trigger();
        QCOMPARE(overview->Zoom(), 15);
        QVERIFY(frame->Action(MyFrame::ID_ZOOM_LARGE)->isChecked());
        QVERIFY(!frame->Action(MyFrame::ID_ZOOM_TINY)->isChecked());

        // A relayout of the chart view redraws the overview at its own size.
        ChainEditor(*main).AddPlain(main->head, ORDER_ASSIGN, "x");
        View().Relayout();
        // The height is computed at the overview's zoom of 15, not at the view's character size,
        // plus 100.
        QCOMPARE(main->extentHeight, ChartLayout::CellPoint(0, 2, 3, CORNER_BOTTOM_RIGHT, 15).y + 100);

        // A double click shows the overview's routine in the chart view.
        CRoutine* sub = document.AddRoutine(-1, "sub", {}, "");
        View().ShowRoutine("sub");
        QCOMPARE(View().Routine(), sub);
        // A double click anywhere in the overview shows main with its start gap selected.
        QTest::mouseDClick(overview->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(View().Routine(), main);
        QCOMPARE(View().SelectedNode(), main->head);

        // Closing clears the routine's window; a new program closes what is left.
        frame->close();
        // Closing defers deletion. The posted DeferredDelete events are handled here, so the
        // window is really destroyed before main's window is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main->window, nullptr);
        Frame().Action(ID_OVERVIEW)->trigger();
        QVERIFY(main->window != nullptr);
        // A new program closes the reopened overview, again after the deferred deletes have run.
        app_->NewFile();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Frame().findChildren<MyFrame*>().size(), 0);
    }

    void pictureCopyHoldsTheWholeChartWithTheSelection() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        View().Select(1, main.head);
        // Scrolling first shows that the copy holds the whole chart and not just the visible part.
        View().verticalScrollBar()->setValue(30);
        // CopyPicture and SavePicture return an empty optional on success and an error text on
        // failure.
        QVERIFY(!Frame().CopyPicture());
        const QImage picture = QGuiApplication::clipboard()->image();
        // The picture is the size of main's extents, 290 by 236.
        QCOMPARE(picture.size(), QSize(290, 236));
        QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::white));
        // Inside the highlight but outside the figure the white turns (240, 240, 240).
        const ChartPoint corner = ChartLayout::CellPoint(*main.head, 2, CORNER_TOP_LEFT, 12);
        QCOMPARE(picture.pixelColor(corner.x - 3, corner.y + 10), QColor(240, 240, 240));

        const QString png = dir_.filePath("chart.png");
        const QString svg = dir_.filePath("chart.svg");
        QVERIFY(!Frame().SavePicture(png));
        QVERIFY(!Frame().SavePicture(svg));
        QCOMPARE(QImage(png).size(), QSize(290, 236));
        // The same point in the saved file is white, because saved pictures carry no selection
        // highlight.
        QCOMPARE(QImage(png).pixelColor(corner.x - 3, corner.y + 10), QColor(Qt::white));  // files have no selection
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<svg"));
        // A missing folder fails, and the message names the path with native separators.
        QCOMPARE(Frame().SavePicture(dir_.filePath("no-such-dir/chart.png")).value_or(QString()),
                 QDir::toNativeSeparators(dir_.filePath("no-such-dir/chart.png")) + " に画像を保存できませんでした。");
    }

    void programInformationAndTheSaveBeforeIt() {
        int shown = 0;
        // The hook fills two fields and clicks OK, so the dialog's result is Accepted and the
        // edits reach the document.
        app_->runProgramInfo = [&shown](CProgramInfoDialog& dialog) {
            ++shown;
            dialog.findChild<QLineEdit*>("programName")->setText("Sum");
            dialog.findChild<QLineEdit*>("author")->setText(QStringLiteral("山田"));
            QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
            return dialog.result();
        };
        QVERIFY(Frame().Action(ID_PROGRAM_INFO)->isEnabled());
        Frame().Action(ID_PROGRAM_INFO)->trigger();
        QCOMPARE(shown, 1);
        QCOMPARE(app_->Document().programName, std::string("Sum"));
        QVERIFY(app_->Document().IsModified());
        // The title now shows the program name instead of the file title.
        QCOMPARE(Frame().windowTitle(), QStringLiteral("Sum[*] - t a m a r i s k"));

        // Saving with an empty author asks for the information first, then saves anyway.
        app_->Document().author.clear();
        app_->runProgramInfo = [&shown](CProgramInfoDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        };
        savePath_ = dir_.filePath("sum.pg1");
        // There is no path yet, so Save asks for one through savePath_. With an empty author it
        // shows the information dialog first, and it still saves after a rejection.
        QVERIFY(app_->Save());
        QCOMPARE(shown, 2);
        QVERIFY(QFileInfo::exists(savePath_));
        QVERIFY(app_->Save());  // the author is still empty: asked again
        QCOMPARE(shown, 3);
    }

    void variablesWindowFollowsTheChart() {
        CVariableWindow& window = app_->VariableWindow();
        // The window starts hidden, and its show command is enabled only while it is hidden.
        QVERIFY(!window.isVisible());
        QVERIFY(Frame().Action(ID_SHOW_VARIABLES)->isEnabled());
        CRoutine& main = *app_->Document().FindRoutine("main");
        main.AddVariable("total", 3, "");
        Frame().Action(ID_SHOW_VARIABLES)->trigger();
        QVERIFY(window.isVisible());
        QVERIFY(!Frame().Action(ID_SHOW_VARIABLES)->isEnabled());
        QCOMPARE(window.List().topLevelItemCount(), 1);
        // The loop's index variable is added to the routine but is not listed.
        ChainEditor(main).AddFor(main.head, "3");  // its index variable stays hidden
        main.AddVariable("count", 1, "");
        // The window's list is refreshed after the relayout, so it now lists total and count.
        View().Relayout();
        QCOMPARE(window.List().topLevelItemCount(), 2);
        // Closing it as accepted hides the window and enables the show command again.
        window.done(QDialog::Accepted);  // "小窓を隠す"
        QVERIFY(!window.isVisible());
        QVERIFY(Frame().Action(ID_SHOW_VARIABLES)->isEnabled());
    }

    void variablesCommandEditsTheVariablesOfTheRoutineShown() {
        // ScriptedSeam runs the queued scripts in order, one for each dialog the app opens, and
        // records each dialog's title.
        ScriptedSeam seam;
        app_->dialogSeam = &seam;
        CRoutine& main = *app_->Document().FindRoutine("main");
        QVERIFY(main.AddVariable("total", TYPE_REAL, ""));
        app_->Document().SetModifiedFlag(false);
        Frame().UpdateTitle();
        app_->ShowVariables();
        // The spy is attached after ShowVariables, so it counts only the relayouts from here on.
        // Two are expected by the end.
        QSignalSpy relayouted(&View(), &CTamar2View::Relayouted);

        // Looking without changing anything leaves the program unmodified.
        seam.dialogs.push_back([](QDialog& dialog) {
            auto& list = dynamic_cast<CVariableListDialog&>(dialog);
            // The dialog is accepted only when its OK button carries the expected label, so a
            // wrong label also fails the test.
            return list.OkButton().text() == QStringLiteral("終わる") ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        Frame().Action(ID_VARIABLES)->trigger();
        QCOMPARE(seam.titles, QStringList({QStringLiteral("変数の編集")}));
        QVERIFY(!app_->Document().IsModified());

        seam.dialogs.push_back([](QDialog& dialog) {
            dynamic_cast<CVariableListDialog&>(dialog).NewVariable();
            return int(QDialog::Accepted);
        });
        // The second script fills in the name and accepts the new-variable dialog that NewVariable
        // opens.
        seam.dialogs.push_back(ScriptedSeam::Accepting<CNewVariableDialog>(
            [](CNewVariableDialog& dialog) { dialog.NameEdit().setText(QStringLiteral("count")); }));
        Frame().Action(ID_VARIABLES)->trigger();
        // unanswered stays false only when every dialog opened found a script.
        QVERIFY(!seam.unanswered);
        QVERIFY(main.FindVariableByName("count") != nullptr);
        QVERIFY(app_->Document().IsModified());
        QVERIFY(Frame().isWindowModified());
        QCOMPARE(relayouted.count(), 2);
        QCOMPARE(app_->VariableWindow().List().topLevelItemCount(), 2);
    }

    void japaneseForQtsOwnTextsAndTheAboutBox() {
        // Installs Qt's own Japanese translations and font substitutions on the running
        // application.
        CTamar2App::InstallLocale(*qApp);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).isEmpty());

        AboutDialog about(&Frame());
        QCOMPARE(about.windowTitle(), QStringLiteral("about"));
        QCOMPARE(about.findChild<QLabel*>("banner")->text(), QStringLiteral("t a m a r i s k 1.21"));
        QCOMPARE(about.findChild<QPushButton*>()->text(), QStringLiteral("閉じる"));
        // Without an installation tree, the help page is looked for under doc beside the
        // executable.
        QCOMPARE(app_->HelpPath(), QDir(dir_.path()).filePath("doc/help.html"));
    }

    void runOpensTheProgramInATerminalWindow() {
        // A fake terminal records what it was asked to run and runs it, so the runner
        // compiles and runs the program as the learner's console would.
        const QString record = dir_.filePath("terminal-args.txt");
        const QString terminal = dir_.filePath("fake-terminal.sh");
        QFile script(terminal);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes each of its arguments on its own line to the record file. It then
        // drops the first argument and runs the rest with input from /dev/null, so the run never
        // waits for typing.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nshift\nexec \"$@\" < /dev/null\n").arg(record).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The host looks in this variable for the terminal to use.
        qputenv(QtHost::kTerminalVariable, terminal.toUtf8());
        QStringList messages;
        app_->Host().showMessage = [&messages](std::string_view text) {
            messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };

        // Without the runner beside the executable there is nothing to run.
        QCOMPARE(app_->Run(), std::nullopt);
        QCOMPARE(messages, QStringList({QStringLiteral("実行できる環境ではありません")}));
        QVERIFY(!QFileInfo::exists(record));

        const QString cint = QDir(dir_.path()).filePath("cint");
        QVERIFY(QDir().mkpath(cint));
        QVERIFY(QFile::copy(QStringLiteral(TAMARISK_CINT_SCRIPT), cint + "/cint.sh"));
        const std::optional<int> status = app_->Run();
        QVERIFY(status.has_value());
        QCOMPARE(*status, 0);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList words = QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
        // The terminal receives "-e", then the runner script, then the file to run.
        QCOMPARE(words.value(0), QStringLiteral("-e"));
        QCOMPARE(words.value(1), cint + "/cint.sh");
        // The run file lies in a private temporary directory, never beside the executable,
        // and goes with it after the run.
        const QFileInfo runFile(words.value(2));
        QCOMPARE(runFile.fileName(), QStringLiteral("temp.cxx"));
        // The 13 characters compared are exactly "tamarisk-run-".
        QCOMPARE(runFile.dir().dirName().left(13), QStringLiteral("tamarisk-run-"));
        QVERIFY(!runFile.dir().exists());
        QVERIFY(!QFileInfo::exists(QDir(dir_.path()).filePath("temp.cxx")));
        // The successful run added no message of its own.
        QCOMPARE(messages.size(), 1);
        // Unsetting the variable keeps it from reaching later tests.
        qunsetenv(QtHost::kTerminalVariable);
    }

    void sourceFileThroughBothDialogs() {
        app_->runLanguageDialog = [](CLanguageDialog& dialog) {
            // Row 2 of the language list is C, and the source file is written as C.
            dialog.List().setCurrentRow(2);  // C
            dialog.accept();
            return dialog.result();
        };
        QList<OutputFileChoice> offered;
        app_->Host().chooseOutputFile = [&](const OutputFileChoice& proposal) -> std::optional<OutputFileChoice> {
            offered << proposal;
            // The answer replaces the proposed name with first.c in dir_ and picks Shift JIS with
            // CR LF.
            return OutputFileChoice{dir_.path().toStdString(), "first.c", TextForm::ShiftJisCrLf};
        };
        QStringList messages;
        app_->Host().showMessage = [&messages](std::string_view text) {
            messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        std::vector<std::filesystem::path> edited;
        app_->Host().openInEditor = [&edited](const std::filesystem::path& file) { edited.push_back(file); };
        QVERIFY(app_->WriteSourceFile());
        QVERIFY(QFileInfo::exists(dir_.filePath("first.c")));
        QVERIFY(messages.value(0).startsWith(QStringLiteral("ファイル出力は終わりました")));
        QCOMPARE(edited.size(), size_t(1));
        QCOMPARE(QString::fromStdString(edited[0].filename().string()), QStringLiteral("first.c"));
        // The first proposal is the program's title with C's extension.
        QCOMPARE(QString::fromStdString(offered.value(0).fileName), QStringLiteral("NewProgram.c"));
        QVERIFY(app_->WriteSourceFile());  // the form chosen is offered again
        // The second run offers the form chosen on the first.
        QVERIFY(offered.value(1).form == TextForm::ShiftJisCrLf);

        app_->runLanguageDialog = [](CLanguageDialog&) { return int(QDialog::Rejected); };
        offered.clear();
        // A rejected language dialog ends the command before any output file is asked for.
        QVERIFY(!app_->WriteSourceFile());
        QVERIFY(offered.isEmpty());
    }

    // The output-file dialog starts in the home folder for a new program and beside the
    // program's file once it has one, never in the executable's folder (here dir_).
    void sourceFileProposedInTheLearnersFolder() {
        app_->runLanguageDialog = [](CLanguageDialog& dialog) {
            dialog.List().setCurrentRow(2);  // C
            dialog.accept();
            return dialog.result();
        };
        QStringList offered;
        app_->Host().chooseOutputFile = [&](const OutputFileChoice& proposal) -> std::optional<OutputFileChoice> {
            offered << QString::fromStdString(proposal.directory);
            // Answering with nothing cancels the output dialog, and the offered folder has already
            // been recorded.
            return std::nullopt;
        };
        QVERIFY(!app_->WriteSourceFile());
        // A program with no file yet is offered the home folder, with a trailing slash.
        QCOMPARE(offered.value(0), QDir::homePath() + "/");

        QDir(dir_.path()).mkdir(QStringLiteral("授業"));
        const QString program = dir_.filePath(QStringLiteral("授業/lesson.pg1"));
        app_->askSavePath = [&program](const QString&) { return program; };
        QVERIFY(app_->SaveAs());
        QVERIFY(!app_->WriteSourceFile());
        QCOMPARE(offered.value(1), dir_.filePath(QStringLiteral("授業")) + "/");
        QVERIFY(app_->NewFile());
        // After a new program and a reopen, the proposal follows the opened file's folder again.
        QVERIFY(app_->OpenFile(program));
        QVERIFY(!app_->WriteSourceFile());
        QCOMPARE(offered.value(2), dir_.filePath(QStringLiteral("授業")) + "/");
    }

    // Every entry of the language dialog writes its language, under the name the program
    // proposes with that language's extension.
    void sourceFileInEveryLanguage() {
        // The rows of the language list, in order, and the extension each one proposes.
        const QStringList extensions = {".txt", ".java", ".c", ".f", ".bas", ".cob"};
        for (int row = 0; row < extensions.size(); ++row) {
            app_->runLanguageDialog = [row](CLanguageDialog& dialog) {
                dialog.List().setCurrentRow(row);
                dialog.accept();
                return dialog.result();
            };
            QString proposed;
            app_->Host().chooseOutputFile = [&](const OutputFileChoice& proposal) -> std::optional<OutputFileChoice> {
                proposed = QString::fromStdString(proposal.fileName);
                // Each language is written as UTF-8 with LF, under the proposed name.
                return OutputFileChoice{dir_.path().toStdString(), proposal.fileName, TextForm::Utf8Lf};
            };
            app_->Host().showMessage = [](std::string_view) {};
            app_->Host().openInEditor = [](const std::filesystem::path&) {};
            QVERIFY2(app_->WriteSourceFile(), qPrintable(extensions[row]));
            QCOMPARE(proposed, "NewProgram" + extensions[row]);
            // Each file must exist and hold some output.
            QVERIFY(QFileInfo(dir_.filePath(proposed)).size() > 0);
        }
    }

    // A program the language cannot express is refused with one message before any file is
    // asked for.
    void sourceFileRefusedByJava() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        // A goto jump with no target is the construct that Java's writer refuses.
        ChainEditor(main).AddJump(main.head, JUMP_GOTO, nullptr);
        app_->runLanguageDialog = [](CLanguageDialog& dialog) {
            dialog.List().setCurrentRow(1);  // Java
            dialog.accept();
            return dialog.result();
        };
        bool asked = false;
        app_->Host().chooseOutputFile = [&](const OutputFileChoice&) -> std::optional<OutputFileChoice> {
            asked = true;
            return std::nullopt;
        };
        QStringList messages;
        app_->Host().showMessage = [&messages](std::string_view text) {
            messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        QVERIFY(!app_->WriteSourceFile());
        QVERIFY(!asked);
        QCOMPARE(messages.size(), 1);
        // The folder's files are the same as before, so nothing was written.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
    }

    void windowRendersToAPicture() {
        CRoutine& main = *app_->Document().FindRoutine("main");
        ChainEditor editor(main);
        // The condition text holds ampersands, which the picture has to render.
        editor.AddIf(main.head, {"&%bt&%"}, 1);
        View().Relayout();
        Frame().resize(640, 480);
        const QString path = QString::fromUtf8(qgetenv("TAMARISK_SCREENSHOT"));
        const QImage picture = Frame().grab().toImage();
        // The grab is in device pixels, so the size scales with the pixel ratio.
        QCOMPARE(picture.size(), QSize(640, 480) * picture.devicePixelRatio());
        // The picture is saved only when TAMARISK_SCREENSHOT names a path.
        if (!path.isEmpty()) {
            picture.save(path);
        }
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AppTest)
#include "AppTest.moc"
