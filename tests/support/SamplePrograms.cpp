/*
 * Builds the sample programs by inserting nodes with a ChainEditor. Each insertion goes into the
 * gap after a given node, and the node it returns is where the next instruction goes. Small
 * helpers assemble the expression texts the editor stores: variable items, conditions and array
 * elements. Require turns every null or refused result into a std::logic_error. BuildEveryKind
 * lays out a fixed program by hand, LargeProgram draws each instruction from a seeded xorshift
 * generator under an instruction budget, and BuildDeeplyNested nests structures in a plain loop.
 * Each public builder calls OnNewDocument first and then relies on the main routine it creates.
 */
#include "support/SamplePrograms.h"

#include "expr/ExpressionText.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/COrder.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/CVariableArray.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "model/OrderKind.h"
#include "model/VariableTable.h"

namespace {

// Gives the CP932 bytes of a UTF-8 literal; that encoding is why the punctuation note in
// BuildEveryKind lists two-byte codes.
const std::string& J(std::string_view utf8) {
    return cp932::Literal(utf8);
}

// Passes the pointer through unchanged so it can wrap an editor or lookup call inline, and throws
// std::logic_error prefixed with "sample program: " when that call gave null.
template <class T>
T* Require(T* value, const char* what) {
    if (value == nullptr) {
        throw std::logic_error(std::string("sample program: ") + what);
    }
    return value;
}

// A variable item of an expression text.
std::string Ref(const std::string& id) {
    // For example, Ref("3") gives "&%v3|&%".
    return "&%v" + id + "|&%";
}

// One condition: the left operand's item, the relation's code digit, the right operand.
std::string Cond(const std::string& left, int relation, const std::string& right) {
    // The relation goes as a single digit straight between the operands: Cond(Ref("3"), 4, "0")
    // gives "&%v3|&%40".
    return left + std::to_string(relation) + right;
}

// An array element: the array's item with the index expression escaped inside it.
std::string Element(const std::string& arrayId, const std::string& index) {
    // The index goes through expr::EscapeIndex before it is wrapped, so an index that is itself a
    // variable item can sit inside the array's item.
    return "&%v" + arrayId + "|!&" + expr::EscapeIndex(index) + "&!&%";
}

// Works only after OnNewDocument, which every builder calls first; a document without a routine
// named "main" throws.
CRoutine& MainRoutine(CTamar2Doc& document) {
    return *Require(document.FindRoutine("main"), "the new document has no main routine");
}

// Adds a local variable and returns the identifier the routine issued for it.
std::string AddVariable(CRoutine& routine, const std::string& name, int type, const std::string& comment) {
    // The routine answers only yes or no, so the identifier is looked up by name afterwards; a
    // refused name or one that cannot be found throws.
    if (!routine.AddVariable(name, type, comment)) {
        throw std::logic_error("sample program: variable " + name + " refused");
    }
    return Require(routine.FindVariableByName(name), "variable not found after adding it")->id;
}

// Same as AddVariable, but for an array of `count` elements.
std::string AddArray(CRoutine& routine, const std::string& name, int type, const std::string& comment, int count) {
    if (!routine.AddArrayVariable(name, type, comment, count)) {
        throw std::logic_error("sample program: array " + name + " refused");
    }
    return Require(routine.FindVariableByName(name), "array not found after adding it")->id;
}

// The node that closes a branch: whatever follows the whole branch is inserted after it.
COrder* YesEnd(const COrderIf& branch) {
    return Require(ChainEditor::YesJoin(branch), "branch without a YES join");
}

// The node that closes a loop: the instruction after the loop goes after it, while the body goes
// after the loop node itself.
COrder* LoopEnd(const COrder& head) {
    return Require(ChainEditor::LoopEndOf(head), "loop without an end");
}

// ---------------------------------------------------------------------------------------
// BuildEveryKind

void BuildSubroutine(CTamar2Doc& document) {
    // The argument is created with the identifier "1", so the body below refers to it as Ref("1")
    // without a lookup.
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, J("表示する値（ソ－ト済み）"), "1"));
    CRoutine& routine = *Require(
        document.AddRoutine(-1, "hyouji", std::move(arguments), J("値をマーク付きで表示します")), "subroutine");
    ChainEditor editor(routine);
    const std::string text = AddVariable(routine, "moji", TYPE_TEXT, J("表示する文字列"));
    COrder* node = editor.AddPlain(routine.head, ORDER_ASSIGN, Ref(text) + "=\"" + J("★ポイント：") + "\"");
    node = editor.AddPlain(node, ORDER_DISPLAY, Ref(text) + "+" + Ref("1"));
    editor.AddPlain(node, ORDER_COMMENT, J("ここで呼び出し元へ戻ります"));
}

