#pragma once

#include <QString>
#include <functional>

#include "model/Host.h"

class QUrl;
class QWidget;

// The host interface on Qt: message boxes owned by the main window, the output-file
// dialog, programs run in a terminal window, the desktop's editor.
class QtHost : public Host {
public:
    // The terminal program that runs the learner's program (tests name a fake one).
    static constexpr const char* kTerminalVariable = "TAMARISK_TERMINAL";

    QtHost(QWidget* owner, std::filesystem::path executableDirectory)
        : owner_(owner), executableDirectory_(std::move(executableDirectory)) {}
    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    bool AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) override;
    std::optional<OutputFileChoice> ChooseOutputFile(const OutputFileChoice& proposal) override;
    std::filesystem::path ExecutableDirectory() override;
    // The user's home folder.
    std::filesystem::path DefaultOutputDirectory() override;
    std::tm CurrentTime() override;
    std::optional<int> RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDirectory) override;
    void OpenInEditor(const std::filesystem::path& file) override;

    // The terminal emulator to open: $TAMARISK_TERMINAL, the desktop's default, or xterm.
    static QString TerminalProgram();

    // Opens a file with the desktop's program for its type; false when none could be
    // started (no desktop, or no program for the type).
    bool OpenWithDesktop(const QString& file);

    // Replace the output-file dialog and the message boxes (tests).
    std::function<std::optional<OutputFileChoice>(const OutputFileChoice&)> chooseOutputFile;
    std::function<void(std::string_view text)> showMessage;
    std::function<void(const std::filesystem::path& file)> openInEditor;
    // Replace the desktop's opening of a URL (tests); QDesktopServices::openUrl otherwise.
    std::function<bool(const QUrl& url)> openUrl;

private:
    QWidget* owner_;
    std::filesystem::path executableDirectory_;
    TextForm lastForm_ = TextForm::Utf8Lf;  // the form chosen last time, offered again
};
