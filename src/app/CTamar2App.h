#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/CTamar2Doc.h"

class CMainFrame;
class CLanguageDialog;
class CProgramInfoDialog;
class CVariableWindow;
class DialogSeam;
class EditHistory;
class RecoveryStore;
class StepController;
class QSettings;
class QtEditDialogs;
class QtHost;
class QApplication;

// The application shell: one program document and its main window, the user's settings
// (QSettings in the user's configuration folder), and the file commands with their
// questions before a modified program is replaced or the window closes.
class CTamar2App : public QObject {
    Q_OBJECT

public:
    enum class SaveAnswer { Save, Discard, Cancel };

    // Japanese for Qt's own dialogs and buttons, the chart's font, the window icon.
    static void InstallLocale(QApplication& application);

    // The shipped files (doc/help.html, cint/) are looked for from executableDir, as
    // DataPaths says. The settings are the user's: the application's name (set in main)
    // names their folder and file, ~/.config/tamarisk/tamarisk.conf on Linux.
    explicit CTamar2App(const QString& executableDir);
    ~CTamar2App() override;

    // No argument: a new program; a file: opens it. False, after the reason was shown,
    // when the file cannot be read.
    bool Start(const QStringList& arguments);

    bool NewFile();
    // Asks for a file, then opens it.
    bool Open();
    // Opens the file, asking first to save a modified program. A refused file leaves the
    // open program as it was.
    bool OpenFile(const QString& path);
    // Both show the program information dialog first while the author is empty.
    bool Save();
    bool SaveAs();
    // True when the program may be replaced: saved, or the learner let it go.
    bool SaveModified();
    // Opens the first dropped file when it is one of our programs.
    void DropFiles(const QStringList& paths);
    void ShowAbout();
    void OpenHelp();
    // The program information dialog; on OK the document takes its texts. False on Cancel.
    bool EditProgramInfo();
    // The small variables window: shown with the routine's variables, refilled on every
    // relayout of the chart.
    void ShowVariables();
    // "変数(&H)": the variable list of the routine shown, in edit mode; the chart is laid
    // out again afterwards, and the program marked modified when a variable changed.
    void EditVariables();
    // F5: writes the program as C and runs it in a terminal window; the runner's status.
    std::optional<int> Run();
    // F7: the language dialog, then the generator's output-file dialog and the file. True
    // when a file was written.
    bool WriteSourceFile();
    // Undo and redo of every change to the document.
    EditHistory& History() { return *history_; }
    // Keeps unsaved work in recovery files in folder, written every intervalMs while the
    // program has unsaved changes and before every run.
    void EnableRecovery(const QString& folder, int intervalMs);
    // Writes or removes this run's recovery file as the document's modified flag says;
    // false when the work could not be kept (or recovery is off, or a target is picked).
    bool KeepRecovery();
    // Offers the unsaved work of runs that ended without saving, newest first, until the
    // learner restores one; refused ones are deleted, unreadable ones put aside and
    // reported. True when a program was restored.
    bool OfferRecovery();
    RecoveryStore* Recovery() { return recovery_.get(); }
    QtHost& Host() { return *host_; }
    CVariableWindow& VariableWindow() { return *variables_; }
    // Stepping through the program in the window.
    StepController& Stepper() { return *stepper_; }

    CTamar2Doc& Document() { return document_; }
    CMainFrame& Frame() { return *frame_; }
    QSettings& Settings() { return *settings_; }
    QString SettingsPath() const;
    QString HelpPath() const;

    // What the shell asks the learner; tests replace them.
    std::function<QString(const QString& proposed)> askSavePath;
    std::function<QString()> askOpenPath;
    std::function<SaveAnswer(const QString& title)> askSaveChanges;
    std::function<void(const QString& text)> showError;
    std::function<int(CProgramInfoDialog& dialog)> runProgramInfo;
    std::function<int(CLanguageDialog& dialog)> runLanguageDialog;
    // How the variable and instruction dialogs run and ask; tests answer them.
    DialogSeam* dialogSeam;

private:
    void ConnectCommands();
    void ProgramReplaced();
    void RecordEdit(const QString& what);
    bool SaveTo(const QString& path);
    bool SaveAsWithoutInfo();

    QString executableDir_;
    std::unique_ptr<QSettings> settings_;
    CTamar2Doc document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<QtEditDialogs> editDialogs_;
    CVariableWindow* variables_;  // owned by the main window
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<RecoveryStore> recovery_;
    QTimer recoveryTimer_;
    std::unique_ptr<StepController> stepper_;  // last: its run ends before the rest goes
};