// The array argument likewise gets the identifier "1", which the loop body uses as Element("1",
// ...).
void BuildFunction(CTamar2Doc& document) {
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariableArray>("hairetsu", TYPE_INT + TYPE_ARRAY_OFFSET, J("点数の表"), 10, "1"));
    CRoutine& routine = *Require(
        document.AddRoutine(TYPE_REAL, "heikinchi", std::move(arguments), J("配列の平均値を返す関数です")), "function");
    ChainEditor editor(routine);
    // A routine given a return type is expected to hold a variable named retValue; without one
    // this throws.
    const std::string retValue = Require(routine.FindVariableByName("retValue"), "function without retValue")->id;
    const std::string index = AddVariable(routine, "i", TYPE_INT, J("添字"));
    const std::string sum = AddVariable(routine, "goukei", TYPE_INT, J("合計"));
    COrder* node = editor.AddPlain(routine.head, ORDER_ASSIGN, Ref(sum) + "=0");
    // Ten passes with `index` as the counter; the body starts right after the loop node.
    COrderFor* loop = editor.AddFor(node, "10", index);
    editor.AddPlain(loop, ORDER_ASSIGN, Ref(sum) + "=" + Ref(sum) + "+" + Element("1", Ref(index)));
    // Inserted after the loop's end, so it runs once, after all ten passes.
    editor.AddPlain(LoopEnd(*loop), ORDER_ASSIGN, Ref(retValue) + "=" + Ref(sum) + "/10.0");
}

}  // namespace

