#include "codegen/RandomPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string_view>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/OutputValues.h"
#include "codegen/Toolchains.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;
using Strings = std::vector<std::string>;

constexpr int kArraySize = 5;
constexpr int kMaxDepth = 3;

// One stream of random choices. A program draws its structure from one stream and the
// details of each construct from a stream of that construct's own, so that leaving a
// construct out changes nothing but the places where it stood.
class Dice {
public:
    enum Stream : unsigned { Structure, Names, JapaneseNames, Quotients, Japanese, Displays, Comments, Counts, Input };

    Dice(unsigned seed, Stream stream) {
        std::seed_seq sequence{seed, static_cast<unsigned>(stream)};
        engine_.seed(sequence);
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }
    // The same position of one of two lists of one length: the list a flag chooses, drawn alike.
    const std::string& PickOf(bool first, const Strings& ifFirst, const Strings& otherwise) {
        const std::string& chosen = Pick(ifFirst);
        return first ? chosen : otherwise[static_cast<std::size_t>(&chosen - ifFirst.data())];
    }
    void Shuffle(Strings& items) { std::shuffle(items.begin(), items.end(), engine_); }

private:
    std::mt19937 engine_;
};

// ---------------------------------------------------------------------------------------
// Names and texts

// The variables in the order they are made: four integers, two reals, the array, four loop
// counters, four loop guards, two divisors (never zero) and a small real (0.25 to 2.5).
const Strings kPlainNames = {"a", "b", "c", "d", "r", "s", "t", "i0", "i1", "i2", "i3", "g0", "g1", "g2", "g3", "n", "m", "q"};
// The slots that take a Japanese name: an integer, a real, the array, a counter, a guard, a divisor.
const std::vector<std::size_t> kJapaneseSlots = {1, 5, 6, 8, 12, 16};

// Words C keeps for itself and names the C program declares or calls.
const Strings kCWords = {"do", "int", "case", "goto", "if", "for", "while", "else", "return", "char", "double", "float",
                         "long", "short", "void", "static", "switch", "default", "break", "continue", "sizeof", "struct",
                         "auto", "register", "const", "unsigned", "signed", "enum", "union", "typedef", "extern",
                         "volatile", "printf", "mod", "argc", "argv", "TRUE", "FALSE", "NULL", "EOF", "stdin", "this_buf",
                         "readInteger", "readDouble", "readLine", "sqrt", "floor", "abs", "rand", "time", "exit"};
// Words of the other five languages that C leaves free.
const Strings kOtherWords = {
    "end", "begin", "go", "to", "then", "print", "val", "program", "div", "real", "integer", "move", "add", "display",
    "function", "stop", "data", "read", "write", "class", "new", "string", "String", "var", "type", "array", "of",
    "record", "set", "with", "downto", "repeat", "until", "and", "or", "not", "xor", "nil", "in", "label", "procedure",
    "unit", "uses", "writeln", "readln", "trunc", "round", "result", "halt", "dimension", "common", "format", "call",
    "subroutine", "implicit", "none", "parameter", "logical", "character", "let", "dim", "def", "gosub", "next", "step",
    "input", "rem", "on", "run", "len", "rnd", "sgn", "fix", "cint", "cvi", "mki", "fnx", "accept", "perform",
    "varying", "from", "by", "giving", "value", "pic", "section", "division", "compute", "sum", "count", "length",
    "output", "key", "zero", "space", "is", "than", "equal", "greater", "less", "public", "final", "this", "super",
    "try", "catch", "throw", "import", "package", "null", "true", "false", "boolean", "byte", "System", "Math", "main",
    "Integer", "Double"};
// Names apart from each other, or from a plain name, only by case.
const std::vector<std::pair<std::string, std::string>> kCaseTwins = {
    {"total", "Total"}, {"k", "K"}, {"ans", "Ans"}, {"x", "X"}, {"Sum", "SUM"}, {"End", "END"}, {"Print", "PRINT"}};
const Strings kCapitals = {"A", "B", "C", "D", "R", "S", "T", "N", "M", "Q"};

