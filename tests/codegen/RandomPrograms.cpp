#include "codegen/RandomPrograms.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/OutputValues.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

using namespace chain;

constexpr int kArraySize = 5;
constexpr int kMaxDepth = 3;

class ProgramBuilder {
public:
    ProgramBuilder(unsigned seed, const RandomProgramOptions& options, CTamar2Doc& document)
        : random_(seed), options_(options), main_(*document.FindRoutine("main")) {
        for (const char* name : {"a", "b", "c", "d"}) {
            ints_.push_back(AddVariable(main_, name, TYPE_INT));
        }
        ints_.push_back(AddVariable(main_, J("合計"), TYPE_INT));
        for (const char* name : {"r", "s"}) {
            reals_.push_back(AddVariable(main_, name, TYPE_REAL));
        }
        array_ = AddArray(main_, "t", TYPE_INT, kArraySize);
        for (int level = 0; level < kMaxDepth + 1; ++level) {
            counters_.push_back(AddVariable(main_, "i" + std::to_string(level), TYPE_INT));
            guards_.push_back(AddVariable(main_, "g" + std::to_string(level), TYPE_INT));
        }
    }

    void Build() {
        Writer top(main_);
        SetStartValues(top);
        const int statements = Between(8, 16);
        for (int i = 0; i < statements; ++i) {
            Statement(top, 0);
            if (!pendingGotos_.empty() && Chance(40)) {
                LandGotos(top);
            }
        }
        LandGotos(top);
        top.Display(StateText()).Display("end");
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    // An index always inside the array: a constant, or a counted loop's counter (its loops
    // never pass more than the array holds).
    std::string Index() {
        if (!activeCounters_.empty() && Chance(60)) {
            return V(Pick(activeCounters_));
        }
        return std::to_string(Between(0, kArraySize - 1));
    }

    std::string IntOperand() {
        switch (Between(0, 3)) {
        case 0:
            return std::to_string(Between(0, 9));
        case 1:
            return E(array_, Index());
        default:
            return V(Pick(ints_));
        }
    }

    std::string IntExpression() {
        const std::string left = IntOperand();
        switch (Between(0, 6)) {
        case 0:
            return left;
        case 1:
            return left + "+" + IntOperand();
        case 2:
            return left + "-" + IntOperand();
        case 3:
            return left + "*" + std::to_string(Between(2, 3));
        case 4:
            return "(" + left + "-" + IntOperand() + ")/" + std::to_string(Between(2, 4));
        case 5:
            if (options_.functions) {
                return F("mod") + "(" + left + "," + std::to_string(Between(2, 5)) + ")";
            }
            return left + "/" + std::to_string(Between(1, 3));
        default:
            return left + "+" + IntOperand() + "-" + std::to_string(Between(1, 5));
        }
    }

    std::string RealExpression() {
        static const std::vector<std::string> constants = {"0.5", "1.5", "2.25", "0.75", "3"};
        const std::string left = Chance(50) ? V(Pick(reals_)) : V(Pick(ints_));
        switch (Between(0, 5)) {
        case 0:
            return left + "*" + Pick(constants);
        case 1:
            return left + "+" + Pick(constants);
        case 2:
            return left + "/" + Pick(std::vector<std::string>{"2.0", "4.0", "0.5"});
        case 3:
            if (options_.functions) {
                return F(Pick(std::vector<std::string>{"sqrt", "abs", "floor"})) + "(" + left + "*" + left + "+1.0)";
            }
            return left + "-" + Pick(constants);
        case 4:
            return V(Pick(reals_)) + "-" + left;
        default:
            return Pick(constants);
        }
    }

    // A relation whose truth every language decides alike: reals are only ordered, never
    // compared for equality.
    std::string Relation() {
        if (Chance(25)) {
            return R(V(Pick(reals_)), Pick(std::vector<chain::Relation>{LT, GT, LE, GE}), std::to_string(Between(-2, 6)));
        }
        const std::string left = Chance(20) ? E(array_, Index()) : V(Pick(ints_));
        const std::string right = Chance(30) ? V(Pick(ints_)) : std::to_string(Between(-3, 9));
        return R(left, static_cast<chain::Relation>(Between(0, 5)), right);
    }

    std::vector<std::string> Conditions(int most) {
        std::vector<std::string> conditions;
        const int count = Between(1, most);
        for (int i = 0; i < count; ++i) {
            conditions.push_back(Relation());
        }
        return conditions;
    }

    void SetStartValues(Writer& top) {
        for (const std::string& id : ints_) {
            top.Assign(V(id) + "=" + std::to_string(Between(-5, 12)));
        }
        for (const std::string& id : reals_) {
            top.Assign(V(id) + "=" + std::to_string(Between(-3, 9)) + ".25");
        }
        for (int i = 0; i < kArraySize; ++i) {
            top.Assign(E(array_, std::to_string(i)) + "=" + std::to_string(Between(-2, 7)));
        }
    }

    // Every variable and element, so that a difference anywhere shows at the end.
    std::string StateText() {
        std::string text = "state";
        for (const std::string& id : ints_) {
            text += " " + V(id);
        }
        for (const std::string& id : reals_) {
            text += " " + V(id, "f3");
        }
        for (int i = 0; i < kArraySize; ++i) {
            text += " " + E(array_, std::to_string(i));
        }
        return text;
    }

    std::string DisplayText() {
        std::string text = Pick(std::vector<std::string>{"v", "x=", J("値は"), "[", "("});
        const int items = Between(1, 3);
        for (int i = 0; i < items; ++i) {
            switch (Between(0, 3)) {
            case 0:
                text += V(Pick(reals_), Pick(std::vector<std::string>{"", "f2", "f1", "e2"}));
                break;
            case 1:
                text += E(array_, Index());
                break;
            default:
                text += V(Pick(ints_));
            }
            text += Pick(std::vector<std::string>{" ", ",", " y=", J("と")});
        }
        return text;
    }

    void Statement(Writer& w, int depth) {
        const int roll = Between(0, depth >= kMaxDepth ? 6 : 11);
        switch (roll) {
        case 0:
        case 1:
            w.Assign(V(Pick(ints_)) + "=" + IntExpression());
            break;
        case 2:
            w.Assign(V(Pick(reals_)) + "=" + RealExpression());
            break;
        case 3:
            w.Assign(E(array_, Index()) + "=" + IntExpression());
            break;
        case 4:
        case 5:
            w.Display(DisplayText());
            break;
        case 6:
            Input(w);
            break;
        case 7:
        case 8:
            Branch(w, depth);
            break;
        case 9:
            CountedLoop(w, depth);
            break;
        case 10:
            ConditionLoop(w, depth, ORDER_WHILE);
            break;
        default:
            ConditionLoop(w, depth, ORDER_REPEAT);
        }
    }

    void Input(Writer& w) {
        switch (Between(0, 2)) {
        case 0:
            w.Input(V(Pick(reals_)), J("実数を入力"));
            break;
        case 1:
            w.Input(E(array_, Index()), J("配列に入力"));
            break;
        default:
            w.Input(V(Pick(ints_)), J("整数を入力"));
        }
    }

    void Block(Writer& w, int depth, int most) {
        const int statements = Between(0, most);
        for (int i = 0; i < statements; ++i) {
            Statement(w, depth);
        }
        if (loopDepth_ > 0 && Chance(25)) {
            const int type = Chance(50) ? JUMP_BREAK : JUMP_CONTINUE;
            w.If({Relation()}, 1, [type](Writer& yes, Writer&) { yes.Jump(type); });
        }
        if (options_.gotos && Chance(4)) {
            w.If({Relation()}, 1, [this](Writer& yes, Writer&) {
                yes.Jump(JUMP_GOTO);
                pendingGotos_.push_back(static_cast<COrderJump*>(yes.Last()));
            });
        }
        if (Chance(2)) {
            w.If({Relation()}, 1, [](Writer& yes, Writer&) { yes.Display("stop").End(); });
        }
    }

    void Branch(Writer& w, int depth) {
        w.If(Conditions(3), Between(0, 1), [&](Writer& yes, Writer& no) {
            Block(yes, depth + 1, 3);
            Block(no, depth + 1, 2);
        });
    }

    void CountedLoop(Writer& w, int depth) {
        const std::string counter = counters_[static_cast<std::size_t>(depth)];
        w.For(std::to_string(Between(0, kArraySize)), counter, [&](Writer& body) {
            activeCounters_.push_back(counter);
            ++loopDepth_;
            Block(body, depth + 1, 3);
            --loopDepth_;
            activeCounters_.pop_back();
        });
    }

    // The guard is raised first in the body, so that no next pass can skip it; the loop
    // ends after a few passes whatever its other relations say.
    void ConditionLoop(Writer& w, int depth, int kind) {
        const std::string guard = guards_[static_cast<std::size_t>(depth)];
        const std::string passes = std::to_string(Between(1, 4));
        w.Assign(V(guard) + "=0");
        std::vector<std::string> conditions;
        int andMode = 1;
        if (kind == ORDER_WHILE) {
            conditions = {R(V(guard), LT, passes)};  // AND: any other relation only ends it sooner
        } else {
            conditions = {R(V(guard), GE, passes)};  // OR: any other relation only ends it sooner
            andMode = 0;
        }
        if (Chance(50)) {
            conditions.push_back(Relation());
        }
        w.Loop(kind, conditions, andMode, [&](Writer& body) {
            body.Assign(V(guard) + "=" + V(guard) + "+1");
            ++loopDepth_;
            Block(body, depth + 1, 3);
            --loopDepth_;
        });
    }

    // Every goto written so far goes to a display placed here, after them all.
    void LandGotos(Writer& top) {
        if (pendingGotos_.empty()) {
            return;
        }
        top.Display("label " + std::to_string(++labels_) + " " + StateText());
        for (COrderJump* jump : pendingGotos_) {
            jump->target = top.Last();
        }
        pendingGotos_.clear();
    }

    std::mt19937 random_;
    RandomProgramOptions options_;
    CRoutine& main_;
    std::vector<std::string> ints_;
    std::vector<std::string> reals_;
    std::string array_;
    std::vector<std::string> counters_;
    std::vector<std::string> guards_;
    std::vector<std::string> activeCounters_;
    std::vector<COrderJump*> pendingGotos_;
    int loopDepth_ = 0;
    int labels_ = 0;
};

// Integer input only: every target reads it alike, integer or real.
std::string InputFor(unsigned seed) {
    std::mt19937 random(seed ^ 0x5eedu);
    std::string input;
    for (int i = 0; i < 80; ++i) {
        input += std::to_string(std::uniform_int_distribution<int>(-5, 30)(random)) + "\n";
    }
    return input;
}

}  // namespace

