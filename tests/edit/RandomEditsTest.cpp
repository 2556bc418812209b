// Random edit sequences on random programs: inserts of every instruction, changes, deletes,
// copies, cuts and pastes on random nodes, the dialogs answered at random (cancelled now and
// then, sometimes making a variable), goto targets picked or given up as the chart view
// does. After every step the routine's links hold, and the program saves, reads back and
// saves again to the same bytes; now and then the editing goes on in the read-back copy.
// For a sample of the sequences the C generator's program must then compile with gcc.
//
// TAMARISK_RANDOM_EDITS sets the number of sequences (default 300).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/RandomPrograms.h"
#include "edit/ChainChecks.h"
#include "edit/ChartEditor.h"
#include "edit/NodeClipboard.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/SamplePrograms.h"
#include "support/TempDirectory.h"

namespace {

using chain::J;
using chain::V;

constexpr int kStepsPerSequence = 30;
constexpr int kCompileEvery = 4;  // one sequence in four is compiled

int SequenceCount() {
    const char* count = std::getenv("TAMARISK_RANDOM_EDITS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 300;
}

// Dialog answers that make valid C: integer variables, small constants, relations of an
// integer variable with a constant. About one dialog in eight is cancelled; a picker now
// and then makes a new integer variable.
class RandomDialogs : public EditDialogs {
public:
    RandomDialogs(std::mt19937& random, CRoutine*& routine) : random_(random), routine_(routine) {}

    std::optional<std::string> AskLine(std::string_view, const std::string&) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        return Pick<std::string>({"note", J("ソース表示【ー】"), "a < b", J("ボール・ポイント")});
    }
    std::optional<std::string> AskAssignment(const std::string&) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        return V(Integer()) + "=" + V(Integer()) + "+" + std::to_string(Between(0, 9));
    }
    std::optional<std::string> AskDisplay(const std::string&) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        return Pick<std::string>({"v=", J("値は"), "x "}) + V(Integer());
    }
    std::optional<InputAnswer> AskInput(const InputAnswer*) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        return InputAnswer{V(Integer()), J("数を入力")};
    }
    std::optional<ConditionAnswer> AskConditions(std::string_view, const ConditionAnswer*) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        ConditionAnswer answer;
        const int count = Between(1, 4);
        for (int i = 0; i < count; ++i) {
            answer.conditions.push_back(V(Integer()) + std::to_string(Between(0, 5)) + std::to_string(Between(-3, 9)));
        }
        answer.andMode = Between(0, 1);
        return answer;
    }
    std::optional<RepeatAnswer> AskRepeatCount(const RepeatAnswer* preset) override {
        if (Cancelled()) {
            return std::nullopt;
        }
        RepeatAnswer answer;
        answer.count = Between(0, 1) == 0 ? std::to_string(Between(0, 4)) : V(Integer());
        if (Between(0, 2) == 0) {
            answer.counter = Integer();
        }
        if (preset != nullptr && Between(0, 9) == 0) {
            answer.counter = "9999";  // no such variable: refused with a message
        }
        return answer;
    }
    bool TakeVariablesChanged() override {
        const bool changed = variablesChanged_;
        variablesChanged_ = false;
        return changed;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T>
    T Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }
    bool Cancelled() { return Between(0, 7) == 0; }

    // The identifier of an integer variable of the routine; sometimes a new one.
    std::string Integer() {
        std::vector<std::string> integers;
        for (const auto& variable : routine_->locals) {
            if (variable->type == TYPE_INT) {
                integers.push_back(variable->id);
            }
        }
        if (integers.empty() || Between(0, 19) == 0) {
            const std::string name = "w" + std::to_string(routine_->variableIdCounter + 1);
            if (routine_->AddVariable(name, TYPE_INT, "")) {
                variablesChanged_ = true;
                return routine_->FindVariableByName(name)->id;
            }
        }
        return Pick(integers);
    }

    std::mt19937& random_;
    CRoutine*& routine_;
    bool variablesChanged_ = false;
};

// True when every leave-the-loop and next-pass jump stands inside some loop: outside every
// loop C has no meaning for it, and no edit may leave one there.
bool JumpsOutOfLoopsAreInsideLoops(const COrder* node, int depth) {
    for (; node != nullptr && node->kind != ORDER_JOIN; node = node->next) {
        if (IsLoopHeadKind(node->kind)) {
            ++depth;
        } else if (node->kind == ORDER_LOOP_END) {
            --depth;
        } else if (node->kind == ORDER_JUMP && static_cast<const COrderJump*>(node)->jumpType != JUMP_GOTO && depth <= 0) {
            return false;
        } else if (node->kind == ORDER_IF) {
            const auto& branch = static_cast<const COrderIf&>(*node);
            if (!JumpsOutOfLoopsAreInsideLoops(branch.next->next, depth) ||
                !JumpsOutOfLoopsAreInsideLoops(branch.noBranch->next, depth)) {
                return false;
            }
            node = ChainEditor::YesJoin(branch);
        }
    }
    return true;
}

class EditSequence {
public:
    explicit EditSequence(unsigned seed) : random_(seed), dialogs_(random_, routine_) {
        switch (seed % 3) {
        case 0:
            RandomSample(seed, RandomProgramOptions{}).build(*document_);
            break;
        case 1:
            BuildDeeplyNested(*document_, Between(1, 6));
            break;
        default:
            chain::NewMain(*document_, "edits");
        }
        routine_ = document_->FindRoutine("main");
    }