// Names with characters whose second byte in Shift_JIS is an ASCII sign: "\" (ソ, 表, 十, 予,
// 能, 申, 構), "[" (ー), "]" (ゾ), "|" (ポ), "{" (ボ), "}" (マ), "~" (ミ), "^" (タ), "@" (機).
const Strings kJapaneseNames = {"ソート", "表", "ポイント", "マス", "ボール", "予定", "ゾーン", "ミス", "データ", "機能", "十", "能力", "申込", "構造", "ソ"};

// Display texts: Japanese whose second bytes are ASCII signs, often with such a sign or a
// letter after them, and ASCII texts of the same places.
const Strings kJapaneseTexts = {"ソート後", "表n", "ポイント|", "マス}", "ボール{", "ソ:", "表t=", "ー[", "ゾーン]", "十0個", "予定 ", "ｿﾌﾄ", "能力", "値は", "申込", "構造"};
const Strings kAsciiTexts = {"sorted", "table n", "point|", "cell}", "ball{", "so:", "t=", "-[", "zone]", "ten0pcs", "plan ", "soft", "power", "value", "apply", "form"};
const Strings kJapanesePrompts = {"ソートする値", "表の値を入力", "ポイント?", "マス目の数", "ボールの数{1}", "予定]"};
const Strings kAsciiPrompts = {"value to sort", "table value", "points?", "cells", "balls{1}", "plan]"};
const Strings kJapaneseWords = {"値", "の", "合計", "ソート", "表", "ポイント", "マス", "ボール", "と", "です"};
const Strings kAsciiWords = {"the", "value", "of", "item", "is", "and", "then", "next", "total", "sum"};
const Strings kJapaneseComments = {"合計を計算する", "表をソートする", "ポイントを数える", "マス目に入れる", "ボールを動かす",
                                   "予定の表示", "ゾーン[1]の処理", "データ{ }の整理", "能力|機能", "十分な値ソ"};
const Strings kAsciiComments = {"compute the total", "sort the table", "count the points", "fill the cells",
                                "move the ball", "show the plan", "zone[1] work", "tidy data{ }", "power|function",
                                "enough: a = b / c"};

// Japanese constants are written in UTF-8 here; the program holds them in CP932.
Strings InCp932(const Strings& texts) {
    Strings converted;
    for (const std::string& text : texts) {
        converted.push_back(J(text));
    }
    return converted;
}

// The names of the variables, slot by slot.
Strings VariableNames(unsigned seed, const RandomProgramOptions& options) {
    Strings names = kPlainNames;
    if (options.keywordNames) {
        Dice dice(seed, Dice::Names);
        Strings pool = kOtherWords;
        if (dice.Chance(50)) {
            pool.insert(pool.end(), kCWords.begin(), kCWords.end());
        }
        dice.Shuffle(pool);
        const auto& twins = dice.Pick(kCaseTwins);
        pool.insert(pool.begin(), {twins.first, twins.second, dice.Pick(kCapitals)});
        auto next = pool.begin();
        for (std::string& name : names) {
            if (dice.Chance(60)) {
                name = *next++;
            }
        }
    }
    if (options.japanese) {
        Dice dice(seed, Dice::JapaneseNames);
        Strings pool = InCp932(kJapaneseNames);
        dice.Shuffle(pool);
        for (std::size_t i = 0; i < kJapaneseSlots.size(); ++i) {
            names[kJapaneseSlots[i]] = pool[i];
        }
    }
    return names;
}

// ---------------------------------------------------------------------------------------
// The program

