#pragma once
// The host of the command line: messages go to the error stream, nothing ever waits for an
// answer (questions are answered no, no dialog is shown, no editor is opened), processes
// are started with argument vectors and share the terminal. SOURCE_DATE_EPOCH, when set,
// is the time written into banners (in UTC).

#include <iosfwd>

#include "model/Host.h"

class CliHost : public Host {
public:
    explicit CliHost(std::ostream& err) : err_(err) {}

    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    bool AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) override;
    // The commands name their files on the command line: no dialog, as if cancelled.
    std::optional<OutputFileChoice> ChooseOutputFile(const OutputFileChoice& proposal) override;
    std::filesystem::path ExecutableDirectory() override;
    // The current directory, where the commands write by default.
    std::filesystem::path DefaultOutputDirectory() override;
    std::tm CurrentTime() override;
    // While the program runs, an interrupt from the terminal goes to it alone, so that
    // the command can still clean up after it.
    std::optional<int> RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDirectory) override;
    // A batch tool opens no editor.
    void OpenInEditor(const std::filesystem::path& file) override;

private:
    std::ostream& err_;
};
