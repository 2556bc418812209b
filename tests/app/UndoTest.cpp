// Undo and redo of the document's changes, and the recovery of unsaved work: a table of
// edit sequences undone and redone byte for byte, the menu commands, the selection that
// comes back, and a killed window whose work a new start restores.

#include <QAction>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <fstream>
#include <functional>

#include "app/CTamar2App.h"
#include "support/TestUserFolders.h"
#include "app/EditHistory.h"
#include "app/RecoveryStore.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "dialogs/ScriptedSeam.h"
#include "edit/ChartEditor.h"
#include "edit/ScriptedEditDialogs.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "model/ProgramWriter.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CTamar2View.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CProgramInfoDialog.h"

namespace {

// One learner action on the main routine, done directly on the model.
using Edit = std::function<void(CTamar2Doc&, CRoutine&)>;

COrder* Last(CRoutine& main) {
    COrder* node = main.head;
    while (node->next != nullptr && node->next->next != nullptr) {
        node = node->next;
    }
    return node;
}

void DeleteNode(CRoutine& main, COrder* node) {
    ScriptedEditDialogs dialogs;
    ChartEditor(main, dialogs, nullptr).DeleteNode(node);
}

QByteArray Bytes(CTamar2Doc& document) {
    return QByteArray::fromStdString(ProgramWriter::Write(document));
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

private:
    TestUserFolders userFolders_;  // the recent-file list is written on every save
    QTemporaryDir dir_;
    std::unique_ptr<CTamar2App> app_;
    ScriptedSeam seam_;
    QStringList errors_;

    CMainFrame& Frame() { return app_->Frame(); }
    CTamar2View& View() { return app_->Frame().View(); }
    CTamar2Doc& Document() { return app_->Document(); }
    CRoutine& Main() { return *Document().FindRoutine("main"); }
    QUndoStack& Stack() { return app_->History().Stack(); }
    bool Modified() { return Document().IsModified() && Frame().isWindowModified(); }

    // Runs the edits, each one recorded as a step; the program's bytes before the first
    // and after every edit.
    QList<QByteArray> RunRecorded(const std::vector<Edit>& edits) {
        QList<QByteArray> states{Bytes(Document())};
        for (const Edit& edit : edits) {
            app_->History().BeginStep();
            edit(Document(), Main());
            View().Relayout();
            app_->History().Record(QStringLiteral("編集"));
            states << Bytes(Document());
        }
        return states;
    }

    void StartApp() {
        seam_ = ScriptedSeam();
        errors_.clear();
        app_ = std::make_unique<CTamar2App>(dir_.path());
        app_->dialogSeam = &seam_;
        app_->showError = [this](const QString& text) { errors_ << text; };
        app_->runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
        app_->askSaveChanges = [](const QString&) { return CTamar2App::SaveAnswer::Discard; };
        QVERIFY(app_->Start({}));
    }

private slots:
    void init() { StartApp(); }
    void cleanup() {
        QVERIFY2(!seam_.unanswered, "a dialog went unanswered");
        Document().SetModifiedFlag(false);
        app_.reset();
    }

    // Undoing every step gives back the bytes of the start, each step on the way the
    // bytes it had; redoing them all gives the bytes of the end.
    void undoAndRedoAllRestoreTheBytes_data() {
        QTest::addColumn<std::vector<Edit>>("edits");
        QTest::newRow("inserts") << std::vector<Edit>{
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_ASSIGN, "x=1"); },
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(Last(main), ORDER_DISPLAY, "x"); },
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, cp932::Literal("ソース")); },
        };
        QTest::newRow("branch, loop and deleting the frame") << std::vector<Edit>{
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddIf(main.head, {"a<1"}, 1); },
            [](CTamar2Doc&, CRoutine& main) {
                auto* branch = dynamic_cast<COrderIf*>(main.head->next);
                ChainEditor(main).AddFor(ChainEditor::YesJoin(*branch), "3");
            },
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(Last(main), ORDER_COMMENT, "after"); },
            [](CTamar2Doc&, CRoutine& main) { DeleteNode(main, main.head->next); },
        };
        QTest::newRow("goto and its target deleted") << std::vector<Edit>{
            [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "target"); },
            [](CTamar2Doc&, CRoutine& main) {
                ChainEditor(main).AddJump(main.head->next, JUMP_GOTO, main.head->next);
            },
            [](CTamar2Doc&, CRoutine& main) { DeleteNode(main, main.head->next); },
        };
        QTest::newRow("variables and program information") << std::vector<Edit>{
            [](CTamar2Doc&, CRoutine& main) { main.AddVariable("count", 0, "c"); },
            [](CTamar2Doc&, CRoutine& main) { main.AddArrayVariable("table", 1, "t", 5); },
            [](CTamar2Doc& document, CRoutine&) {
                CProgramInfoDialog::ApplyTo(document, "Sum", cp932::Literal("花子"), "adds");
            },
        };
    }
    void undoAndRedoAllRestoreTheBytes() {
        QFETCH(std::vector<Edit>, edits);
        const QList<QByteArray> states = RunRecorded(edits);
        QCOMPARE(Stack().count(), qsizetype(edits.size()));
        for (qsizetype i = states.size() - 2; i >= 0; --i) {
            Frame().Action(ID_EDIT_UNDO)->trigger();
            QCOMPARE(Bytes(Document()), states[i]);
        }
        QVERIFY(!Frame().Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!Modified());
        for (qsizetype i = 1; i < states.size(); ++i) {
            Frame().Action(ID_EDIT_REDO)->trigger();
            QCOMPARE(Bytes(Document()), states[i]);
        }
        QVERIFY(!Frame().Action(ID_EDIT_REDO)->isEnabled());
        QVERIFY(Modified());
    }

    // The saved program is the clean state: undoing past it or redoing away from it marks
    // the program modified, coming back to it clears the mark.
    void theModifiedMarkFollowsTheSavedState() {
        const Edit comment = [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "c"); };
        RunRecorded({comment, comment});
        const QString path = dir_.filePath(QStringLiteral("saved.pg1"));
        app_->askSavePath = [path](const QString&) { return path; };
        QVERIFY(app_->SaveAs());
        QVERIFY(!Modified());
        app_->History().Undo();
        QVERIFY(Modified());
        app_->History().Redo();
        QVERIFY(!Modified());
        app_->History().Undo();
        app_->History().Undo();
        QVERIFY(Modified());
        RunRecorded({comment});  // a new branch of history: the saved state is gone
        QVERIFY(Modified());
        QVERIFY(!Stack().canRedo());

        QVERIFY(app_->NewFile());  // a new program forgets the history
        QCOMPARE(Stack().count(), 0);
        QVERIFY(!Frame().Action(ID_EDIT_UNDO)->isEnabled());
    }

    // The history keeps the last hundred steps: the oldest go, and undoing all that is
    // kept stops at the state after them.
    void theHistoryIsBounded() {
        const Edit comment = [](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "c"); };
        const QList<QByteArray> states = RunRecorded(std::vector<Edit>(EditHistory::kStepLimit + 20, comment));
        QCOMPARE(Stack().count(), EditHistory::kStepLimit);
        while (Stack().canUndo()) {
            app_->History().Undo();
        }
        QCOMPARE(Bytes(Document()), states[20]);
        QVERIFY(Modified());
    }

    // "元に戻す" and "やり直し" head the edit menu with their keys, are off while there is
    // nothing to undo or redo and while a goto's target is picked, and name the step.
    void menuCommands() {
        QMenu* edit = nullptr;
        for (QAction* menu : Frame().menuBar()->actions()) {
            if (menu->text() == QStringLiteral("編集(&E)")) {
                edit = menu->menu();
            }
        }
        QVERIFY(edit != nullptr);
        QAction* undo = Frame().Action(ID_EDIT_UNDO);
        QAction* redo = Frame().Action(ID_EDIT_REDO);
        QCOMPARE(edit->actions().at(0), undo);
        QCOMPARE(edit->actions().at(1), redo);
        QCOMPARE(undo->text(), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
        QCOMPARE(redo->text(), QStringLiteral("やり直し(&R)\tCtrl+Y"));
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        View().Select(0, Main().head);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
            [](COneLineTextDialog& dialog) { dialog.SetText("note"); }));
        Frame().Action(ID_INSERT_COMMENT)->trigger();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->statusTip(), QStringLiteral("「命令の追加」を元に戻します"));
        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->statusTip(), QStringLiteral("「命令の追加」をやり直します"));

        // A goto put in waits for its target: no undo meanwhile, one step once it has one.
        View().Select(0, Main().head);
        Frame().Action(ID_INSERT_GOTO)->trigger();
        QVERIFY(View().IsPicking());
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        COrder* end = Main().head->next->next;
        View().Select(1, end);
        QVERIFY(!View().IsPicking());
        QVERIFY(undo->isEnabled());
        QCOMPARE(Stack().count(), 1);  // the undone comment's redo went with the new step
        undo->trigger();
        QCOMPARE(Main().head->next->kind, int(ORDER_END));
    }

    // Undoing an insert selects the gap it went into; redoing it selects the new figure.
    void undoOfAnInsertRestoresTheSelection() {
        Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        ChainEditor(Main()).AddPlain(Main().head, ORDER_COMMENT, "first");
        View().Relayout();
        app_->History().Reset();
        COrder* first = Main().head->next;
        View().Select(0, first);
        seam_.dialogs.push_back(ScriptedSeam::Accepting<COneLineTextDialog>(
            [](COneLineTextDialog& dialog) { dialog.SetText("second"); }));
        Frame().Action(ID_INSERT_COMMENT)->trigger();
        QCOMPARE(View().SelectedNode(), first->next);
        QCOMPARE(View().SelectedPlace(), 1);

        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(View().Routine(), &Main());
        QCOMPARE(View().SelectedNode()->text, std::string("first"));
        QCOMPARE(View().SelectedPlace(), 0);
        QCOMPARE(View().SelectedNode()->next->kind, int(ORDER_END));

        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(View().SelectedNode()->text, std::string("second"));
        QCOMPARE(View().SelectedPlace(), 1);
    }

    // A program information edit and a variable edit are steps of their own.
    void informationAndVariablesAreSteps() {
        app_->runProgramInfo = [](CProgramInfoDialog& dialog) {
            dialog.showMessage = [](const QString&) {};  // the author's reminder
            dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Renamed"));
            dialog.accept();
            return dialog.result();
        };
        QVERIFY(app_->EditProgramInfo());
        QCOMPARE(Document().programName, std::string("Renamed"));
        QCOMPARE(Stack().undoText(), QStringLiteral("プログラムの情報"));
        QCOMPARE(Frame().windowTitle(), QStringLiteral("Renamed[*] - t a m a r i s k"));
        app_->History().Undo();
        QCOMPARE(Document().programName, std::string("NewProgram"));
        QCOMPARE(Frame().windowTitle(), QStringLiteral("NewProgram[*] - t a m a r i s k"));
        QVERIFY(!Modified());

        // The variables dialog's changes are one step too.
        seam_.dialogs.push_back([](QDialog& dialog) {
            dynamic_cast<CVariableListDialog&>(dialog).NewVariable();
            return int(QDialog::Accepted);
        });
        seam_.dialogs.push_back(ScriptedSeam::Accepting<CNewVariableDialog>(
            [](CNewVariableDialog& d) { d.NameEdit().setText(QStringLiteral("count")); }));
        Frame().Action(ID_VARIABLES)->trigger();
        QVERIFY(Main().FindVariableByName("count") != nullptr);
        QCOMPARE(Stack().undoText(), QStringLiteral("変数の編集"));
        app_->History().Undo();
        QVERIFY(Main().FindVariableByName("count") == nullptr);
        QVERIFY(!Modified());
    }

    // A recovery pair left by another run is offered on start: yes opens it marked
    // modified under its own path; no keeps it aside.
    void recoveryIsOfferedOnStart() {
        const QString folder = dir_.filePath(QStringLiteral("offered"));
        const QString original = dir_.filePath(QStringLiteral("lesson.pg1"));
        {
            RecoveryStore other(folder);
            CTamar2Doc document;
            document.OnNewDocument();
            document.SetPathName(original.toStdString());
            document.comment = "kept";
            QVERIFY(!other.Write(document));
        }
        app_->EnableRecovery(folder, 60000);
        seam_.answers.push_back(true);
        QVERIFY(app_->OfferRecovery());
        QCOMPARE(seam_.questions.size(), 1);
        QVERIFY(seam_.questions[0].text.startsWith(QStringLiteral("保存されていない変更が見つかりました。復元しますか？")));
        QVERIFY(seam_.questions[0].text.contains(QStringLiteral("lesson.pg1")));
        QCOMPARE(Document().comment, std::string("kept"));
        QCOMPARE(QString::fromStdString(Document().GetPathName().string()), original);
        QVERIFY(Modified());
        // The restored work is kept again by this run, and the old pair is gone.
        QCOMPARE(QDir(folder).entryList({"*.json"}).size(), 1);
        QVERIFY(app_->Recovery()->Leftovers().isEmpty());

        // A save removes this run's pair; nothing is offered any more.
        app_->askSavePath = [original](const QString&) { return original; };
        Document().author = "a";
        QVERIFY(app_->Save());
        QVERIFY(QDir(folder).entryList({"*.json", "*.pg1"}).isEmpty());

        // The work of a window still open is not offered: its run holds the pair's lock.
        auto other = std::make_unique<RecoveryStore>(folder);
        Document().SetModifiedFlag(true);
        QVERIFY(!other->Write(Document()));
        QVERIFY(!app_->OfferRecovery());
        QCOMPARE(seam_.questions.size(), 1);
        QCOMPARE(QDir(folder).entryList({"*.json"}).size(), 1);

        // Once that run has ended it is offered; declined, it is kept aside, not deleted.
        other.reset();
        seam_.answers.push_back(false);
        QVERIFY(!app_->OfferRecovery());
        QCOMPARE(seam_.questions.size(), 2);
        QVERIFY(QDir(folder).entryList({"*.json", "*.pg1"}).isEmpty());
        QCOMPARE(QDir(folder).entryList({"*.declined-*"}).size(), 2);
        QVERIFY(!app_->OfferRecovery());
        QCOMPARE(seam_.questions.size(), 2);
    }

    // A pair that cannot be read is renamed aside, kept, and reported.
    void unreadableRecoveryIsPutAside() {
        const QString folder = dir_.filePath(QStringLiteral("unreadable"));
        {
            RecoveryStore other(folder);  // a run that has ended
            CTamar2Doc document;
            document.OnNewDocument();
            QVERIFY(!other.Write(document));
        }
        const QString program = QDir(folder).entryList({"*.pg1"}).value(0);
        std::ofstream(QDir(folder).filePath(program).toStdString(), std::ios::binary | std::ios::trunc) << "junk";
        app_->EnableRecovery(folder, 60000);
        seam_.answers.push_back(true);
        QVERIFY(!app_->OfferRecovery());
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].contains(QStringLiteral("保存されていない変更を読めませんでした")));
        QVERIFY(QDir(folder).entryList({"*.pg1", "*.json"}).isEmpty());
        QCOMPARE(QDir(folder).entryList({"*.unreadable-*"}).size(), 2);
        QVERIFY(!Modified());
    }

    // Why unsaved work could not be kept is told in Japanese, with the system's reason.
    void recoveryFailuresAreToldInJapanese() {
        CTamar2Doc document;
        document.OnNewDocument();

        // A folder that cannot be made: a file lies where a folder of its path should be.
        const QString file = dir_.filePath(QStringLiteral("a-file"));
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        const std::optional<QString> noFolder = RecoveryStore(file + QStringLiteral("/recovery")).Write(document);
        QCOMPARE(noFolder.value_or(QString()),
                 QStringLiteral("%1/recovery を作れません: 途中の名前がフォルダーではありません").arg(file));

        // A file the system will not let grow (a full disk answers alike): the reason is the
        // system's, in Japanese, as every reason a write can fail for.
        RecoveryStore store(dir_.filePath(QStringLiteral("limited")));
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit original = limit;
        limit.rlim_cur = 16;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const std::optional<QString> tooLarge = store.Write(document);
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(tooLarge.value_or(QString()), QStringLiteral("ファイルが大きすぎます"));
        // Nothing cut short is left as if it were the work.
        QVERIFY(QDir(dir_.filePath(QStringLiteral("limited"))).entryList({"*.pg1", "*.json"}).isEmpty());

        // Through the window: in the status bar, in Japanese.
        app_->EnableRecovery(file + QStringLiteral("/recovery"), 60000);
        Document().SetModifiedFlag(true);
        QVERIFY(!app_->KeepRecovery());
        QCOMPARE(Frame().statusBar()->currentMessage(), QStringLiteral("変更を一時保存できませんでした: ") + *noFolder);
    }

    // The window keeps unsaved work while it has any, and not once it is saved.
    void recoveryFollowsTheModifiedFlag() {
        const QString folder = dir_.filePath(QStringLiteral("kept"));
        app_->EnableRecovery(folder, 60000);
        app_->KeepRecovery();
        QVERIFY(QDir(folder).entryList({"*.pg1", "*.json"}).isEmpty());
        RunRecorded({[](CTamar2Doc&, CRoutine& main) { ChainEditor(main).AddPlain(main.head, ORDER_COMMENT, "c"); }});
        app_->KeepRecovery();
        QCOMPARE(QDir(folder).entryList({"*.pg1", "*.json"}).size(), 2);
        app_->History().Undo();  // back to the unmodified start
        app_->KeepRecovery();
        QVERIFY(QDir(folder).entryList({"*.pg1", "*.json"}).isEmpty());
    }

    // The real window, killed after a recovery write, loses nothing written before it: a
    // new start restores the program with its path, marked modified.
    void aKilledWindowIsRestored() {
        QTemporaryDir home;
        const QString original = home.filePath(QStringLiteral("lesson.pg1"));
        {
            CTamar2Doc document;
            document.OnNewDocument();
            std::ofstream(original.toStdString(), std::ios::binary) << ProgramWriter::Write(document);
        }
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("TAMARISK_RECOVERY_INTERVAL_MS"), QStringLiteral("200"));
        environment.insert(QStringLiteral("TAMARISK_TEST_COMMENT"), QStringLiteral("typed before the crash"));
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(TAMARISK_EXECUTABLE), {original});
        QVERIFY(window.waitForStarted());

        // The header is written after the program's bytes: once it is there, so are they.
        QString header;
        QTRY_VERIFY_WITH_TIMEOUT(!(header = FindHeader(home.path())).isEmpty(), 20000);
        ::kill(static_cast<pid_t>(window.processId()), SIGKILL);
        QVERIFY(window.waitForFinished());
        QCOMPARE(window.exitStatus(), QProcess::CrashExit);

        app_->EnableRecovery(QFileInfo(header).path(), 60000);
        seam_.answers.push_back(true);
        QVERIFY(app_->OfferRecovery());
        QCOMPARE(Document().comment, std::string("typed before the crash"));
        QCOMPARE(QString::fromStdString(Document().GetPathName().string()), original);
        QVERIFY(Modified());
    }

private:
    static QString FindHeader(const QString& root) {
        QDirIterator it(root, {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