class ProgramBuilder {
public:
    ProgramBuilder(unsigned seed, const RandomProgramOptions& options, CTamar2Doc& document)
        : options_(options),
          main_(*document.FindRoutine("main")),
          structure_(seed, Dice::Structure),
          quotients_(seed, Dice::Quotients),
          japanese_(seed, Dice::Japanese),
          displays_(seed, Dice::Displays),
          comments_(seed, Dice::Comments),
          counts_(seed, Dice::Counts),
          japaneseTexts_(InCp932(kJapaneseTexts)),
          japanesePrompts_(InCp932(kJapanesePrompts)),
          japaneseWords_(InCp932(kJapaneseWords)),
          japaneseComments_(InCp932(kJapaneseComments)) {
        const Strings names = VariableNames(seed, options);
        auto name = names.begin();
        auto add = [&](std::vector<std::string>& into, int count, int type) {
            for (int i = 0; i < count; ++i) {
                into.push_back(AddVariable(main_, *name++, type));
            }
        };
        add(ints_, 4, TYPE_INT);
        ints_.push_back(AddVariable(main_, J("合計"), TYPE_INT));
        add(reals_, 2, TYPE_REAL);
        array_ = AddArray(main_, *name++, TYPE_INT, kArraySize);
        add(counters_, kMaxDepth + 1, TYPE_INT);
        add(guards_, kMaxDepth + 1, TYPE_INT);
        add(divisors_, 2, TYPE_INT);
        small_ = AddVariable(main_, *name++, TYPE_REAL);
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
    using Maker = std::function<std::string()>;

    int Between(int low, int high) { return dice_->Between(low, high); }
    bool Chance(int percent) { return dice_->Chance(percent); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return dice_->Pick(items);
    }
    std::string Number(int low, int high) { return std::to_string(Between(low, high)); }

    // What stands at a place the structure chose for a construct: drawn from the
    // construct's own stream, as the construct when it is wanted, else as the plain text.
    std::string Either(Dice& dice, bool wanted, const Maker& construct, const Maker& plain) {
        return Using(dice, wanted ? construct : plain);
    }
    std::string Using(Dice& dice, const Maker& make) {
        Dice* const outer = dice_;
        dice_ = &dice;
        const std::string text = make();
        dice_ = outer;
        return text;
    }
    std::string Quotient(const Maker& quotient, const Maker& plain) {
        return Either(quotients_, options_.divisions, quotient, plain);
    }
    // A Japanese text or the ASCII one at the same place of its list.
    std::string Japanese(const Strings& japanese, const Strings& ascii) {
        return Using(japanese_, [&] { return dice_->PickOf(options_.japanese, japanese, ascii); });
    }

    std::string Divisor() { return V(Pick(divisors_)); }
    std::string Mod(const std::string& a, const std::string& b) { return F("mod") + "(" + a + "," + b + ")"; }

    // ---- Expressions ----

    // An index always inside the array: a constant, a counted loop's counter (its loops
    // never pass more than the array holds), or a quotient of such values.
    std::string Index() {
        if (Chance(25)) {
            return Quotient([this] { return QuotientIndex(); }, [this] { return Number(0, kArraySize - 1); });
        }
        if (!activeCounters_.empty() && Chance(60)) {
            return V(Pick(activeCounters_));
        }
        return Number(0, kArraySize - 1);
    }

    // Quotients from 0 to 4: of constants, of a counter (0 to 4), of a divisor's square (1 to
    // 81), or a remainder made positive.
    std::string QuotientIndex() {
        const std::string n = Divisor();
        Strings forms = {"7/2", "9/2/2", "14/3", "4/3", "0/5", "(" + n + "*" + n + ")/17"};
        if (!activeCounters_.empty()) {
            const std::string i = V(Pick(activeCounters_));
            forms.insert(forms.end(), {"(" + i + "*7)/8", i + "/2", "(" + i + "+4)/2", i + "*3/4", i + "/2/1"});
        }
        if (options_.functions) {
            forms.push_back(Mod(Mod(V(Pick(ints_)), "5") + "+5", "5"));
            forms.push_back(Mod(n + "*" + n, "5"));
        }
        return Pick(forms);
    }

    std::string IntOperand() {
        switch (Between(0, 3)) {
        case 0:
            return Number(0, 9);
        case 1:
            return E(array_, Index());
        default:
            return V(Pick(ints_));
        }
    }

    std::string IntExpression() {
        const std::string left = IntOperand();
        switch (Between(0, 7)) {
        case 0:
            return left;
        case 1:
            return left + "+" + IntOperand();
        case 2:
            return left + "-" + IntOperand();
        case 3:
            return left + "*" + Number(2, 3);
        case 4:
            return "(" + left + "-" + IntOperand() + ")/" + Number(2, 4);
        case 5:
            if (options_.functions) {
                return Mod(left, Number(2, 5));
            }
            return left + "/" + Number(1, 3);
        case 6:
            return left + "+" + IntOperand() + "-" + Number(1, 5);
        default:
            return Quotient([&] { return IntQuotient(left); }, [&] { return left + "-" + Number(1, 5); });
        }
    }

    // Integer quotients by constants and divisors, chained, negative, and real quotients that
    // the assignment cuts to an integer.
    std::string IntQuotient(const std::string& left) {
        const std::string k = Number(2, 5);
        switch (Between(0, 9)) {
        case 0:
            return left + "/" + Divisor();
        case 1:
            return left + "/" + Divisor() + "/" + k;
        case 2:
            return left + "/" + k + "/" + Number(2, 3);
        case 3:
            return left + "*7/" + k;
        case 4:
            return "-" + left + "/" + k;
        case 5:
            return left + "/(-" + k + ")";
        case 6:
            return "(" + left + "+" + IntOperand() + ")/" + Divisor();
        case 7:
            return Number(7, 30) + "/" + Divisor();
        case 8:
            return V(small_) + "*" + k + "/2";
        default:
            return left + "+" + V(small_) + "/0.5";
        }
    }

    std::string RealExpression() {
        static const Strings constants = {"0.5", "1.5", "2.25", "0.75", "3"};
        const std::string left = Chance(50) ? V(Pick(reals_)) : V(Pick(ints_));
        switch (Between(0, 6)) {
        case 0:
            return left + "*" + Pick(constants);
        case 1:
            return left + "+" + Pick(constants);
        case 2:
            return left + "/" + Pick(Strings{"2.0", "4.0", "0.5"});
        case 3:
            if (options_.functions) {
                return F(Pick(Strings{"sqrt", "abs", "floor"})) + "(" + left + "*" + left + "+1.0)";
            }
            return left + "-" + Pick(constants);
        case 4:
            return V(Pick(reals_)) + "-" + left;
        case 5:
            return Pick(constants);
        default:
            return Quotient([&] { return RealQuotient(left); }, [&] { return left + "+" + Pick(constants); });
        }
    }

    // Real quotients, and integer ones that C takes whole before it makes them real.
    std::string RealQuotient(const std::string& left) {
        switch (Between(0, 8)) {
        case 0:
            return V(Pick(ints_)) + "/4";
        case 1:
            return V(Pick(ints_)) + "/" + Divisor();
        case 2:
            return left + "/" + Divisor();
        case 3:
            return V(Pick(ints_)) + "/4.0";
        case 4:
            return "(" + left + "+0.5)/" + Divisor();
        case 5:
            return Pick(Strings{"7/2", "7/2.0", "1/2*" + left, "3/4+" + left});
        case 6:
            return left + "/2/" + Divisor();
        case 7:
            return V(Pick(ints_)) + "/" + Divisor() + "/2.0";
        default:
            return left + "/" + V(small_);
        }
    }

    // A relation whose truth every language decides alike: reals are only ordered, never
    // compared for equality.
    std::string Relation() {
        const bool quotient = Chance(30);
        if (Chance(25)) {
            const std::string left = V(Pick(reals_));
            const auto code = Pick(std::vector<chain::Relation>{LT, GT, LE, GE});
            const std::string right =
                quotient ? Quotient([this] { return RealRightQuotient(); }, [this] { return Number(-2, 6); }) : Number(-2, 6);
            return R(left, code, right);
        }
        const std::string left = Chance(20) ? E(array_, Index()) : V(Pick(ints_));
        std::string right;
        if (quotient) {
            right = Quotient([this] { return IntRightQuotient(); }, [this] { return Number(-3, 9); });
        } else {
            right = Chance(30) ? V(Pick(ints_)) : Number(-3, 9);
        }
        return R(left, static_cast<chain::Relation>(Between(0, 5)), right);
    }

    // A right side that holds a variable starts with it: the relation takes its right side as
    // an expression from its first item on.
    std::string IntRightQuotient() {
        const std::string a = V(Pick(ints_));
        return Pick(Strings{a + "/" + Number(2, 4), a + "/" + Divisor(), Number(5, 30) + "/" + Number(2, 4),
                            a + "*3/2", a + "+" + V(Pick(ints_)) + "/2", a + "/" + Number(2, 3) + "/2"});
    }

    std::string RealRightQuotient() {
        return Pick(Strings{V(Pick(ints_)) + "/4", Number(5, 30) + "/" + Number(2, 4), V(Pick(ints_)) + "/" + Divisor(),
                            V(Pick(reals_)) + "/2", V(Pick(reals_)) + "/" + V(small_)});
    }

    std::vector<std::string> Conditions(int most) {
        std::vector<std::string> conditions;
        const int count = Between(1, most);
        for (int i = 0; i < count; ++i) {
            conditions.push_back(Relation());
        }
        return conditions;
    }

    // ---- Values known by construction ----

    std::string NonZero() { return Pick(Strings{"1", "2", "3", "4", "7", "9", "-1", "-2", "-3"}); }
    std::string SmallReal() { return Pick(Strings{"0.25", "0.5", "0.75", "1.25", "1.5", "2", "2.25", "2.5"}); }

    void SetStartValues(Writer& top) {
        for (const std::string& id : ints_) {
            top.Assign(V(id) + "=" + Number(-5, 12));
        }
        for (const std::string& id : reals_) {
            top.Assign(V(id) + "=" + Number(-3, 9) + ".25");
        }
        for (int i = 0; i < kArraySize; ++i) {
            top.Assign(E(array_, std::to_string(i)) + "=" + Number(-2, 7));
        }
        for (const std::string& id : divisors_) {
            top.Assign(V(id) + "=" + NonZero());
        }
        top.Assign(V(small_) + "=" + SmallReal());
    }

    // A divisor or the small real gets a new value; never inside a loop, so that a loop's
    // count stays what it was when the loop began.
    void KnownValue(Writer& w) {
        if (loopDepth_ > 0) {
            w.Assign(V(Pick(ints_)) + "=" + IntExpression());
        } else if (Chance(50)) {
            w.Assign(V(Pick(divisors_)) + "=" + NonZero());
        } else {
            w.Assign(V(small_) + "=" + SmallReal());
        }
    }

    // ---- Displays, comments, input ----

    // Every variable and element, so that a difference anywhere shows at the end.
    std::string StateText() {
        std::string text = "state";
        for (const std::string& id : ints_) {
            text += " " + V(id);
        }
        for (const std::string& id : divisors_) {
            text += " " + V(id);
        }
        for (const std::string& id : reals_) {
            text += " " + V(id, "f3");
        }
        text += " " + V(small_, "f3");
        for (int i = 0; i < kArraySize; ++i) {
            text += " " + E(array_, std::to_string(i));
        }
        return text;
    }

    std::string DisplayText() {
        std::string text = Chance(30) ? Japanese(japaneseTexts_, kAsciiTexts)
                                      : Pick(Strings{"v", "x=", J("値は"), "[", "("});
        const int items = Between(1, 3);
        for (int i = 0; i < items; ++i) {
            switch (Between(0, 3)) {
            case 0:
                text += V(Pick(reals_), Pick(Strings{"", "f2", "f1", "e2"}));
                break;
            case 1:
                text += E(array_, Index());
                break;
            default:
                text += V(Pick(ints_));
            }
            text += Chance(20) ? Japanese(japaneseTexts_, kAsciiTexts) : Pick(Strings{" ", ",", " y=", J("と")});
        }
        return text;
    }

    // 20 to 40 items between texts, some of them long runs of words.
    std::string LongDisplayText() {
        std::string text = TextPiece();
        const int items = Between(20, 40);
        for (int i = 0; i < items; ++i) {
            switch (Between(0, 4)) {
            case 0:
                text += V(Pick(reals_), Pick(Strings{"", "f2", "e2"}));
                break;
            case 1:
                text += E(array_, Number(0, kArraySize - 1));
                break;
            case 2:
                text += V(Pick(divisors_));
                break;
            default:
                text += V(Pick(ints_));
            }
            text += Chance(15) ? Words(Between(10, 30)) : TextPiece();
        }
        return text;
    }

    std::string TextPiece() {
        return dice_->PickOf(options_.japanese, japaneseTexts_, kAsciiTexts) + Pick(Strings{" ", ", ", " = ", ": ", " | "});
    }

    std::string Words(int count) {
        std::string text = " ";
        for (int i = 0; i < count; ++i) {
            text += dice_->PickOf(options_.japanese, japaneseWords_, kAsciiWords) + " ";
        }
        return text;
    }

    // Two to four lines (one may be empty) or one line.
    std::string CommentText() {
        const int lines = options_.multiLineComments ? Between(2, 4) : 1;
        std::string text;
        for (int i = 0; i < lines; ++i) {
            if (i > 0) {
                text += "\r\n";
            }
            if (lines == 1 || !Chance(15)) {
                text += dice_->PickOf(options_.japanese, japaneseComments_, kAsciiComments);
            }
        }
        return text;
    }

    void Input(Writer& w) {
        const bool japanese = Chance(40);
        auto prompt = [&](std::string_view plain) {
            return japanese ? Japanese(japanesePrompts_, kAsciiPrompts) : J(plain);
        };
        switch (Between(0, 2)) {
        case 0:
            w.Input(V(Pick(reals_)), prompt("実数を入力"));
            break;
        case 1:
            w.Input(E(array_, Index()), prompt("配列に入力"));
            break;
        default:
            w.Input(V(Pick(ints_)), prompt("整数を入力"));
        }
    }

    // ---- Statements ----

    void Statement(Writer& w, int depth) {
        const int roll = Between(0, depth >= kMaxDepth ? 9 : 14);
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
            KnownValue(w);
            break;
        case 8:
            w.Plain(ORDER_COMMENT, Using(comments_, [this] { return CommentText(); }));
            break;
        case 9:
            if (Chance(50)) {
                w.Display(Either(displays_, options_.longDisplays, [this] { return LongDisplayText(); },
                                 [this] { return TextPiece() + V(Pick(ints_)); }));
            } else {
                w.Display(DisplayText());
            }
            break;
        case 10:
        case 11:
            Branch(w, depth);
            break;
        case 12:
            CountedLoop(w, depth);
            break;
        case 13:
            ConditionLoop(w, depth, ORDER_WHILE);
            break;
        default:
            ConditionLoop(w, depth, ORDER_REPEAT);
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

    // At most as many passes as the array holds; the count never changes inside the loop.
    void CountedLoop(Writer& w, int depth) {
        const std::string counter = counters_[static_cast<std::size_t>(depth)];
        std::string count = Number(0, kArraySize);
        if (Chance(20)) {
            count = Either(counts_, options_.realCounts, [this] { return RealCount(); }, [this] { return Number(0, kArraySize); });
        } else if (Chance(25)) {
            count = Quotient([this] { return QuotientCount(); }, [this] { return Number(0, kArraySize); });
        }
        w.For(count, counter, [&](Writer& body) {
            activeCounters_.push_back(counter);
            ++loopDepth_;
            Block(body, depth + 1, 3);
            --loopDepth_;
            activeCounters_.pop_back();
        });
    }

    // Real counts up to 5 from the small real (0.25 to 2.5): C makes as many passes as
    // whole numbers below the count. Without divisions, the same counts as products.
    std::string RealCount() {
        const std::string q = V(small_);
        const Strings quotients = {q + "*2", q + "/0.5", "7/2.0", "5/2*" + q, q + "+" + q + "/2", q + "-2", "2.5", q};
        const Strings products = {q + "*2", q + "+" + q, "3.5", "2*" + q, q + "+" + q + "*0.5", q + "-2", "2.5", q};
        return dice_->PickOf(options_.divisions, quotients, products);
    }

    // Integer counts up to 5 (or below 1: no pass) from values no loop body changes.
    std::string QuotientCount() {
        const std::string n = Divisor();
        Strings forms = {"7/2", "11/2/2", "(" + n + "*" + n + ")/17", "-7/2", "15/4"};
        if (!activeCounters_.empty()) {
            const std::string i = V(Pick(activeCounters_));
            forms.insert(forms.end(), {"(" + i + "*5)/4", i + "/2", "(" + i + "+3)/2"});
        }
        if (options_.functions) {
            forms.push_back(Mod(n + "*" + n, "6"));
            forms.push_back(Mod(V(divisors_[0]) + "*" + V(divisors_[0]) + "+" + V(divisors_[1]) + "*" + V(divisors_[1]), "6"));
        }
        return Pick(forms);
    }

    // The guard is raised first in the body, so that no next pass can skip it; the loop
    // ends after a few passes whatever its other relations say.
    void ConditionLoop(Writer& w, int depth, int kind) {
        const std::string guard = guards_[static_cast<std::size_t>(depth)];
        const std::string passes = Number(1, 4);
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

    RandomProgramOptions options_;
    CRoutine& main_;
    Dice structure_;
    Dice quotients_;
    Dice japanese_;
    Dice displays_;
    Dice comments_;
    Dice counts_;
    Dice* dice_ = &structure_;
    const Strings japaneseTexts_;
    const Strings japanesePrompts_;
    const Strings japaneseWords_;
    const Strings japaneseComments_;
    std::vector<std::string> ints_;
    std::vector<std::string> reals_;
    std::string array_;
    std::vector<std::string> counters_;
    std::vector<std::string> guards_;
    std::vector<std::string> divisors_;
    std::string small_;
    std::vector<std::string> activeCounters_;
    std::vector<COrderJump*> pendingGotos_;
    int loopDepth_ = 0;
    int labels_ = 0;
};

// ---------------------------------------------------------------------------------------
// Input

// A line as a learner may type it: blanks around a number, a real or an exponent where an
// integer is read, text after the number, or nothing.
std::string AwkwardLine(Dice& dice) {
    const std::string number = dice.Pick(Strings{"12", "-4", "7", "0", "25", "3"});
    switch (dice.Between(0, 7)) {
    case 0:
        return std::string(static_cast<std::size_t>(dice.Between(1, 4)), ' ') + number;
    case 1:
        return number + std::string(static_cast<std::size_t>(dice.Between(1, 4)), ' ');
    case 2:
        return "";
    case 3:
        return dice.Pick(Strings{"1e3", "2.5E-1", "1.5e+2", "-3e1", "5E0", "1e2", "-2.5e-1", "7.5e1"});
    case 4:
        return dice.Pick(Strings{"2.5", "-0.75", ".5", "3.", "-1.25", "0.5", "12.25"});
    case 5:
        return number + dice.Pick(Strings{"abc", "kg", " 8", "円", " apples", "yen"});
    case 6:
        return dice.Pick(Strings{"+4", "+0.5", " \t6", "\t-2 "});
    default:
        return " " + dice.Pick(Strings{"2.5", "-1.5e1", "0.25"}) + "  ";
    }
}

// Integers one to a line; awkward lines among them, and now and then fewer lines than the
// program reads (what C's reading functions make of a missing line, 0, is the meaning).
std::string InputFor(unsigned seed, bool awkward) {
    Dice dice(seed, Dice::Input);
    const int lines = awkward && dice.Chance(20) ? dice.Between(0, 6) : 80;
    std::string input;
    for (int i = 0; i < lines; ++i) {
        input += (awkward && dice.Chance(50) ? AwkwardLine(dice) : std::to_string(dice.Between(-5, 30))) + "\n";
    }
    return input;
}

// ---------------------------------------------------------------------------------------
// Options

struct Construct {
    std::string_view word;
    bool RandomProgramOptions::*flag;
};
constexpr Construct kConstructs[] = {
    {"goto", &RandomProgramOptions::gotos},
    {"function", &RandomProgramOptions::functions},
    {"division", &RandomProgramOptions::divisions},
    {"keyword", &RandomProgramOptions::keywordNames},
    {"japanese", &RandomProgramOptions::japanese},
    {"longdisplay", &RandomProgramOptions::longDisplays},
    {"comment", &RandomProgramOptions::multiLineComments},
    {"input", &RandomProgramOptions::awkwardInput},
    {"realcount", &RandomProgramOptions::realCounts},
};

// The options less the constructs TAMARISK_RANDOM_WITHOUT names.
RandomProgramOptions WithoutNamedConstructs(RandomProgramOptions options) {
    const char* without = std::getenv("TAMARISK_RANDOM_WITHOUT");
    const std::string_view list = without != nullptr ? without : "";
    for (const Construct& construct : kConstructs) {
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(',', start), list.size());
            if (list.substr(start, end - start) == construct.word) {
                options.*construct.flag = false;
            }
            start = end + 1;
        }
    }
    return options;
}

std::string NameOf(unsigned seed, const RandomProgramOptions& options) {
    std::string name = "random" + std::to_string(seed);
    for (const Construct& construct : kConstructs) {
        if (!(options.*construct.flag)) {
            name += "_no" + std::string(construct.word);
        }
    }
    return name;
}

}  // namespace