SampleProgram RandomSample(unsigned seed, const RandomProgramOptions& options) {
    const std::string name = "random" + std::to_string(seed) + (options.gotos ? "" : "_nogoto") +
                             (options.functions ? "" : "_nofunction");
    auto build = [seed, options, name](CTamar2Doc& document) {
        document.OnNewDocument();
        document.SetTitle(name + ".pg1");
        ProgramBuilder(seed, options, document).Build();
    };
    return {name, build, InputFor(seed), ""};
}

std::vector<SampleProgram> RandomSamples(unsigned firstSeed, int count, const RandomProgramOptions& options) {
    std::vector<SampleProgram> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back(RandomSample(firstSeed + static_cast<unsigned>(i), options));
    }
    return samples;
}

int RandomProgramCount() {
    const char* count = std::getenv("TAMARISK_RANDOM_PROGRAMS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 25;
}

TextForm RandomProgramForm() {
    const char* form = std::getenv("TAMARISK_RANDOM_FORM");
    return form != nullptr && std::string_view(form) == "sjis" ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf;
}

std::optional<std::string> CReferenceOutput(const SampleProgram& sample) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<std::string>> outputs;
    const std::lock_guard lock(mutex);
    if (const auto known = outputs.find(sample.name); known != outputs.end()) {
        return known->second;
    }
    std::optional<std::string>& output = outputs[sample.name];
    const std::filesystem::path gcc = ChildProcess::FindInPath("gcc");
    if (gcc.empty()) {
        return output;
    }
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::Utf8Lf);
    TempDirectory directory;
    const std::filesystem::path source = directory / "program.c";
    std::ofstream(source, std::ios::binary) << *generator.WriteSource();
    const std::string program = (directory / "program").string();
    if (ChildProcess::Run({gcc.string(), "-x", "c", "-o", program, source.string(), "-lm"}).status == 0) {
        const ChildProcess::Result run = ChildProcess::Run({program}, sample.input);
        output = run.out;
    }
    return output;
}

bool PrintsHugeValues(const std::string& output) {
    for (const OutputToken& token : OutputTokens(output)) {
        if (token.isNumber && std::fabs(token.value) >= 1e7) {
            return true;
        }
    }
    return false;
}