// OnNewDocument runs first, so whatever the document held is replaced and the main routine exists.
void BuildEveryKind(CTamar2Doc& document) {
    document.OnNewDocument();
    document.programName = J("平均計算ソフト");
    document.author = J("表ソ太郎");
    // The program comment holds a literal backslash and a vertical bar next to the double-byte
    // text.
    document.comment = J("点数を入力してマーク【ー】付きで平均を表示します。\\ と | も使えます");

    CRoutine& main = MainRoutine(document);
    ChainEditor editor(main);
    const std::string count = AddVariable(main, "kazu", TYPE_INT, J("入力された数"));
    const std::string mean = AddVariable(main, "heikin", TYPE_REAL, J("平均値ソース"));
    const std::string scores = AddArray(main, "tensuu", TYPE_INT + TYPE_ARRAY_OFFSET, J("点数の表ー覧マ"), 10);
    const std::string counter = AddVariable(main, "kaisu", TYPE_INT, J("回数カウンタ"));
    // Here the variable's name is itself Japanese, not only its comment.
    const std::string total = AddVariable(main, J("合計"), TYPE_INT, J("ボールとポイントの合計"));

    // Every double-byte character below whose second byte is an ASCII punctuation mark:
    // ー 81 5B '[', ソ 83 5C '\', ボ 83 7B '{', ポ 83 7C '|', マ 83 7D '}'.
    COrder* node = editor.AddPlain(main.head, ORDER_COMMENT, J("ソース表示プログラム：ボール・ポイント・マーク【ー】"));
    node = editor.AddPlain(node, ORDER_ASSIGN, Ref(count) + "=0");
    node = editor.AddPlain(node, ORDER_INPUT, Ref(count), J("数を入力してください（ソ－ト対象）："));
    // Kept in a constant because the backward goto further down targets it.
    COrder* const display = editor.AddPlain(node, ORDER_DISPLAY, "\"" + J("表示：") + "\"+" + Ref(count));

    // A branch with another branch nested in each of its sides; one of them ends the program.
    COrderIf* outer = editor.AddIf(display, {Cond(Ref(count), 4, "0")}, 1);
    // Nested on the NO side of `outer`, with two conditions in its list.
    COrderIf* negative =
        editor.AddIf(outer->GetNoBranch(), {Cond(Ref(count), 1, "-100"), Cond(Ref(count), 5, "-1")}, 0);
    editor.AddPlain(negative->GetNoBranch(), ORDER_DISPLAY, "\"" + J("負の数です") + "\"");
    // The display and the end on this side stop the program from inside the nested branch.
    node = editor.AddPlain(negative->GetNext(), ORDER_DISPLAY, "\"" + J("エラー：終了します") + "\"");
    editor.AddEnd(node);
    // The second nested branch takes the other side of `outer`.
    COrderIf* zero = editor.AddIf(outer->GetNext(), {Cond(Ref(count), 0, "0")}, 1);
    editor.AddPlain(zero->GetNoBranch(), ORDER_COMMENT, J("０以外はそのまま"));
    editor.AddPlain(zero->GetNext(), ORDER_ASSIGN, Ref(mean) + "=0.0");
    // Placed after the outer branch's join, so it follows the whole structure, both nested
    // branches included.
    COrder* const afterOuter = editor.AddPlain(YesEnd(*outer), ORDER_ASSIGN, Ref(total) + "=0");

    // A counted loop with a counter variable, holding a while loop that is left or continued
    // from inside a branch.
    COrderFor* counted = editor.AddFor(afterOuter, Ref(count), counter);
    // The loop body fills the array element that the counter picks.
    node = editor.AddPlain(counted, ORDER_ASSIGN,
                           Element(scores, Ref(counter)) + "=" + Ref(counter) + "*2");
    // A while loop nested inside the counted loop; its body follows the while node.
    COrderCondition* whileLoop = editor.AddConditionLoop(node, ORDER_WHILE, {Cond(Ref(total), 1, "100")}, 1);
    node = editor.AddPlain(whileLoop, ORDER_ASSIGN,
                           Ref(total) + "=" + Ref(total) + "+" + Element(scores, Ref(counter)));
    COrderIf* enough = editor.AddIf(node, {Cond(Ref(total), 2, "50")}, 1);
    // Both jumps sit inside the while loop, one on each side of `enough`. AddJump may return null,
    // which Require turns into a throw at once.
    Require(editor.AddJump(enough->GetNext(), JUMP_BREAK), "break inside the while loop");
    Require(editor.AddJump(enough->GetNoBranch(), JUMP_CONTINUE), "continue inside the while loop");

    // A counted loop without a counter variable, holding a repeat-until loop of two conditions.
    COrderFor* plainCount = editor.AddFor(LoopEnd(*counted), "3");
    node = editor.AddPlain(plainCount, ORDER_DISPLAY, "\"" + J("繰り返し表示マーク") + "\"");
    // A repeat-until loop with two conditions in its list.
    COrderCondition* repeat =
        editor.AddConditionLoop(node, ORDER_REPEAT, {Cond(Ref(count), 2, "0"), Cond(Ref(count), 1, "10")}, 1);
    node = editor.AddPlain(repeat, ORDER_ASSIGN, Ref(count) + "=" + Ref(count) + "-1");
    // A next-pass jump as the last instruction of the repeat body.
    Require(editor.AddJump(node, JUMP_CONTINUE), "continue inside the repeat loop");

    // A goto back to the display, then one forward past a branch to the node after it.
    node = Require(editor.AddJump(LoopEnd(*plainCount), JUMP_GOTO, display), "goto backwards");
    // Created without a target, because the node it must reach is inserted only further down;
    // SetTarget fills the target in then.
    COrderJump* forward = Require(editor.AddJump(node, JUMP_GOTO), "goto forwards");
    // This branch is what the forward goto skips.
    COrderIf* last = editor.AddIf(forward, {Cond(Ref(mean), 3, "1.5")}, 1);
    editor.AddPlain(last->GetNext(), ORDER_DISPLAY, Ref(mean));

    // A direct text of more than 255 bytes, so its length takes the three-byte form.
    std::string direct = "/* ";
    for (int i = 0; i < 12; ++i) {
        direct += J("直接記述：ソース【ー】マーク ");
    }
    // The escaped quotes and the backslash-n stay in the text as C source characters, with the
    // variable item spliced inside.
    direct += "*/ printf(\"%f\\n\", " + Ref(mean) + ");";
    // The direct text follows the last branch's join, the node the forward goto lands on.
    node = editor.AddPlain(YesEnd(*last), ORDER_DIRECT, direct);
    // Only now does the forward goto get its target.
    forward->SetTarget(node);

    // The call and the assignment below name the subroutine and the function, which are only added
    // at the end of this builder.
    node = editor.AddPlain(node, ORDER_CALL, "hyouji(" + Ref(count) + ")");
    // The whole array is passed by its plain item, without an index.
    node = editor.AddPlain(node, ORDER_ASSIGN, Ref(mean) + "=heikinchi(" + Ref(scores) + ")");
    editor.AddPlain(node, ORDER_DISPLAY, "\"" + J("平均は") + "\"+" + Ref(mean));

    BuildSubroutine(document);
    BuildFunction(document);
}

