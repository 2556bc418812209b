#include "app/QtHost.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <ctime>

namespace {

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
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtHost::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(ToQt(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner_);
    box.exec();
}

bool QtHost::AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(ToQt(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
}

std::optional<OutputFileChoice> QtHost::ChooseOutputFile(const OutputFileChoice& proposal) {
    const QString proposed = QDir(QString::fromStdString(proposal.directory)).filePath(QString::fromStdString(proposal.fileName));
    const QString path = QFileDialog::getSaveFileName(owner_, QStringLiteral("出力ファイル"), proposed);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(path);
    return OutputFileChoice{file.absolutePath().toStdString(), file.fileName().toStdString(), proposal.form};
}

std::filesystem::path QtHost::ExecutableDirectory() {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::tm QtHost::CurrentTime() {
    std::tm time{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &time);
    return time;
}

std::optional<int> QtHost::RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                      const std::filesystem::path& workingDirectory) {
    QStringList words;
    for (const std::string& argument : arguments) {
        words << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
    process.start(QString::fromStdString(program.string()), words);
    if (!process.waitForStarted(-1)) {
        return std::nullopt;
    }
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 1;
}

void QtHost::OpenInEditor(const std::filesystem::path& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}
