/*
 * Ties the program document to its main window, undo history, variables window, recovery files and
 * settings, and carries out the menu commands. Each command that replaces the program passes
 * SaveModified first, then replaces the document and calls ProgramReplaced, which resets the view,
 * history and this run's recovery file. Edits flow from the view's signals: EditStarting begins a
 * history step, DocumentEdited records it, and the undo stack's index change refreshes the title.
 * The ask and show members are set to Qt dialogs in the constructor so they can be replaced.
 * Recovery runs on a timer only after EnableRecovery.
 */
#include "app/CTamar2App.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/EditHistory.h"
#include "app/RecoveryStore.h"
#include "app/ProgramFileName.h"
#include "app/QtEditDialogs.h"
#include "app/QtHost.h"
#include "app/RecentFiles.h"
#include "app/StepController.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/QtChartSurface.h"
#include "codegen/CCodeGen.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "model/DataPaths.h"
#include "codegen/ProgramRunner.h"
#include "codegen/SourceLanguage.h"
#include "ui/dialogs/CLanguageDialog.h"
#include "ui/dialogs/CProgramInfoDialog.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/CVariableWindow.h"
#include "ui/dialogs/DialogSeam.h"

namespace {

// Both file dialogs offer only this one filter.
const QString kFilter = QStringLiteral("tamarisk(*.pg1)");
const QString kCaption = QStringLiteral("t a m a r i s k");

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// toStdString gives UTF-8 bytes, from which the path is built.
std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// The user's settings in the native format, in a folder named after the application: no
// organisation name is set, since that would also add a folder level to the data folder
// that keeps recovery files.
std::unique_ptr<QSettings> UserSettings() {
    const QString name = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
}

}  // namespace

void CTamar2App::InstallLocale(QApplication& application) {
    // Parented to the application, the translator lives as long as it; when loading fails it is
    // not installed and Qt's texts stay untranslated.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    // QLocale() elsewhere, as in the recovery question's date, follows this default.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallChartFontSubstitution();
    QApplication::setWindowIcon(AppIcon());
}

// Members are built in declaration order, and that order matters: frame_ needs document_, host_
// needs frame_, history_ needs the frame's view.
CTamar2App::CTamar2App(const QString& executableDir)
    : executableDir_(executableDir),
      settings_(UserSettings()),
      frame_(std::make_unique<CMainFrame>(document_)),
      host_(std::make_unique<QtHost>(frame_.get(), executableDir.toStdString())),
      variables_(new CVariableWindow(frame_.get())),
      history_(std::make_unique<EditHistory>(document_, frame_->View())) {
    // The document reaches the host through this pointer; the destructor clears it again.
    document_.host = host_.get();
    runProgramInfo = [](CProgramInfoDialog& dialog) { return dialog.exec(); };
    runLanguageDialog = [](CLanguageDialog& dialog) { return dialog.exec(); };
    dialogSeam = &DialogSeam::Default();
    editDialogs_ = std::make_unique<QtEditDialogs>(
        dialogSeam, [this] { return frame_->View().Routine(); }, frame_.get());
    frame_->View().SetEditing(editDialogs_.get(), host_.get());
    askSavePath = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(frame_.get(), QStringLiteral("名前を付けて保存"), proposed, kFilter);
    };
    askOpenPath = [this] {
        return QFileDialog::getOpenFileName(frame_.get(), QStringLiteral("開く"), QString(), kFilter);
    };
    askSaveChanges = [this](const QString& title) {
        const auto answer = QMessageBox::question(frame_.get(), kCaption,
                                                  QStringLiteral("%1 への変更を保存しますか?").arg(title),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Yes saves, No discards; Cancel and a dismissed box both count as Cancel.
        return answer == QMessageBox::Yes ? SaveAnswer::Save
               : answer == QMessageBox::No ? SaveAnswer::Discard
                                           : SaveAnswer::Cancel;
    };
    showError = [this](const QString& text) { QMessageBox::warning(frame_.get(), kCaption, text); };
    // The window closes only when this returns true; a cancelled question keeps the recovery file.
    frame_->SetCloseGuard([this] {
        if (!SaveModified()) {
            return false;
        }
        if (recovery_ != nullptr) {
            recovery_->Remove();  // saved, or let go
        }
        return true;
    });
    frame_->SetUndoStack(&history_->Stack());
    connect(&recoveryTimer_, &QTimer::timeout, this, &CTamar2App::KeepRecovery);
    ConnectCommands();
    // Built last, after the commands are connected, from the finished shell.
    stepper_ = std::make_unique<StepController>(*this);
}

