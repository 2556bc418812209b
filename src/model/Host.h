#pragma once
// What core code asks of the platform: the GUI implements it with Qt, the command line
// prints to stderr and never blocks, tests record the calls. Texts are UTF-8.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class MessageIcon { None, Information, Warning, Stop, Question };

// The two forms a generated source file is written in.
enum class TextForm {
    ShiftJisCrLf,  // the classic form: CP932 bytes, CR LF line ends
    Utf8Lf,        // the platform's form on Linux: UTF-8, LF line ends
};

// What the output-file dialog shows and gives back.
struct OutputFileChoice {
    std::string directory;
    std::string fileName;
    TextForm form = TextForm::Utf8Lf;
};

class Host {
public:
    virtual ~Host() = default;
    // A message box the learner dismisses.
    virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    // A question with the answers yes and no; true for yes.
    virtual bool AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    // The output-file dialog filled with the proposal; nothing when the learner cancels.
    virtual std::optional<OutputFileChoice> ChooseOutputFile(const OutputFileChoice& proposal) = 0;
    // The directory the running executable lies in.
    virtual std::filesystem::path ExecutableDirectory() = 0;
    // Where the output-file dialog starts for a program that has no file yet: a folder of
    // the user's own, never the executable's (an installed one cannot be written to).
    virtual std::filesystem::path DefaultOutputDirectory() = 0;
    // The time to write into banners of generated sources.
    virtual std::tm CurrentTime() = 0;
    // Starts program with the arguments (an argument vector, never a shell command line)
    // in workingDirectory, sharing the console, and waits for it to end. Its exit status,
    // or nothing when it could not be started.
    virtual std::optional<int> RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                          const std::filesystem::path& workingDirectory) = 0;
    // Opens the file in the text editor without waiting for it.
    virtual void OpenInEditor(const std::filesystem::path& file) = 0;
};
