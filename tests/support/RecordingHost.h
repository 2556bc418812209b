#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/Host.h"

// A host that records every call instead of reaching the learner or the system. Answers
// come from the fields below: questions get `answer`, the output-file dialog gives the
// queued choices in turn (nothing, as if cancelled, once they are used up), processes
// "end" with `processStatus`.
class RecordingHost : public Host {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    struct Process {
        std::filesystem::path program;
        std::vector<std::string> arguments;
        std::filesystem::path workingDirectory;
    };

    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
        messages.push_back({std::string(text), std::string(caption), icon});
    }

    bool AskYesNo(std::string_view text, std::string_view caption, MessageIcon icon) override {
        questions.push_back({std::string(text), std::string(caption), icon});
        return answer;
    }

    std::optional<OutputFileChoice> ChooseOutputFile(const OutputFileChoice& proposal) override {
        proposals.push_back(proposal);
        if (choices.empty()) {
            return std::nullopt;
        }
        OutputFileChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::filesystem::path ExecutableDirectory() override { return executableDirectory; }

    std::filesystem::path DefaultOutputDirectory() override { return defaultOutputDirectory; }

    std::tm CurrentTime() override { return time; }

    std::optional<int> RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingDirectory) override {
        processes.push_back({program, arguments, workingDirectory});
        if (onRun) {
            onRun(processes.back());
        }
        return processStatus;
    }

    void OpenInEditor(const std::filesystem::path& file) override { editedFiles.push_back(file); }

    // Answers.
    bool answer = false;
    std::deque<OutputFileChoice> choices;
    std::filesystem::path executableDirectory = "/nonexistent-tamarisk";
    std::filesystem::path defaultOutputDirectory = "/nonexistent-tamarisk-home";
    std::tm time = [] {
        std::tm t{};
        t.tm_year = 124;  // 2024-01-02 03:04
        t.tm_mon = 0;
        t.tm_mday = 2;
        t.tm_hour = 3;
        t.tm_min = 4;
        return t;
    }();
    std::optional<int> processStatus = 0;
    std::function<void(const Process&)> onRun;  // called while the "process" runs

    // Records.
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<OutputFileChoice> proposals;
    std::vector<Process> processes;
    std::vector<std::filesystem::path> editedFiles;
};