CTamar2App::~CTamar2App() {
    stepper_.reset();  // the run reads the document
    // host_ is destroyed before document_, as it is declared after it, so the document is left
    // without a pointer to it.
    document_.host = nullptr;
}

QString CTamar2App::SettingsPath() const {
    return settings_->fileName();
}

QString CTamar2App::HelpPath() const {
    return QString::fromStdString(DataPaths(ToPath(executableDir_)).HelpPage().string());
}

void CTamar2App::ConnectCommands() {
    // With this as context, each connection ends when the shell is destroyed.
    auto on = [this](CommandId id, auto handler) {
        connect(frame_->Action(id), &QAction::triggered, this, handler);
    };
    on(ID_FILE_NEW, [this] { NewFile(); });
    on(ID_FILE_OPEN, [this] { Open(); });
    on(ID_FILE_SAVE, [this] { Save(); });
    on(ID_FILE_SAVE_AS, [this] { SaveAs(); });
    on(ID_APP_EXIT, [this] { frame_->close(); });
    on(ID_APP_ABOUT, [this] { ShowAbout(); });
    on(ID_HELP_FINDER, [this] { OpenHelp(); });
    on(ID_PROGRAM_INFO, [this] { EditProgramInfo(); });
    on(ID_SHOW_VARIABLES, [this] { ShowVariables(); });
    on(ID_VARIABLES, [this] { EditVariables(); });
    on(ID_RUN, [this] { Run(); });
    on(ID_SOURCE_FILE, [this] { WriteSourceFile(); });
    on(ID_EDIT_UNDO, [this] { history_->Undo(); });
    on(ID_EDIT_REDO, [this] { history_->Redo(); });
    connect(&frame_->View(), &CTamar2View::FilesDropped, this, &CTamar2App::DropFiles);
    connect(&frame_->View(), &CTamar2View::EditStarting, history_.get(), &EditHistory::BeginStep);
    connect(&frame_->View(), &CTamar2View::DocumentEdited, this, &CTamar2App::RecordEdit);
    // After the history has set the modified flag from its clean state.
    connect(&history_->Stack(), &QUndoStack::indexChanged, frame_.get(), &CMainFrame::UpdateTitle);
    connect(&frame_->View(), &CTamar2View::Relayouted, this, [this] { variables_->Refresh(frame_->View().Routine()); });
    // "変数一覧を表示" is offered only while the window is hidden.
    connect(variables_, &QDialog::finished, this, [this] { frame_->Action(ID_SHOW_VARIABLES)->setEnabled(true); });
}

bool CTamar2App::Start(const QStringList& arguments) {
    // On a failed open, false is returned before show, so the window never appears.
    if (arguments.isEmpty()) {
        NewFile();
    } else if (!OpenFile(arguments.front())) {
        return false;
    }
    frame_->show();
    return true;
}

void CTamar2App::ProgramReplaced() {
    frame_->View().Detach();  // what it showed is gone: the new program starts afresh
    variables_->ClearValues();
    // A new program always starts on "main".
    frame_->View().ShowRoutine("main");
    // Reset after the new program is in, so its first state is the history's start.
    history_->Reset();
    if (recovery_ != nullptr) {
        // The replaced program's unsaved work was saved or let go by SaveModified.
        recovery_->Remove();
    }
    frame_->UpdateTitle();
}

void CTamar2App::RecordEdit(const QString& what) {
    // A goto waiting for its target is no program yet: the pick completes the edit.
    if (!frame_->View().IsPicking()) {
        history_->Record(what);
    }
    // The title is refreshed even while picking, as the flag may have changed.
    frame_->UpdateTitle();
}

void CTamar2App::EnableRecovery(const QString& folder, int intervalMs) {
    recovery_ = std::make_unique<RecoveryStore>(folder);
    // The timer repeats: with 60000 ms, KeepRecovery runs every minute.
    recoveryTimer_.start(intervalMs);
}