    // One random edit; the text says what it was, for the failure report.
    std::string Step() {
        ChartEditor editor(*routine_, dialogs_, &host_);
        COrder* node = RandomNode();
        const int roll = Between(0, 99);
        if (roll < 35) {
            COrder* gap = RandomNode([](const COrder* n) { return ChartEditor::CanInsertAfter(n); });
            const int code = Pick<int>({INSERT_COMMENT, INSERT_END, INSERT_ASSIGN, INSERT_DISPLAY, INSERT_INPUT, INSERT_IF,
                                        INSERT_FOR, INSERT_WHILE, INSERT_REPEAT, INSERT_GOTO, INSERT_CONTINUE, INSERT_BREAK});
            Picked(editor, editor.InsertAfter(gap, code));
            return "insert " + std::to_string(code) + " after " + Name(gap);
        }
        const std::string name = Name(node);
        if (roll < 50) {
            Picked(editor, editor.EditNode(node));
            return "change " + name;
        }
        if (roll < 70) {
            editor.DeleteNode(node);
            return "delete " + name;
        }
        if (roll < 80) {
            clipboard_.Copy(*node);
            return "copy " + name;
        }
        if (roll < 85) {
            clipboard_.Cut(editor, node);
            return "cut " + name;
        }
        Picked(editor, clipboard_.Paste(*routine_, node, &host_));
        return "paste after " + name;
    }

    // Goes on editing the program as read back from its own bytes.
    void ContinueInReadBack() {
        auto copy = std::make_unique<CTamar2Doc>();
        ProgramReader::Read(ProgramWriter::Write(*document_), *copy);
        copy->SetTitle(document_->GetTitle());
        document_ = std::move(copy);
        routine_ = document_->FindRoutine("main");
    }

    bool Chance(int percent) { return Between(1, 100) <= percent; }
    CTamar2Doc& Document() { return *document_; }
    CRoutine& Routine() { return *routine_; }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T>
    T Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    template <class Filter>
    std::vector<COrder*> Nodes(Filter&& keep) {
        std::vector<COrder*> nodes;
        ForEachInFileOrder(routine_->head, [&](COrder* node) {
            if (keep(node)) {
                nodes.push_back(node);
            }
        });
        return nodes;
    }
    template <class Filter>
    COrder* RandomNode(Filter&& keep) {
        const std::vector<COrder*> nodes = Nodes(keep);
        return nodes.empty() ? nullptr : Pick(nodes);
    }
    COrder* RandomNode() {
        return RandomNode([](const COrder*) { return true; });
    }

    static std::string Name(const COrder* node) {
        return node == nullptr ? "nothing" : "kind " + std::to_string(node->kind) + " \"" + node->text + "\"";
    }

    // What the chart view does when a goto's target is to be picked: a click on a figure
    // that may be a target, or giving up (a new jump is then deleted).
    void Picked(ChartEditor& editor, const EditOutcome& outcome) {
        COrderJump* jump = outcome.pickTarget;
        if (jump == nullptr) {
            return;
        }
        if (Chance(80)) {
            jump->target = RandomNode([jump](const COrder* n) {
                return n != jump && n->kind != ORDER_JOIN && n->kind != ORDER_CAPTION && n->kind != ORDER_LOOP_END;
            });
        } else if (outcome.newJump) {
            editor.DeleteNode(jump);
        }
    }

    std::mt19937 random_;
    std::unique_ptr<CTamar2Doc> document_ = std::make_unique<CTamar2Doc>();
    CRoutine* routine_ = nullptr;
    RandomDialogs dialogs_;
    RecordingHost host_;
    NodeClipboard clipboard_;
};

// The C generator's program for the document, checked by gcc; the compiler's complaint, or
// nothing when it compiles.
std::optional<std::string> CompileProblem(CTamar2Doc& document, const std::filesystem::path& gcc) {
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::Utf8Lf);
    const std::optional<std::string> source = generator.WriteSource();
    if (!source) {
        return "the generator refused the program";
    }
    TempDirectory directory;
    std::ofstream(directory / "program.c", std::ios::binary) << *source;
    const ChildProcess::Result compile =
        ChildProcess::Run({gcc.string(), "-fsyntax-only", "-x", "c", (directory / "program.c").string()});
    if (compile.status != 0) {
        return compile.err + "\n" + *source;
    }
    return std::nullopt;
}

TEST(RandomEdits, KeepEveryInvariantAndSaveByteForByte) {
    const std::filesystem::path gcc = ChildProcess::FindInPath("gcc");
    const int sequences = SequenceCount();
    int compiled = 0;
    for (int seed = 0; seed < sequences; ++seed) {
        SCOPED_TRACE("sequence " + std::to_string(seed));
        EditSequence sequence(static_cast<unsigned>(seed));
        std::string history;
        for (int step = 0; step < kStepsPerSequence; ++step) {
            history += sequence.Step() + "\n";
            const std::string problems = chaincheck::LinkProblems(sequence.Routine());
            ASSERT_EQ(problems, "") << "after\n" << history;
            ASSERT_TRUE(chaincheck::SavesAndReadsBack(sequence.Document())) << "after\n" << history;
            ASSERT_TRUE(JumpsOutOfLoopsAreInsideLoops(sequence.Routine().head, 0)) << "after\n" << history;
            if (sequence.Chance(10)) {
                sequence.ContinueInReadBack();
                history += "(read back)\n";
            }
        }
        if (gcc.empty() || seed % kCompileEvery != 0) {
            continue;
        }
        const std::optional<std::string> problem = CompileProblem(sequence.Document(), gcc);
        ASSERT_FALSE(problem) << "after\n" << history << *problem;
        ++compiled;
    }
    if (gcc.empty()) {
        std::cout << "gcc is not installed: the edited programs were not compiled\n";
    }
    std::cout << sequences << " sequences of " << kStepsPerSequence << " edits; " << compiled << " compiled\n";
}

}  // namespace