// ---------------------------------------------------------------------------------------
// BuildLarge

namespace {

// Generates a random main routine. Build chains top-level instructions, and Emit picks one
// instruction or one structure per call. EmitStructure fills structure bodies through EmitBody,
// which calls Emit again one level deeper.
class LargeProgram {
public:
    // All variables are added before any node, so every item Pick can return names an existing
    // variable.
    LargeProgram(CRoutine& routine, int instructions) : routine_(routine), editor_(routine), budget_(instructions) {
        ints_ = {AddVariable(routine, "a", TYPE_INT, J("作業用")), AddVariable(routine, "b", TYPE_INT, J("作業用")),
                 AddVariable(routine, J("合計"), TYPE_INT, J("合計ソース"))};
        reals_ = {AddVariable(routine, "x", TYPE_REAL, J("実数")), AddVariable(routine, "y", TYPE_REAL, J("実数"))};
        array_ = AddArray(routine, "hyou", TYPE_INT + TYPE_ARRAY_OFFSET, J("表ー覧"), 100);
        counters_ = {AddVariable(routine, "i", TYPE_INT, J("カウンタ")), AddVariable(routine, "j", TYPE_INT, J("カウンタ"))};
    }

    // Every Emit call takes one unit of budget, nested calls included, and EmitBody stops at zero.
    // A positive budget therefore yields exactly that many instructions, and zero or less adds
    // none.
    void Build() {
        COrder* cursor = routine_.head;
        while (budget_ > 0) {
            cursor = Emit(cursor, 0, 0);
        }
    }

private:
    // Structures are chosen only below this depth, so nesting stops at four levels and deeper
    // structure rolls fall through to plain instructions.
    static constexpr int kMaxDepth = 4;

