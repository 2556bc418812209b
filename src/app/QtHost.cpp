/*
 * Implements the host interface over Qt: messages and yes/no questions as modal message boxes over
 * the owner window, the output-file choice through COutputFileDialog, the learner's program run
 * inside a terminal emulator, and written files opened by the desktop. ShowMessage,
 * ChooseOutputFile, OpenInEditor and OpenWithDesktop each call their replacement function member
 * when one is set, and only otherwise open a real window or desktop program. ChooseOutputFile
 * remembers the text form the user accepted and offers it next time in place of the proposal's
 * form.
 */
#include "app/QtHost.h"

#include "ui/dialogs/COutputFileDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <ctime>

namespace {

// Stop becomes Qt's Critical icon; None, and any value not listed, falls through to NoIcon.
QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString FromUtf8(std::string_view text) {
    // The length is passed because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtHost::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    // A replacement gets only the text; the caption and icon are dropped.
    if (showMessage) {
        showMessage(text);
        return;
    }
    QMessageBox box(ToQt(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner_);
    box.exec();
}

bool QtHost::AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(ToQt(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

std::optional<OutputFileChoice> QtHost::ChooseOutputFile(const OutputFileChoice& proposal) {
    OutputFileChoice offered = proposal;
    // The proposal's form is overridden by the last accepted one, UTF-8 with LF before any choice.
    offered.form = lastForm_;
    std::optional<OutputFileChoice> choice;
    if (chooseOutputFile) {
        choice = chooseOutputFile(offered);
    } else {
        COutputFileDialog dialog(offered, owner_);
        if (dialog.exec() == QDialog::Accepted) {
            choice = dialog.Choice();
        }
    }
    // A cancelled choice leaves the remembered form as it was.
    if (choice) {
        lastForm_ = choice->form;
    }
    return choice;
}

std::filesystem::path QtHost::ExecutableDirectory() {
    return executableDirectory_;
}

std::filesystem::path QtHost::DefaultOutputDirectory() {
    // encodeName converts the home path into the file system's local 8-bit encoding before it
    // becomes a std::filesystem path.
    return QFile::encodeName(QDir::homePath()).toStdString();
}

std::tm QtHost::CurrentTime() {
    std::tm time{};
    const std::time_t now = std::time(nullptr);
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&now, &time);
    return time;
}

QString QtHost::TerminalProgram() {
    const QString configured = qEnvironmentVariable(kTerminalVariable);
    if (!configured.isEmpty()) {
        return configured;
    }
    // The candidates are searched on PATH in order; when neither is found the bare name "xterm" is
    // still returned, so the start fails and RunProcess gives no exit code.
    for (const char* candidate : {"x-terminal-emulator", "xterm"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return QStringLiteral("xterm");
}

std::optional<int> QtHost::RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                      const std::filesystem::path& workingDirectory) {
    // The learner's program reads and writes in a terminal window of its own; the window
    // waits (the runner keeps it open until Enter) and so does this one.
    QStringList words{QStringLiteral("-e"), QString::fromStdString(program.string())};
    // Each argument is a word of its own after the program, e.g. program /tmp/a with arguments x
    // and y gives -e /tmp/a x y.
    for (const std::string& argument : arguments) {
        words << QString::fromStdString(argument);
    }
    QProcess terminal;
    terminal.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
    terminal.start(TerminalProgram(), words);
    // -1 waits with no time limit; a terminal that never starts yields nullopt rather than a code.
    if (!terminal.waitForStarted(-1)) {
        return std::nullopt;
    }
    // Blocks the window's thread until the terminal closes.
    terminal.waitForFinished(-1);
    // The code is the terminal's own exit code; a terminal that crashed counts as 1.
    return terminal.exitStatus() == QProcess::NormalExit ? terminal.exitCode() : 1;
}

void QtHost::OpenInEditor(const std::filesystem::path& file) {
    if (openInEditor) {
        openInEditor(file);
        return;
    }
    const QString path = QString::fromStdString(file.string());
    // When no program opens the file, the user is shown its path with native separators and asked
    // to use a text editor.
    if (!OpenWithDesktop(path)) {
        ShowMessage("書き出したファイルを開くプログラムが見つかりませんでした。\n" +
                        QDir::toNativeSeparators(path).toStdString() + "\nテキストエディターで開いてください。",
                    "t a m a r i s k", MessageIcon::Warning);
    }
}

bool QtHost::OpenWithDesktop(const QString& file) {
    const QUrl url = QUrl::fromLocalFile(file);
    return openUrl ? openUrl(url) : QDesktopServices::openUrl(url);
}
