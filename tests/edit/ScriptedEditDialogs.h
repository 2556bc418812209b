#pragma once
// Dialogs answered from a script: each dialog takes the next answer queued for it, and a
// dialog whose queue is empty is cancelled. Every question is recorded with its heading and
// preset, so that tests see which dialog the operation opened and with what.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "edit/EditDialogs.h"

class ScriptedEditDialogs : public EditDialogs {
public:
    struct Call {
        std::string dialog;   // "line", "assignment", "display", "input", "conditions", "count"
        std::string heading;  // the prompt or caption, CP932
        std::string preset;   // the preset's texts joined by "/"; empty for none
    };

    std::optional<std::string> AskLine(std::string_view prompt, const std::string& text) override {
        calls.push_back({"line", std::string(prompt), text});
        return Next(lines);
    }
    std::optional<std::string> AskAssignment(const std::string& text) override {
        calls.push_back({"assignment", {}, text});
        return Next(assignments);
    }
    std::optional<std::string> AskDisplay(const std::string& text) override {
        calls.push_back({"display", {}, text});
        return Next(displays);
    }
    std::optional<InputAnswer> AskInput(const InputAnswer* preset) override {
        calls.push_back({"input", {}, preset != nullptr ? preset->variable + "/" + preset->prompt : ""});
        return Next(inputs);
    }
    std::optional<ConditionAnswer> AskConditions(std::string_view caption, const ConditionAnswer* preset) override {
        std::string texts;
        if (preset != nullptr) {
            for (const std::string& condition : preset->conditions) {
                texts += condition + "/";
            }
            texts += preset->andMode == 1 ? "and" : "or";
        }
        calls.push_back({"conditions", std::string(caption), texts});
        return Next(conditions);
    }
    std::optional<RepeatAnswer> AskRepeatCount(const RepeatAnswer* preset) override {
        calls.push_back({"count", {}, preset != nullptr ? preset->count + "/" + preset->counter : ""});
        return Next(counts);
    }
    bool TakeVariablesChanged() override {
        const bool changed = variablesChanged;
        variablesChanged = false;
        return changed;
    }

    std::deque<std::optional<std::string>> lines;
    std::deque<std::optional<std::string>> assignments;
    std::deque<std::optional<std::string>> displays;
    std::deque<std::optional<InputAnswer>> inputs;
    std::deque<std::optional<ConditionAnswer>> conditions;
    std::deque<std::optional<RepeatAnswer>> counts;
    bool variablesChanged = false;  // as if a picker had made a variable; reported once

    std::vector<Call> calls;

private:
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<T> answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};
