/*
 * Builds every command of the main window as one QAction per command identifier, kept in actions_,
 * and places it in the menu bar, the insert pop-up, the run toolbar or only among the window's
 * shortcuts. Some actions are wired here, to the picture, overview and display handlers or to the
 * view's editing slots, and the rest are left for the application to connect. UpdateCommandStates
 * recomputes all enabled and checked states from the view, the document and the undo stack. It
 * runs again whenever the view or the undo stack signals a change and after the frame's own
 * toggles. Picture commands go through ChartPicture and show any refusal as a warning.
 */
#include "ui/chart/CMainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

#include "edit/ChartEditor.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "ui/chart/CSpeedControl.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartPicture.h"
#include "ui/chart/MyFrame.h"

namespace {

// Keys that have no command behind them: they stay inert.
constexpr CommandId kInert[] = {ID_CONTEXT_HELP};

// The insert commands and the insert codes they pass to the editor.
constexpr std::pair<CommandId, int> kInsertCommands[] = {
    {ID_INSERT_ASSIGN, INSERT_ASSIGN},   {ID_INSERT_DISPLAY, INSERT_DISPLAY},   {ID_INSERT_INPUT, INSERT_INPUT},
    {ID_INSERT_IF, INSERT_IF},           {ID_INSERT_FOR, INSERT_FOR},           {ID_INSERT_WHILE, INSERT_WHILE},
    {ID_INSERT_REPEAT, INSERT_REPEAT},   {ID_INSERT_BREAK, INSERT_BREAK},       {ID_INSERT_CONTINUE, INSERT_CONTINUE},
    {ID_INSERT_GOTO, INSERT_GOTO},       {ID_INSERT_COMMENT, INSERT_COMMENT},   {ID_INSERT_END, INSERT_END},
};

// Commands that would write, show or replace the program while a goto has no target yet.
// A goto whose target is still being picked is no program yet: it is not saved, run or
// written, and the program is not replaced under it.
constexpr CommandId kNotWhilePicking[] = {ID_SOURCE_FILE, ID_OVERVIEW,   ID_RUN,         ID_FILE_NEW,
                                          ID_FILE_OPEN,   ID_FILE_SAVE,  ID_FILE_SAVE_AS};

// Commands that would change, replace or write the program while it is being run step by
// step: the run reads it as it goes.
// (Undo and redo follow the same rule with the history's own states.)
constexpr CommandId kNotWhileRunning[] = {ID_FILE_NEW,  ID_FILE_OPEN,    ID_FILE_SAVE, ID_FILE_SAVE_AS,
                                          ID_VARIABLES, ID_PROGRAM_INFO, ID_RUN,       ID_SOURCE_FILE};

// Shows in dialog how far a picture being written has come (pages of a PDF, pieces of
// any other chart) and keeps the window answering meanwhile; false once the learner
// cancelled. Until the dialog shows, the window takes no input, so the chart being drawn
// cannot change under it; once shown, the dialog blocks the window itself.
DrawingProgress ProgressIn(QProgressDialog& dialog, const QString& unit) {
    // An invalid timer makes the first call always update. It is captured by value into a mutable
    // lambda so it keeps its state from call to call. The dialog is captured by reference, so the
    // callable must not be used after the dialog is gone.
    QElapsedTimer sinceUpdate;
    return [&dialog, unit, sinceUpdate](int done, int total) mutable {
        constexpr qint64 kIntervalMs = 50;  // how often the dialog and the window are brought up to date
        // Calls closer together than the interval are skipped unless the work is finished. For
        // example, calls at 0, 20 and 60 ms update the dialog at 0 and 60 only. A call with done
        // equal to total always updates, so the final count shows. A skipped call reports no
        // cancel; the next update, at most one interval later, does.
        if (sinceUpdate.isValid() && sinceUpdate.elapsed() < kIntervalMs && done < total) {
            return true;
        }
        sinceUpdate.start();
        dialog.setMaximum(total);
        dialog.setValue(done);
        dialog.setLabelText(QStringLiteral("画像を保存しています…\n%1 / %2 %3").arg(done).arg(total).arg(unit));
        // Events left out by ExcludeUserInputEvents are not dropped; they wait for a later
        // processEvents that takes them.
        QCoreApplication::processEvents(dialog.isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
        return !dialog.wasCanceled();
    };
}

}  // namespace

// Also shown again by the status bar whenever a menu item's status text clears.
QString CMainFrame::IdleMessage() {
    return QStringLiteral("プログラムを考えてください。");
}

// speed_ must exist before BuildMenus, which puts its pace actions in a menu. The menus are built
// before the toolbar and the connections, because those look actions up by identifier and Action
// gives nullptr for one not added yet. The undo commands stay disabled until SetUndoStack is
// called.
CMainFrame::CMainFrame(CTamar2Doc& document, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      view_(new CTamar2View(document, this)),
      speed_(new CSpeedControl(this)) {
    setCentralWidget(view_);
    BuildMenus();
    BuildRunToolBar();
    BuildStatusBar();
    ConnectViewCommands();
    ConnectEditCommands();
    resize(kInitialWidth, kInitialHeight);
    connect(view_, &CTamar2View::SelectionChanged, this, &CMainFrame::UpdateCommandStates);
    connect(view_, &CTamar2View::Relayouted, this, &CMainFrame::UpdateCommandStates);
    connect(view_, &CTamar2View::CommandStatesChanged, this, &CMainFrame::UpdateCommandStates);
    UpdateCommandStates();
}

// Most callers dereference the result directly, so every identifier they use must have been added
// by BuildMenus.
QAction* CMainFrame::Action(CommandId id) const {
    auto found = actions_.find(id);
    return found != actions_.end() ? found->second : nullptr;
}

// Creates the action only the first time an identifier is seen. A later call reuses it and only
// adds it to another menu; that call's label, status text and shortcut are ignored. The action's
// data holds the identifier as an int.
QAction* CMainFrame::AddCommand(QMenu* menu, CommandId id, const QString& label, const QString& statusText,
                                const QKeySequence& shortcut) {
    QAction* action = Action(id);
    if (action == nullptr) {
        action = new QAction(label, this);
        action->setStatusTip(statusText);
        action->setData(static_cast<int>(id));
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            // A window shortcut fires only while focus is inside this window. The run keys are
            // widened to the whole application below.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(action);  // shortcuts work even while no menu shows the action
        actions_[id] = action;
    }
    if (menu != nullptr) {
        menu->addAction(action);
    }
    return action;
}

// Called twice, for the menu bar and the pop-up. The second call reuses the actions, so both menus
// share the items and their enabled states; only the separators are per menu.
void CMainFrame::BuildInsertCommands(QMenu* menu) {
    const QString statusText = QStringLiteral("命令文です。");
    AddCommand(menu, ID_INSERT_ASSIGN, QStringLiteral("代入・計算"), statusText);
    menu->addSeparator();
    AddCommand(menu, ID_INSERT_DISPLAY, QStringLiteral("画面に表示"), statusText);
    AddCommand(menu, ID_INSERT_INPUT, QStringLiteral("キーボードから値の入力"), statusText);
    menu->addSeparator();
    AddCommand(menu, ID_INSERT_IF, QStringLiteral("条件分岐 (もし～なら)"), statusText);
    menu->addSeparator();
    AddCommand(menu, ID_INSERT_FOR, QStringLiteral("定回反復 (～回繰り返し)"), statusText);
    AddCommand(menu, ID_INSERT_WHILE, QStringLiteral("不定回反復1 (～の間繰り返し)"), statusText);
    AddCommand(menu, ID_INSERT_REPEAT, QStringLiteral("不定回反復2 (～になるまで繰り返し)"), statusText);
    menu->addSeparator();
    AddCommand(menu, ID_INSERT_BREAK, QStringLiteral("反復を抜ける"), statusText);
    AddCommand(menu, ID_INSERT_CONTINUE, QStringLiteral("次の反復へ"), statusText);
    AddCommand(menu, ID_INSERT_GOTO, QStringLiteral("好きな場所へジャンプ"), statusText);
    menu->addSeparator();
    AddCommand(menu, ID_INSERT_COMMENT, QStringLiteral("コメント (注釈)"), statusText);
    AddCommand(menu, ID_INSERT_END, QStringLiteral("プログラム終了"), statusText);
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    AddCommand(file, ID_FILE_NEW, QStringLiteral("新規作成(&N)\tCtrl+N"), QStringLiteral("新規にﾌｧｲﾙを作成"),
               QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(file, ID_FILE_OPEN, QStringLiteral("開く(&O)...\tCtrl+O"), QStringLiteral("既存のﾌｧｲﾙを開く"),
               QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, ID_FILE_SAVE, QStringLiteral("上書き保存(&S)\tCtrl+S"), QStringLiteral("作業中のﾌｧｲﾙを保存"),
               QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, ID_FILE_SAVE_AS, QStringLiteral("別名で保存(&A)..."),
               QStringLiteral("作業中のﾌｧｲﾙに名前を付ける、もしくは名前を変えて保存"));
    file->addSeparator();
    AddCommand(file, ID_COPY_PICTURE, QStringLiteral("画像をコピー"), QStringLiteral("クリップボードに画像をコピーします。"));
    AddCommand(file, ID_SAVE_PICTURE, QStringLiteral("画像をファイルに保存(&G)..."),
               QStringLiteral("流れ図を PNG、SVG の画像ファイルか、印刷用の PDF ファイルに保存します。"));
    file->addSeparator();
    AddCommand(file, ID_APP_EXIT, QStringLiteral("tamarisk の終了(&X)"),
               QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    AddCommand(edit, ID_EDIT_UNDO, QStringLiteral("元に戻す(&U)\tCtrl+Z"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Replaces the single shortcut with two, so redo answers both Ctrl+Y and Ctrl+Shift+Z.
    AddCommand(edit, ID_EDIT_REDO, QStringLiteral("やり直し(&R)\tCtrl+Y"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Y))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    AddCommand(edit, ID_EDIT_CUT, QStringLiteral("切り取り(&T)\tCtrl+X"), QStringLiteral("選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"),
               QKeySequence(Qt::CTRL | Qt::Key_X));
    AddCommand(edit, ID_EDIT_COPY, QStringLiteral("コピー(&C)\tCtrl+C"), QStringLiteral("選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"),
               QKeySequence(Qt::CTRL | Qt::Key_C));
    AddCommand(edit, ID_EDIT_PASTE, QStringLiteral("貼り付け(&P)\tCtrl+V"), QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け"),
               QKeySequence(Qt::CTRL | Qt::Key_V));
    AddCommand(edit, ID_DELETE, QStringLiteral("削除 (&D)\t[DEL]"), QStringLiteral("現在の命令を削除します"),
               QKeySequence(Qt::Key_Delete));
    edit->addSeparator();
    AddCommand(edit, ID_VARIABLES, QStringLiteral("変数(&H)"), QStringLiteral("変数を作成したり、名前・コメントを変更します。"));

    BuildInsertCommands(menuBar()->addMenu(QStringLiteral("命令の追加(&O)")));
    // The pop-up is parented to the window, so it lives as long as the frame; InsertMenu hands it
    // out.
    insertPopup_ = new QMenu(this);
    BuildInsertCommands(insertPopup_);

    QMenu* program = menuBar()->addMenu(QStringLiteral("プログラム(&A)"));
    AddCommand(program, ID_RUN, QStringLiteral("実行(&E)\tF5"), QStringLiteral("このプログラムを実行します"),
               QKeySequence(Qt::Key_F5));
    program->addSeparator();
    AddCommand(program, ID_STEP, QStringLiteral("ステップ実行(&T)\tF8"),
               QStringLiteral("命令をひとつ実行して止まります"), QKeySequence(Qt::Key_F8))
        ->setIconText(QStringLiteral("ステップ実行"));
    AddCommand(program, ID_CONTINUE, QStringLiteral("続行(&C)\tF6"),
               QStringLiteral("ブレークポイントかプログラムの終わりまで、「速さ」の速さで実行します"),
               QKeySequence(Qt::Key_F6))
        ->setIconText(QStringLiteral("続行"));
    AddCommand(program, ID_STOP, QStringLiteral("停止(&P)\tShift+F5"), QStringLiteral("実行中のプログラムを終わらせます"),
               QKeySequence(Qt::SHIFT | Qt::Key_F5))
        ->setIconText(QStringLiteral("停止"));
    AddCommand(program, ID_BREAKPOINT, QStringLiteral("ブレークポイントの設定/解除(&B)\tF9"),
               QStringLiteral("選んだ命令の前で「続行」が止まるようにします。もう一度で解除します"),
               QKeySequence(Qt::Key_F9))
        ->setIconText(QStringLiteral("ブレークポイント"));
    // The run's keys work from the variables window too, which stands beside the chart.
    for (CommandId id : {ID_STEP, ID_CONTINUE, ID_STOP, ID_BREAKPOINT}) {
        Action(id)->setShortcutContext(Qt::ApplicationShortcut);
    }
    // These are the speed control's own action objects, so choosing one here moves the toolbar
    // slider too.
    program->addMenu(QStringLiteral("速さ(&D)"))->addActions(speed_->PaceActions());
    program->addSeparator();
    AddCommand(program, ID_PROGRAM_INFO, QStringLiteral("プログラムの情報(&I)"),
               QStringLiteral("プログラム名、作成者、コメントなどの情報を入力します"));
    program->addSeparator();
    AddCommand(program, ID_SOURCE_FILE, QStringLiteral("ソースファイル作成(&S)\tF7"),
               QStringLiteral("ソースファイル（コンピューター言語で書かれたファイル）を作成します"), QKeySequence(Qt::Key_F7));

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&P)"));
    AddCommand(view, ID_SHOW_VARIABLES, QStringLiteral("変数一覧を表示 (&H)"), QStringLiteral("変数表を表示します"));
    AddCommand(view, ID_OVERVIEW, QStringLiteral("全体を表示 (&W)"), QStringLiteral("参照ウインドウを表示することができます"));
    view->addSeparator();
    AddCommand(view, ID_JAPANESE_CONDITIONS, QStringLiteral("条件を日本語で(&J)"),
               QStringLiteral("条件式（不等号など）を日本語で表示します"))
        ->setCheckable(true);
    QMenu* sizes = view->addMenu(QStringLiteral("文字の大きさ (&M)"));
    const QString sizeText = QStringLiteral("ウインドウ内の文字の大きさを変えます");
    AddCommand(sizes, ID_SIZE_LARGE, QStringLiteral("大きめ (&L)"), sizeText)->setCheckable(true);
    AddCommand(sizes, ID_SIZE_NORMAL, QStringLiteral("ふつう (&M)"), sizeText)->setCheckable(true);
    AddCommand(sizes, ID_SIZE_SMALL, QStringLiteral("小さめ (&S)"), sizeText)->setCheckable(true);
    QMenu* help = view->addMenu(QStringLiteral("説明(&H)"));
    AddCommand(help, ID_HELP_FINDER, QStringLiteral("操作やプログラムについての説明(&H)"), QStringLiteral("ﾄﾋﾟｯｸの検索"));
    help->addSeparator();
    AddCommand(help, ID_APP_ABOUT, QStringLiteral("About \"tamarisk\" (&A)..."), QString());

    // Keys without a menu item.
    AddCommand(nullptr, ID_HELP, QString(), QString(), QKeySequence(Qt::Key_F1));
    // ID_CONTEXT_HELP is listed in kInert and is disabled on every state update.
    AddCommand(nullptr, ID_CONTEXT_HELP, QString(), QString(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // F1 reaches the same handler as the help menu item by triggering that item's action.
    connect(Action(ID_HELP), &QAction::triggered, Action(ID_HELP_FINDER), &QAction::trigger);
}

void CMainFrame::BuildRunToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("実行"));
    // QMainWindow::saveState and restoreState identify a toolbar by its object name.
    bar->setObjectName(QStringLiteral("run"));
    // The actions carry no icons. Their icon texts serve as button labels; the one for ID_RUN is
    // set here and the others in BuildMenus.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    Action(ID_RUN)->setIconText(QStringLiteral("実行"));
    for (CommandId id : {ID_RUN, ID_STEP, ID_CONTINUE, ID_STOP, ID_BREAKPOINT}) {
        // The toolbar shows the same actions as the program menu, so their enabled states match in
        // both.
        bar->addAction(Action(id));
    }
    bar->addSeparator();
    bar->addWidget(speed_);
}

void CMainFrame::BuildStatusBar() {
    // Only the status text: Qt cannot tell the keyboard's lock states (Kana, Caps, Num,
    // Scroll) on every platform, and indicators that never change would mislead.
    statusBar()->showMessage(IdleMessage());
    // Back to the idle text whenever a menu item's status text goes away.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        // Showing the idle text emits messageChanged again, but with a non-empty message, so the
        // handler does not loop.
        if (message.isEmpty()) {
            statusBar()->showMessage(IdleMessage());
        }
    });
}

// Gives nothing, and warns nothing, when no routine is shown. A null image from Render is taken as
// a chart too large to make; the clipboard is then left as it was. The cursor is restored before
// returning on both paths.
std::optional<QString> CMainFrame::CopyPicture() {
    CRoutine* routine = view_->Routine();
    if (routine == nullptr) {
        return std::nullopt;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage picture =
        ChartPicture::Render(*routine, view_->CharacterSize(), view_->SelectedNode(), view_->SelectedPlace());
    if (!picture.isNull()) {
        QGuiApplication::clipboard()->setImage(picture);
    }
    QGuiApplication::restoreOverrideCursor();
    if (picture.isNull()) {
        return ChartPicture::TooLargeMessage({routine->extentWidth, routine->extentHeight});
    }
    return std::nullopt;
}

std::optional<QString> CMainFrame::SavePicture(const QString& path) {
    CRoutine* routine = view_->Routine();
    if (routine == nullptr) {
        return std::nullopt;
    }
    // A range of 0 to 0 shows a busy indicator until the first progress call sets the maximum. The
    // dialog shows only if saving lasts longer than kProgressDelayMs, and it is window-modal.
    QProgressDialog dialog(QStringLiteral("画像を保存しています…"), QStringLiteral("キャンセル"), 0, 0, this);
    dialog.setWindowTitle(QStringLiteral("t a m a r i s k"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kProgressDelayMs);
    // Without auto reset, a progress call with done equal to total does not reset the dialog.
    dialog.setAutoReset(false);
    // The format comes from the extension: PDF progress is counted in pages, PNG and SVG in
    // figures.
    const QString unit = ChartPicture::FormatOf(path) == ChartPicture::Format::Pdf ? QStringLiteral("ページ")
                                                                                   : QStringLiteral("図形");
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const ChartPicture::Outcome outcome =
        ChartPicture::Save(*routine, view_->CharacterSize(), path, ChartPicture::Heading(document_.GetTitle()),
                           ProgressIn(dialog, unit));
    QGuiApplication::restoreOverrideCursor();
    switch (outcome) {
    case ChartPicture::Outcome::Saved:
    case ChartPicture::Outcome::Stopped:  // cancelled: the file stays as it was
        return std::nullopt;
    case ChartPicture::Outcome::TooLarge:
        return ChartPicture::TooLargeMessage({routine->extentWidth, routine->extentHeight});
    case ChartPicture::Outcome::NotWritten:
        break;
    }
    // The path is shown with the platform's separators; for example, "C:/a/b.png" reads
    // "C:\a\b.png" on Windows.
    return QStringLiteral("%1 に画像を保存できませんでした。").arg(QDir::toNativeSeparators(path));
}

void CMainFrame::AskAndSavePicture() {
    CRoutine* routine = view_->Routine();
    if (routine == nullptr) {
        return;
    }
    const QString png = QStringLiteral("PNG 画像 (*.png)");
    const QString svg = QStringLiteral("SVG 画像 (*.svg)");
    const QString pdf = QStringLiteral("PDF 文書 (*.pdf)");
    QString filter = png;
    // The proposed name is the routine's name, converted from CP932, with ".png"; filter starts as
    // PNG and receives the type the learner picks.
    const QString proposed = QString::fromStdString(cp932::ToUtf8(routine->name)) + QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("画像をファイルに保存"), proposed,
                                                QStringList{png, svg, pdf}.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) {
        return;
    }
    // Only a name with no suffix gets one. For example, "flow" with the SVG type becomes
    // "flow.svg". "chart.txt" stays as it is and is judged by its own extension in SavePicture.
    if (QFileInfo(path).suffix().isEmpty()) {
        // A name without an extension takes the one of the chosen type.
        path += filter == svg ? QStringLiteral(".svg") : filter == pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    }
    if (const std::optional<QString> refusal = SavePicture(path)) {
        ShowWarning(*refusal);
    }
}

void CMainFrame::ShowWarning(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("t a m a r i s k"), text);
}

void CMainFrame::ConnectEditCommands() {
    for (auto [id, code] : kInsertCommands) {
        // The init-capture copies the structured binding, which a lambda cannot capture directly
        // before C++20. With view_ as context, the connection ends with the view.
        connect(Action(id), &QAction::triggered, view_, [this, code = code] { view_->InsertInstruction(code); });
    }
    connect(Action(ID_DELETE), &QAction::triggered, view_, &CTamar2View::DeleteSelected);
    connect(Action(ID_EDIT_COPY), &QAction::triggered, view_, &CTamar2View::CopySelected);
    connect(Action(ID_EDIT_CUT), &QAction::triggered, view_, &CTamar2View::CutSelected);
    connect(Action(ID_EDIT_PASTE), &QAction::triggered, view_, &CTamar2View::PasteAfterSelected);
    // The pop-up opens at the global point the view sends.
    connect(view_, &CTamar2View::InsertMenuRequested, insertPopup_, [this](const QPoint& at) { insertPopup_->popup(at); });
}

void CMainFrame::ConnectViewCommands() {
    connect(Action(ID_COPY_PICTURE), &QAction::triggered, this, [this] {
        if (const std::optional<QString> refusal = CopyPicture()) {
            ShowWarning(*refusal);
        }
    });
    connect(Action(ID_SAVE_PICTURE), &QAction::triggered, this, &CMainFrame::AskAndSavePicture);
    // Does nothing while no routine is shown.
    connect(Action(ID_OVERVIEW), &QAction::triggered, this, [this] {
        if (CRoutine* routine = view_->Routine()) {
            MyFrame::OpenOverview(*view_, *routine);
        }
    });
    connect(Action(ID_JAPANESE_CONDITIONS), &QAction::triggered, this, [this] {
        view_->ToggleJapaneseConditions();
        // Triggering a checkable action flips its check by itself. Refreshing here sets it again
        // from the document's flag, keeping the two the same.
        UpdateCommandStates();
    });
    // These sizes must match the ones UpdateCommandStates checks. A character size other than 15,
    // 12 or 9 leaves none of the three checked.
    const std::pair<CommandId, int> sizes[] = {{ID_SIZE_LARGE, 15}, {ID_SIZE_NORMAL, 12}, {ID_SIZE_SMALL, 9}};
    for (auto [id, fs] : sizes) {
        connect(Action(id), &QAction::triggered, this, [this, fs = fs] {
            view_->SetCharacterSize(fs);
            UpdateCommandStates();
        });
    }
}

// The order matters because later steps override earlier ones. For example, while running and not
// picking, ID_FILE_SAVE is enabled by the picking loop and then disabled by the running loop.
// ID_VARIABLES and ID_PROGRAM_INFO are enabled first and disabled while running. The run, picture
// and help commands other than ID_CONTEXT_HELP are not set here.
void CMainFrame::UpdateCommandStates() {
    for (const auto& command : kInsertCommands) {
        Action(command.first)->setEnabled(view_->CanInsert());
    }
    for (CommandId id : {ID_DELETE, ID_EDIT_COPY, ID_EDIT_CUT}) {
        Action(id)->setEnabled(view_->CanEditFigure());
    }
    Action(ID_EDIT_PASTE)->setEnabled(view_->CanPaste());
    for (CommandId id : kNotWhilePicking) {
        Action(id)->setEnabled(!view_->IsPicking());
    }
    for (CommandId id : kInert) {
        Action(id)->setEnabled(false);
    }
    UpdateUndoCommands();
    Action(ID_VARIABLES)->setEnabled(view_->Routine() != nullptr);
    Action(ID_PROGRAM_INFO)->setEnabled(true);
    // This only disables. Once the run is over, the next call enables the commands again through
    // the steps above.
    if (view_->IsRunning()) {
        for (CommandId id : kNotWhileRunning) {
            Action(id)->setEnabled(false);
        }
    }
    Action(ID_JAPANESE_CONDITIONS)->setChecked(document_.japaneseConditions != 0);
    Action(ID_SIZE_LARGE)->setChecked(view_->CharacterSize() == 15);
    Action(ID_SIZE_NORMAL)->setChecked(view_->CharacterSize() == 12);
    Action(ID_SIZE_SMALL)->setChecked(view_->CharacterSize() == 9);
}

// Every index or clean-state change of the stack refreshes all command states, not only undo and
// redo.
void CMainFrame::SetUndoStack(QUndoStack* stack) {
    undoStack_ = stack;
    connect(stack, &QUndoStack::indexChanged, this, &CMainFrame::UpdateCommandStates);
    connect(stack, &QUndoStack::cleanChanged, this, &CMainFrame::UpdateCommandStates);
    UpdateCommandStates();
}

void CMainFrame::UpdateUndoCommands() {
    const bool idle = !view_->IsPicking() && !view_->IsRunning();
    // Undo and redo stay disabled while a goto target is picked or a run goes on, even with
    // history to walk.
    const bool canUndo = undoStack_ != nullptr && undoStack_->canUndo() && idle;
    const bool canRedo = undoStack_ != nullptr && undoStack_->canRedo() && idle;
    QAction* undo = Action(ID_EDIT_UNDO);
    QAction* redo = Action(ID_EDIT_REDO);
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
    // undoText is read only when canUndo holds, which implies a stack. For example, an undo text
    // of "代入" gives "「代入」を元に戻します".
    undo->setStatusTip(canUndo ? QStringLiteral("「%1」を元に戻します").arg(undoStack_->undoText())
                               : QStringLiteral("元に戻す操作はありません"));
    redo->setStatusTip(canRedo ? QStringLiteral("「%1」をやり直します").arg(undoStack_->redoText())
                               : QStringLiteral("やり直す操作はありません"));
}

void CMainFrame::UpdateTitle() {
    // Qt replaces "[*]" with an asterisk while the window is marked modified, and hides it
    // otherwise.
    setWindowTitle(QString::fromStdString(document_.GetTitle()) + QStringLiteral("[*] - t a m a r i s k"));
    setWindowModified(document_.IsModified());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (view_->IsPicking()) {
        view_->CancelPicking();  // the question about saving is about the program without it
    }
    // Without a guard the window simply closes; a guard returning false keeps it open and the
    // event is ignored.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    event->accept();
}
