#pragma once

#include "model/Host.h"

class QWidget;

// The host interface on Qt: message boxes owned by the main window, the desktop's editor.
class QtHost : public Host {
public:
    explicit QtHost(QWidget* owner) : owner_(owner) {}
    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    bool AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) override;
    std::optional<OutputFileChoice> ChooseOutputFile(const OutputFileChoice& proposal) override;
    std::filesystem::path ExecutableDirectory() override;
    std::tm CurrentTime() override;
    std::optional<int> RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDirectory) override;
    void OpenInEditor(const std::filesystem::path& file) override;

private:
    QWidget* owner_;
};