    // Under these three steps a nonzero state never becomes zero, and zero would repeat forever,
    // which is why the seed is nonzero.
    std::uint32_t Next() {
        // xorshift32: the same sequence on every platform.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0 to n-1. n must be positive, which is why Pick is used only on filled lists and
    // targets_ is checked for emptiness before use.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    const std::string& Pick(const std::vector<std::string>& items) { return items[Below(static_cast<int>(items.size()))]; }
    // An integer literal from 0 to 999, as text.
    std::string Number() { return std::to_string(Below(1000)); }

    // Each of the four operand forms comes with equal chance.
    std::string Value() {
        switch (Below(4)) {
        case 0:
            return Number();
        case 1:
            return Ref(Pick(reals_));
        case 2:
            return Element(array_, Ref(Pick(counters_)));
        default:
            return Ref(Pick(ints_));
        }
    }

    // Relation digits 0 to 5, the same range the fixed sample uses.
    std::string Condition() { return Cond(Ref(Pick(ints_)), Below(6), Value()); }

    std::vector<std::string> Conditions(int most) {
        std::vector<std::string> conditions;
        // From 1 to `most` conditions, never an empty list.
        const int n = 1 + Below(most);
        for (int i = 0; i < n; ++i) {
            conditions.push_back(Condition());
        }
        return conditions;
    }

    std::string Comment() {
        // Built once, on first use, and shared by every object; the last two phrases are plain
        // ASCII.
        static const std::vector<std::string> phrases = {
            J("合計を計算します"), J("表の内容を表示する"), J("ソート済みの配列を調べる"), J("入力値のチェック"),
            J("ポイントを加算する"), J("マーク【ー】を付ける"), "next step of the loop", "swap two values",
        };
        return Pick(phrases);
    }

    // One instruction in the gap after `after`; returns the node that ends it, after which
    // the following instruction goes.
    COrder* Emit(COrder* after, int depth, int loopDepth) {
        // Spent before the choice, so a structure costs one unit and each instruction in its
        // bodies costs its own.
        --budget_;
        // Below 14 is a structure when depth allows, then assignment, comment, display, input,
        // direct text, call, goto, break or continue, end, and 99 is a real product. A goto roll
        // with no targets falls through to the later tests: roll 85 outside any loop fails both
        // jump tests and becomes an end node. At depth four, roll 10 becomes an assignment.
        const int roll = Below(100);
        if (depth < kMaxDepth && roll < 14) {
            return EmitStructure(after, depth, loopDepth);
        }
        COrder* node = nullptr;
        if (roll < 40) {
            // One assignment in three writes an array element; the rest write an integer variable.
            const std::string target = Below(3) == 0 ? Element(array_, Ref(Pick(counters_))) : Ref(Pick(ints_));
            node = editor_.AddPlain(after, ORDER_ASSIGN, target + "=" + Value() + "+" + Number());
        } else if (roll < 52) {
            node = editor_.AddPlain(after, ORDER_COMMENT, Comment());
        } else if (roll < 64) {
            node = editor_.AddPlain(after, ORDER_DISPLAY, "\"" + J("値は") + "\"+" + Value());
        } else if (roll < 72) {
            node = editor_.AddPlain(after, ORDER_INPUT, Ref(Pick(ints_)), J("数を入力してください："));
        } else if (roll < 78) {
            node = editor_.AddPlain(after, ORDER_DIRECT, "printf(\"%d\\n\", " + Ref(Pick(ints_)) + ");");
        } else if (roll < 84) {
            node = editor_.AddPlain(after, ORDER_CALL, "hyouji(" + Ref(Pick(ints_)) + ")");
        } else if (roll < 92 && !targets_.empty()) {
            COrder* target = targets_[Below(static_cast<int>(targets_.size()))];
            node = Require(editor_.AddJump(after, JUMP_GOTO, target), "goto");
        } else if (roll < 98 && loopDepth > 0) {
            // Reached only with loopDepth above zero, so a break or continue always sits inside
            // some loop body.
            node = Require(editor_.AddJump(after, Below(2) == 0 ? JUMP_BREAK : JUMP_CONTINUE), "jump out of a loop");
        } else if (roll < 99) {
            node = editor_.AddEnd(after);
        } else {
            node = editor_.AddPlain(after, ORDER_ASSIGN, Ref(Pick(reals_)) + "=" + Ref(Pick(reals_)) + "*1.5");
        }
        // A quarter of the non-jump instructions become goto targets; structures return earlier,
        // so their closing nodes never do.
        if (node->kind != ORDER_JUMP && Below(4) == 0) {
            targets_.push_back(node);
        }
        return node;
    }

    // Fills the gap after `after` with up to `length` instructions.
    void EmitBody(COrder* after, int depth, int loopDepth, int length) {
        // Stops when the budget runs out, so a body can be shorter than asked for, or empty.
        for (int i = 0; i < length && budget_ > 0; ++i) {
            after = Emit(after, depth, loopDepth);
        }
    }

    // From 1 to 6.
    int BodyLength() { return 1 + Below(6); }

    COrder* EmitStructure(COrder* after, int depth, int loopDepth) {
        switch (Below(4)) {
        case 0: {
            COrderIf* branch = editor_.AddIf(after, Conditions(3), Below(2));
            // The NO side gets 0 to 3 instructions and may stay empty; the other side gets 1 to 6.
            EmitBody(branch->GetNoBranch(), depth + 1, loopDepth, Below(4));
            EmitBody(branch->GetNext(), depth + 1, loopDepth, BodyLength());
            // Returning the join makes the next instruction follow the whole branch rather than
            // land inside it.
            return YesEnd(*branch);
        }
        case 1: {
            // Half the counted loops get a counter; the rest get an empty name.
            const std::string counter = Below(2) == 0 ? Pick(counters_) : std::string();
            COrderFor* loop = editor_.AddFor(after, Below(2) == 0 ? Number() : Ref(Pick(ints_)), counter);
            // Only loops raise loopDepth, so break and continue can appear in this body but not in
            // branches outside any loop.
            EmitBody(loop, depth + 1, loopDepth + 1, BodyLength());
            return LoopEnd(*loop);
        }
        case 2: {
            COrderCondition* loop = editor_.AddConditionLoop(after, ORDER_WHILE, Conditions(3), Below(2));
            EmitBody(loop, depth + 1, loopDepth + 1, BodyLength());
            return LoopEnd(*loop);
        }
        default: {
            // Repeat loops take up to four conditions, while loops up to three.
            COrderCondition* loop = editor_.AddConditionLoop(after, ORDER_REPEAT, Conditions(4), Below(2));
            EmitBody(loop, depth + 1, loopDepth + 1, BodyLength());
            return LoopEnd(*loop);
        }
        }
    }

    // Must outlive this object; BuildLarge uses the object within one statement.
    CRoutine& routine_;
    ChainEditor editor_;
    int budget_;
    // A fixed seed, so two objects with the same budget build the same program.
    std::uint32_t state_ = 0x2545F491u;
    std::vector<std::string> ints_;
    std::vector<std::string> reals_;
    std::vector<std::string> counters_;
    std::string array_;
    std::vector<COrder*> targets_;  // goto targets: nodes already in the chain
};

}  // namespace

void BuildLarge(CTamar2Doc& document, int instructions) {
    document.OnNewDocument();
    document.programName = "LargeProgram";
    document.author = J("表ソ太郎");
    document.comment = J("大きなプログラム");
    // The object lives only for this statement; the nodes it adds stay in the document.
    LargeProgram(MainRoutine(document), instructions).Build();
}

// ---------------------------------------------------------------------------------------
// BuildDeeplyNested

void BuildDeeplyNested(CTamar2Doc& document, int depth) {
    // Only the first few loops are counted ones: each of those adds an index variable, and
    // a variable table holds at most 65535 entries in a file.
    constexpr int kMaxCountedLoops = 16;

    document.OnNewDocument();
    document.programName = "DeeplyNested";
    CRoutine& main = MainRoutine(document);
    ChainEditor editor(main);
    // Keeps the variable item rather than the identifier, since every use below needs the item.
    const std::string n = Ref(AddVariable(main, "n", TYPE_INT, J("深さ")));

    COrder* cursor = main.head;
    int countedLoops = 0;
    // Even levels are branches. Odd levels cycle by (level / 2) % 3: level 1 is a counted loop, 3
    // a while, 5 a repeat, and 7 a counted loop again. Once sixteen counted loops exist, those
    // levels fall to the else, where a remainder of 0 picks repeat.
    for (int level = 0; level < depth; ++level) {
        COrder* body = nullptr;
        if (level % 2 == 0) {
            // Compares n with the level number, so each branch's condition text differs.
            COrderIf* branch = editor.AddIf(cursor, {Cond(n, 2, std::to_string(level))}, 1);
            // The NO side holds one comment; the nesting continues on the other side.
            editor.AddPlain(branch->GetNoBranch(), ORDER_COMMENT, J("ソ側") + std::to_string(level));
            body = branch->GetNext();
        } else if ((level / 2) % 3 == 0 && countedLoops < kMaxCountedLoops) {
            body = editor.AddFor(cursor, "2");
            ++countedLoops;
        } else {
            const int kind = (level / 2) % 3 == 1 ? ORDER_WHILE : ORDER_REPEAT;
            body = editor.AddConditionLoop(cursor, kind, {Cond(n, 1, std::to_string(level))}, 1);
        }
        // The assignment goes into the new body and becomes the cursor, so the next level nests
        // inside this one rather than after it.
        cursor = editor.AddPlain(body, ORDER_ASSIGN, n + "=" + n + "+1");
    }
    editor.AddPlain(cursor, ORDER_DISPLAY, n);
}