bool CTamar2App::KeepRecovery() {
    // Writing numbers the nodes anew, and a run reads them: recovery waits for its end.
    if (recovery_ == nullptr || frame_->View().IsPicking() || frame_->View().IsRunning()) {
        return false;
    }
    // An unmodified program has nothing to keep: the file goes, and that counts as success.
    if (!document_.IsModified()) {
        recovery_->Remove();
        return true;
    }
    // Write returns the reason on failure; the status bar shows it for 5000 ms.
    if (std::optional<QString> error = recovery_->Write(document_)) {
        frame_->statusBar()->showMessage(QStringLiteral("変更を一時保存できませんでした: %1").arg(*error), 5000);
        return false;
    }
    return true;
}

bool CTamar2App::OfferRecovery() {
    if (recovery_ == nullptr) {
        return false;
    }
    for (const RecoveryStore::Entry& entry : recovery_->Leftovers()) {
        QString question = QStringLiteral("保存されていない変更が見つかりました。復元しますか？\n\n%1\n%2")
                               .arg(entry.originalPath.isEmpty() ? entry.title : QDir::toNativeSeparators(entry.originalPath),
                                    QLocale().toString(entry.written, QLocale::LongFormat));
        // Declined (or the question only dismissed): the pair is kept aside, never deleted,
        // so an answer given by mistake loses nothing.
        if (entry.written.isValid() &&
            !dialogSeam->AskYesNo(frame_.get(), question, kCaption, DialogSeam::Icon::Question)) {
            RecoveryStore::PutAside(entry, QStringLiteral("declined"));
            continue;
        }
        // Loaded into a separate document first, so a failed load leaves the open program
        // untouched.
        CTamar2Doc restored;
        if (std::optional<QString> error = RecoveryStore::Load(entry, restored)) {
            const QString kept = RecoveryStore::PutAside(entry, QStringLiteral("unreadable"));
            showError(QStringLiteral("保存されていない変更を読めませんでした。\n%1\n%2 として残しました。")
                          .arg(*error, QDir::toNativeSeparators(kept)));
            continue;
        }
        // The current program is asked about only once the entry is known to load; Cancel returns
        // false and leaves the entry where it is.
        if (!SaveModified()) {
            return false;
        }
        // The view lets go of the old routines before the document takes the restored ones.
        frame_->View().Detach();
        document_.TakeProgramFrom(restored);
        // Path and title come from the restored document, so Save writes to the file it was opened
        // from.
        document_.SetPathName(restored.GetPathName());
        document_.SetTitle(restored.GetTitle());
        ProgramReplaced();
        // After ProgramReplaced reset the history, no state of it is the saved one, so the
        // document reads as modified.
        history_->MarkUnsaved();
        frame_->UpdateTitle();
        if (KeepRecovery()) {  // this run's copy first; only then the old one goes
            RecoveryStore::Discard(entry);
        }
        return true;
    }
    // Reached when there were no entries, or each was declined or unreadable.
    return false;
}

bool CTamar2App::NewFile() {
    if (!SaveModified()) {
        return false;
    }
    // The view lets go of the old program before the document is emptied.
    frame_->View().Detach();
    document_.OnNewDocument();
    ProgramReplaced();
    return true;
}

bool CTamar2App::Open() {
    const QString path = askOpenPath();
    // A cancelled dialog gives an empty path: false, and the program is not touched.
    return !path.isEmpty() && OpenFile(path);
}

bool CTamar2App::OpenFile(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    // OnOpenDocument returns the reason in UTF-8, or nothing on success; on failure
    // ProgramReplaced is not called.
    if (std::optional<std::string> error = document_.OnOpenDocument(ToPath(path))) {
        showError(QStringLiteral("%1 を開けませんでした。\n%2").arg(QDir::toNativeSeparators(path), FromUtf8(*error)));
        return false;
    }
    ProgramReplaced();
    // Only an opened file is added to the recent files.
    RecentFiles(*settings_).Add(path);
    return true;
}

