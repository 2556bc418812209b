#include "app/CTamar2App.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <QUrl>

#include "app/AboutDialog.h"
#include "app/AppIcon.h"
#include "app/ProgramFileName.h"
#include "app/QtEditDialogs.h"
#include "app/QtHost.h"
#include "app/RecentFiles.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/QtChartSurface.h"
#include "codegen/CCodeGen.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "codegen/ProgramRunner.h"
#include "codegen/SourceLanguage.h"
#include "ui/dialogs/CLanguageDialog.h"
#include "ui/dialogs/CProgramInfoDialog.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/CVariableWindow.h"
#include "ui/dialogs/DialogSeam.h"

namespace {

const QString kFilter = QStringLiteral("tamarisk(*.pg1)");
const QString kCaption = QStringLiteral("t a m a r i s k");

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

void CTamar2App::InstallLocale(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallChartFontSubstitution();
    QApplication::setWindowIcon(AppIcon());
    QApplication::setApplicationName(QStringLiteral("tamarisk"));
}

CTamar2App::CTamar2App(const QString& executableDir)
    : executableDir_(executableDir),
      settings_(std::make_unique<QSettings>(QDir(executableDir).filePath(QStringLiteral("tamarisk.ini")),
                                            QSettings::IniFormat)),
      frame_(std::make_unique<CMainFrame>(document_)),
      host_(std::make_unique<QtHost>(frame_.get(), executableDir.toStdString())),
      variables_(new CVariableWindow(frame_.get())) {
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
        return answer == QMessageBox::Yes ? SaveAnswer::Save
               : answer == QMessageBox::No ? SaveAnswer::Discard
                                           : SaveAnswer::Cancel;
    };
    showError = [this](const QString& text) { QMessageBox::warning(frame_.get(), kCaption, text); };
    frame_->SetCloseGuard([this] { return SaveModified(); });
    ConnectCommands();
}

CTamar2App::~CTamar2App() {
    document_.host = nullptr;
}

QString CTamar2App::SettingsPath() const {
    return settings_->fileName();
}

QString CTamar2App::HelpPath() const {
    return QDir(executableDir_).filePath(QStringLiteral("doc/help.html"));
}

void CTamar2App::ConnectCommands() {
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
    connect(&frame_->View(), &CTamar2View::FilesDropped, this, &CTamar2App::DropFiles);
    connect(&frame_->View(), &CTamar2View::DocumentEdited, frame_.get(), &CMainFrame::UpdateTitle);
    connect(&frame_->View(), &CTamar2View::Relayouted, this, [this] { variables_->Refresh(frame_->View().Routine()); });
    // "変数一覧を表示" is offered only while the window is hidden.
    connect(variables_, &QDialog::finished, this, [this] { frame_->Action(ID_SHOW_VARIABLES)->setEnabled(true); });
}

bool CTamar2App::Start(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        NewFile();
    } else if (!OpenFile(arguments.front())) {
        return false;
    }
    frame_->show();
    return true;
}

void CTamar2App::ProgramReplaced() {
    frame_->View().ShowRoutine("main");
    frame_->UpdateTitle();
}

bool CTamar2App::NewFile() {
    if (!SaveModified()) {
        return false;
    }
    frame_->View().Detach();
    document_.OnNewDocument();
    ProgramReplaced();
    return true;
}

bool CTamar2App::Open() {
    const QString path = askOpenPath();
    return !path.isEmpty() && OpenFile(path);
}

bool CTamar2App::OpenFile(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    if (std::optional<std::string> error = document_.OnOpenDocument(ToPath(path))) {
        showError(QStringLiteral("%1 を開けませんでした。\n%2").arg(QDir::toNativeSeparators(path), FromUtf8(*error)));
        return false;
    }
    ProgramReplaced();
    RecentFiles(*settings_).Add(path);
    return true;
}

bool CTamar2App::SaveTo(const QString& path) {
    if (std::optional<std::string> error = document_.OnSaveDocument(ToPath(path))) {
        showError(QStringLiteral("%1 に保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), FromUtf8(*error)));
        frame_->UpdateTitle();
        return false;
    }
    RecentFiles(*settings_).Add(path);
    frame_->UpdateTitle();
    return true;
}

bool CTamar2App::EditProgramInfo() {
    CProgramInfoDialog dialog(document_.programName, document_.author, document_.comment, frame_.get());
    if (runProgramInfo(dialog) != QDialog::Accepted) {
        return false;
    }
    CProgramInfoDialog::ApplyTo(document_, dialog.ProgramName(), dialog.Author(), dialog.Comment());
    frame_->UpdateTitle();
    return true;
}

std::optional<int> CTamar2App::Run() {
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
    return !generator->GetWrittenPath().empty();
}

void CTamar2App::ShowVariables() {
    variables_->ShowFor(frame_->View().Routine());
    frame_->Action(ID_SHOW_VARIABLES)->setEnabled(false);
}

void CTamar2App::EditVariables() {
    CRoutine* routine = frame_->View().Routine();
    if (routine == nullptr) {
        return;
    }
    CVariableListDialog dialog(*dialogSeam, *routine, frame_.get());
    dialog.SetEditMode(true);
    dialog.SetTitle(cp932::Literal("変数の編集"));
    dialogSeam->Exec(dialog);
    if (dialog.RoutineChanged()) {
        document_.SetModifiedFlag(true);
        frame_->UpdateTitle();
    }
    frame_->View().Relayout();
}

bool CTamar2App::Save() {
    if (document_.author.empty()) {
        EditProgramInfo();  // whatever its outcome, the save goes on
    }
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
        proposed = FromUtf8(document_.GetTitle()) + QStringLiteral(".pg1");
    }
    QString path = askSavePath(proposed);
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pg1");
    }
    return SaveTo(path);
}

bool CTamar2App::SaveModified() {
    if (!document_.IsModified()) {
        return true;
    }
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
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpPath()));  // a failure is not reported
}