SampleProgram RandomSample(unsigned seed, const RandomProgramOptions& wanted) {
    const RandomProgramOptions options = WithoutNamedConstructs(wanted);
    const std::string name = NameOf(seed, options);
    // The program is named after its seed alone: the options' suffixes would make names
    // longer than some languages take.
    auto build = [seed, options](CTamar2Doc& document) {
        document.OnNewDocument();
        document.SetTitle("random" + std::to_string(seed) + ".pg1");
        ProgramBuilder(seed, options, document).Build();
    };
    return {name, build, InputFor(seed, options.awkwardInput), ""};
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
    struct Reference {
        std::optional<std::string> output;
        std::string fault;  // why there is no output
    };
    if (!sample.runs || Toolchains::Missing({Toolchain::Gcc})) {
        return std::nullopt;  // a program whose texts are not C has no C reference
    }
    static std::mutex mutex;
    static std::map<std::string, Reference> references;
    const std::lock_guard lock(mutex);
    auto known = references.find(sample.name);
    if (known == references.end()) {
        CTamar2Doc document;
        sample.build(document);
        RecordingHost host;
        CCodeGenC generator(document, host);
        generator.SetTextForm(TextForm::Utf8Lf);
        const std::string source = *generator.WriteSource();
        const ToolchainRun run = Toolchains::CompileAndRun(Toolchain::Gcc, {source, TextForm::Utf8Lf}, sample.input);
        Reference reference;
        if (!run.Compiled()) {
            reference.fault = "the C program does not build under gcc:\n" + run.diagnostics;
        } else if (run.run.status != 0) {
            reference.fault = "the C program ends with status " + std::to_string(run.run.status) + ":\n" + run.run.err;
        } else {
            reference.output = run.run.out;
        }
        if (!reference.fault.empty()) {
            reference.fault += "\n--- " + sample.name + ".c ---\n" + source;
        }
        known = references.emplace(sample.name, std::move(reference)).first;
    }
    if (!known->second.fault.empty()) {
        ADD_FAILURE() << known->second.fault;
    }
    return known->second.output;
}

bool PrintsHugeValues(const std::string& output) {
    for (const OutputToken& token : OutputTokens(output)) {
        if (token.isNumber && std::fabs(token.value) >= 1e7) {
            return true;
        }
    }
    return false;
}