bool CTamar2App::SaveTo(const QString& path) {
    if (std::optional<std::string> error = document_.OnSaveDocument(ToPath(path))) {
        showError(QStringLiteral("%1 に保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), FromUtf8(*error)));
        // The title is refreshed on failure as well.
        frame_->UpdateTitle();
        return false;
    }
    RecentFiles(*settings_).Add(path);
    // The current undo step becomes the saved one.
    history_->MarkSaved();
    if (recovery_ != nullptr) {
        // The saved file now holds the work, so its recovery copy goes.
        recovery_->Remove();
    }
    frame_->UpdateTitle();
    return true;
}

bool CTamar2App::EditProgramInfo() {
    // Begun before the dialog, so the step's "before" is the program without the new texts.
    history_->BeginStep();
    CProgramInfoDialog dialog(document_.programName, document_.author, document_.comment, frame_.get());
    if (runProgramInfo(dialog) != QDialog::Accepted) {
        return false;
    }
    CProgramInfoDialog::ApplyTo(document_, dialog.ProgramName(), dialog.Author(), dialog.Comment());
    RecordEdit(QStringLiteral("プログラムの情報"));
    return true;
}

std::optional<int> CTamar2App::Run() {
    // The unsaved work is written before the run; its result is not needed.
    KeepRecovery();
    return ProgramRunner(*host_).Run(document_);
}

bool CTamar2App::WriteSourceFile() {
    CLanguageDialog dialog(frame_.get());
    if (runLanguageDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    const std::unique_ptr<CCodeGen> generator =
        CreateCodeGen(static_cast<SourceLanguage>(dialog.Language()), document_, *host_);
    generator->Generate();
    // An empty path means nothing was written, for example when the output-file dialog was
    // cancelled.
    return !generator->GetWrittenPath().empty();
}

void CTamar2App::ShowVariables() {
    variables_->ShowFor(frame_->View().Routine());
    // Disabled while the window is shown; its finished signal enables it again.
    frame_->Action(ID_SHOW_VARIABLES)->setEnabled(false);
}

void CTamar2App::EditVariables() {
    CRoutine* routine = frame_->View().Routine();
    // With no routine shown there is nothing to edit.
    if (routine == nullptr) {
        return;
    }
    history_->BeginStep();
    CVariableListDialog dialog(*dialogSeam, *routine, frame_.get());
    dialog.SetEditMode(true);
    dialog.SetTitle(cp932::Literal("変数の編集"));
    dialogSeam->Exec(dialog);
    // The chart is laid out again whether or not anything changed.
    frame_->View().Relayout();
    if (dialog.RoutineChanged()) {
        // Set before the record, as Record leaves the flag as it is when the program reads the
        // same as before.
        document_.SetModifiedFlag(true);
        RecordEdit(QStringLiteral("変数の編集"));
    }
}

bool CTamar2App::Save() {
    if (document_.author.empty()) {
        EditProgramInfo();  // whatever its outcome, the save goes on
    }
    // A program never saved has no path, so the learner is asked for one.
    if (document_.GetPathName().empty()) {
        return SaveAsWithoutInfo();
    }
    return SaveTo(QString::fromStdString(document_.GetPathName().string()));
}

bool CTamar2App::SaveAs() {
    if (document_.author.empty()) {
        EditProgramInfo();
    }
    return SaveAsWithoutInfo();
}

bool CTamar2App::SaveAsWithoutInfo() {
    QString proposed = QString::fromStdString(document_.GetPathName().string());
    if (proposed.isEmpty()) {
        // A program titled "sample" is proposed as "sample.pg1".
        proposed = FromUtf8(document_.GetTitle()) + QStringLiteral(".pg1");
    }
    QString path = askSavePath(proposed);
    if (path.isEmpty()) {
        return false;
    }
    // "prog" becomes "prog.pg1"; "prog.txt" is kept as given.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pg1");
    }
    return SaveTo(path);
}

bool CTamar2App::SaveModified() {
    if (!document_.IsModified()) {
        return true;
    }
    // Save gives Save's own result, so a failed or cancelled save also stops the replacement.
    switch (askSaveChanges(FromUtf8(document_.GetTitle()))) {
    case SaveAnswer::Save:
        return Save();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void CTamar2App::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    // Only the first dropped path is checked and opened; the rest are ignored.
    if (!IsProgramFileName(paths.front())) {
        document_.host->ShowMessage("tamariskのファイルではありません", "t a m a r i s k", MessageIcon::Warning);
        return;
    }
    OpenFile(paths.front());
}

void CTamar2App::ShowAbout() {
    AboutDialog(frame_.get()).exec();
}

void CTamar2App::OpenHelp() {
    if (!host_->OpenWithDesktop(HelpPath())) {
        // The page's path is shown so the learner can open it by hand.
        showError(QStringLiteral("説明のページを開くプログラムが見つかりませんでした。\n%1\nWeb ブラウザーで開いてください。")
                      .arg(QDir::toNativeSeparators(HelpPath())));
    }
}
