#include "codegen/CCodeGenPascal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <unordered_set>
#include <vector>

#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
#include "codegen/VariableItem.h"
#include "codegen/PascalPrinter.h"
#include "expr/ConditionText.h"
#include "expr/ExpressionReader.h"
#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"

namespace {



// Words a learner's name must not be in Pascal: the reserved words of the mode the file
// switches on, the modifiers that a name after another variable's declaration would be read
// as, result (a function's own result), and the names the generated code calls or defines at
// the program's level.
const std::unordered_set<std::string_view>& TakenWords() {
    static const std::unordered_set<std::string_view> words = {
        "and", "array", "as", "asm", "begin", "bitpacked", "case", "class", "const", "constructor", "destructor",
        "dispinterface", "dispose", "div", "do", "downto", "else", "end", "except", "exit", "exports", "false",
        "file", "finalization", "finally", "for", "function", "goto", "if", "implementation", "in", "inherited",
        "initialization", "inline", "interface", "is", "label", "library", "mod", "new", "nil", "not", "object",
        "of", "on", "operator", "or", "otherwise", "out", "packed", "procedure", "program", "property", "raise",
        "record", "reintroduce", "repeat", "resourcestring", "self", "set", "shl", "shr", "specialize", "string",
        "then", "threadvar", "to", "true", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor",
        "cvar", "export", "external", "public", "weakexternal", "result",
        // called or defined by the generated code
        "abs", "arccos", "arcsin", "arctan", "boolean", "char", "cos", "cosh", "delete", "exp", "fillchar", "floor",
        "frac", "hexof", "hexstr", "input", "int", "int64", "integer", "ioresult", "length", "ln", "longint", "math",
        "modulo", "ord", "output", "pow", "power", "random", "randomize", "readinteger", "readln", "readnumber",
        "readreal", "real", "signedof", "sin", "sinh", "sizeof", "sqrt", "str", "system", "tan", "tanh", "trunc",
        "writeln"};
    return words;
}

bool IsDigit(char c);

// A name of the form the routine's labels take ("label05", "label05b").
bool IsLabelName(std::string_view lower) {
    if (!lower.starts_with("label") || lower.size() == 5) {
        return false;
    }
    lower.remove_prefix(5);
    if (lower.ends_with('b')) {
        lower.remove_suffix(1);
    }
    return !lower.empty() && std::all_of(lower.begin(), lower.end(), IsDigit);
}

bool IsNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

// Literal text inside a Pascal string: an apostrophe is doubled.
std::string StringLiteral(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 1 && text[pos] == '\'') {
            result += '\'';
        }
        result.append(text.substr(pos, length));
        pos += length;
    }
    return result;
}

// Items render with the names Pascal takes, array indexes with C's meaning, and catalogue
// functions under their Pascal names.
class PascalRenderer : public ExpressionRenderer {
public:
    PascalRenderer(const CRoutine& routine, CCodeGenPascal& generator) : ExpressionRenderer(routine), generator_(generator) {}

    std::string RenderVariable(std::string_view item, int mode) const override {
        std::string rendered = ExpressionRenderer::RenderVariable(item, mode);
        if (mode != RENDER_PLAIN) {
            return rendered;
        }
        const CVariable* variable = VariableOf(item);
        if (variable == nullptr || !rendered.starts_with(variable->name)) {
            return rendered;  // an error text
        }
        if (variable->IsArray()) {
            return ArrayElement(*variable, item, rendered);
        }
        return generator_.NameOf(*variable) + rendered.substr(variable->name.size());
    }

    std::string RenderFunction(std::string_view item, bool paren) const override {
        const std::string name = ExpressionRenderer::RenderFunction(item, false);
        const std::string pascal(PascalPrinter::PascalFunction(name));
        return paren ? "(" + pascal + ")" : pascal;
    }

    // The variable of an item ("&%v" id "|" ..., with or without the opening marker).
    const CVariable* VariableOf(std::string_view item) const {
        if (item.starts_with(expr::kItemMarker)) {
            item.remove_prefix(expr::kItemMarker.size());
        }
        const std::size_t bar = cp932::Find(item, '|');
        if (!item.starts_with('v') || bar == std::string_view::npos) {
            return nullptr;
        }
        return FindVariable(item.substr(1, bar - 1));
    }

    // The scalar type of a variable item (an array's element type); -1 when unknown.
    int ScalarType(std::string_view item) const {
        const CVariable* variable = VariableOf(item);
        if (variable == nullptr) {
            return -1;
        }
        return variable->ElementType();
    }

private:
    // An element whose plain rendering is good: its index written again with C's meaning
    // (an integer quotient stays an integer, ".5" becomes 0.5), which the plain rendering
    // copies as typed.
    std::string ArrayElement(const CVariable& array, std::string_view item, const std::string& rendered) const {
        const std::size_t bar = cp932::Find(item, '|');
        const std::string_view suffix = item.substr(bar + 1);
        const std::size_t open = cp932::Find(suffix, "!&");
        const std::size_t close = cp932::Find(suffix, "&!", open + 2);
        const std::string index = expr::UnescapeIndex(suffix.substr(open + 2, close - open - 2));
        // The plain rendering is the name, the plainly rendered index in brackets, and what a
        // character's format adds after it.
        const std::string plainIndex = "[" + Render(index) + "]";
        if (rendered.compare(array.name.size(), plainIndex.size(), plainIndex) != 0) {
            return generator_.NameOf(array) + rendered.substr(array.name.size());
        }
        return generator_.NameOf(array) + "[" + generator_.ArithmeticText(Routine(), index) + "]" +
               rendered.substr(array.name.size() + plainIndex.size());
    }

    CCodeGenPascal& generator_;
};

// The condition node of a branch or loop head; null for a node of another kind or class.
// Asked of every node the program holds: the kind spares the cast for the others.
const COrderCondition* ConditionNode(const COrder& node) {
    const bool condition = node.kind == ORDER_IF || node.kind == ORDER_WHILE || node.kind == ORDER_REPEAT;
    return condition ? dynamic_cast<const COrderCondition*>(&node) : nullptr;
}

// Notes whether a display shows a real item in hexadecimal, or with its sign always: both
// need a support function.
void ScanDisplay(const PascalRenderer& renderer, std::string_view text, bool& hex, bool& signedForm) {
    for (std::size_t open; (open = codegen::FindItemMarker(text)) != std::string_view::npos;) {
        text.remove_prefix(open + 2);
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos) {
            return;
        }
        const std::string_view item = text.substr(0, close + 2);
        const CVariable* variable = renderer.VariableOf(item);
        if (variable != nullptr && variable->ElementType() == TYPE_REAL) {
            const std::string_view format = codegen::ItemFormat(*variable, item);
            const char letter = format.size() > 1 ? format[0] : '&';
            hex = hex || letter == 'x';
            signedForm = signedForm || letter == 'e' || letter == 'f';
        }
        text.remove_prefix(close + 2);
    }
}

// Whether an expression of the node calls a function of the math unit (the hyperbolic and
// inverse functions and the power): its text (an assignment, a display or input target,
// whose indexes may call one), a count, or a relation.
bool CallsMathUnit(const COrder& node) {
    static constexpr std::array<std::string_view, 6> mathItems = {"&%fpow&%", "&%ftanh&%", "&%fsinh&%",
                                                                   "&%fcosh&%", "&%facos&%", "&%fasin&%"};
    const auto calls = [](std::string_view text) {
        return text.find("&%f") != std::string_view::npos &&
               std::any_of(mathItems.begin(), mathItems.end(),
                           [text](std::string_view item) { return text.find(item) != std::string_view::npos; });
    };
    if (calls(node.text)) {
        return true;
    }
    if (const auto* loop = node.kind == ORDER_FOR ? dynamic_cast<const COrderFor*>(&node) : nullptr) {
        return calls(loop->countText);
    }
    const COrderCondition* condition = ConditionNode(node);
    if (condition == nullptr) {
        return false;
    }
    const int count = std::clamp(condition->conditionCount, 0, COrderCondition::kMaxConditions);
    return std::any_of(condition->conditions.begin(), condition->conditions.begin() + count, calls);
}

}  // namespace

CCodeGenPascal::CCodeGenPascal(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    // C's long has 64 bits on this system.
    typeNames = {"void ", "integer ", "int64 ", "real ", "Char ", "String "};
    relationOps = {"=", "<", ">", "<=", ">=", "<>"};
    blockOpen = "begin";
    blockClose = "end;";
    statementEnd = ";";
    trueLiteral = "true";
    falseLiteral = "false";
    // "{ }" would be ended by the second byte of some Shift_JIS characters ("マ" is 83 7D);
    // no second byte is "(", "*" or ")".
    commentOpen = "(* ";
    commentClose = " *)";
    indentUnit = "    ";
    extension = ".txt";
    NameVariables();
    ScanProgram();
}

void CCodeGenPascal::NameVariables() {
    // Pascal does not tell upper from lower case: of names C keeps apart only by case (x and
    // X), or a name that is also a routine's, the later is numbered. main's variables stand
    // beside the routines; a function's beside its own name.
    for (const auto& routine : Document().routines) {
        std::unordered_set<std::string> taken;
        for (const auto& other : Document().routines) {
            if (routine->name == "main" ? other.get() != routine.get() : other.get() == routine.get()) {
                taken.insert(Lower(PascalName(other->name)));
            }
        }
        for (const VariableTable* table : {&routine->arguments, &routine->locals}) {
            for (const auto& variable : *table) {
                const std::string name = PascalName(variable->name);
                std::string unique = name;
                for (int number = 2; taken.contains(Lower(unique)); ++number) {
                    unique = name + "_" + std::to_string(number);
                }
                taken.insert(Lower(unique));
                names_[variable.get()] = unique;  // every expression asks for it
            }
        }
    }
}

std::string CCodeGenPascal::NameOf(const CVariable& variable) const {
    const auto named = names_.find(&variable);
    return named != names_.end() ? named->second : PascalName(variable.name);
}

void CCodeGenPascal::ScanProgram() {
    for (const auto& routine : Document().routines) {
        const PascalRenderer renderer(*routine, *this);
        ForEachInFileOrder(routine->head, [&](COrder* node) {
            usesMath_ = usesMath_ || CallsMathUnit(*node);
            if (node->kind == ORDER_DISPLAY) {
                ScanDisplay(renderer, node->text, usesHex_, usesSigned_);
            } else if (node->kind == ORDER_INPUT) {
                const int type = renderer.ScalarType(node->text);
                readsInteger_ = readsInteger_ || type == TYPE_INT || type == TYPE_LONG;
                readsReal_ = readsReal_ || type == TYPE_REAL;
            }
        });
    }
}

// ---------------------------------------------------------------------------------------
// Words and renderings

std::string CCodeGenPascal::PascalName(std::string_view name) {
    const bool plain = !name.empty() && !IsDigit(name.front()) &&
                       std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(static_cast<unsigned char>(c)); });
    if (plain) {
        return TakenWords().contains(Lower(name)) || IsLabelName(Lower(name)) ? std::string(name) + "_" : std::string(name);
    }
    // Pascal names are ASCII: every other character is written as its bytes in hexadecimal.
    std::string result;
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = cp932::CharLength(name, pos);
        if (length == 1 && IsNameChar(static_cast<unsigned char>(name[pos]))) {
            result += name[pos];
        } else {
            result += '_';
            for (std::size_t i = 0; i < length; ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(name[pos + i]));
                result += hex;
            }
        }
        pos += length;
    }
    if (result.empty() || IsDigit(result.front())) {
        result.insert(0, "_");
    }
    return result;
}

std::string CCodeGenPascal::RenderExpression(const CRoutine& routine, std::string_view text) {
    return PascalRenderer(routine, *this).Render(text);
}

std::optional<CCodeGenPascal::Typed> CCodeGenPascal::TypedText(const CRoutine& routine, std::string_view text) {
    const expr::ExpressionTree& tree = Trees().Read(routine, text);
    if (!tree.Readable()) {
        return std::nullopt;
    }
    return Typed{PascalPrinter(tree, *this).Print(), tree.Root().type == expr::ValueType::Real};
}

std::string CCodeGenPascal::ItemText(const CRoutine& routine, std::string_view item) {
    if (const std::optional<codegen::SimpleItem> simple = codegen::SimpleItemOf(Reader(routine), item)) {
        const std::string& name = NameOf(*simple->variable);
        return simple->index == nullptr ? name : name + "[" + NameOf(*simple->index) + "]";
    }
    const expr::ExpressionTree& tree = Trees().Read(routine, item);
    return tree.IsLvalue() ? PascalPrinter(tree, *this).Print() : RenderExpression(routine, item);
}

std::string CCodeGenPascal::CommentLine(std::string_view text) {
    // One comment line for every line of the text, without the carriage return of a CR LF.
    std::string lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view piece = text.substr(0, end);
        if (end != std::string_view::npos && piece.ends_with('\r')) {
            piece.remove_suffix(1);
        }
        // An opening "(*" inside would nest: Free Pascal counts nested comments of this kind.
        std::string safe(piece);
        for (std::size_t pos; (pos = safe.find("(*")) != std::string::npos;) {
            safe.insert(pos + 1, " ");
        }
        lines += CCodeGen::CommentLine(safe);
        if (end == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

std::string CCodeGenPascal::RenderRelation(std::string_view relation) {
    const std::optional<expr::RelationParts> parts = expr::SplitRelation(relation);
    if (!parts || relation.find("&%b") != std::string_view::npos) {
        return CCodeGen::RenderRelation(relation);  // a boolean relation, or a damaged text
    }
    const CRoutine& routine = CurrentRoutine();
    return ArithmeticText(routine, parts->left) + relationOps[static_cast<std::size_t>(parts->code)] +
           ArithmeticText(routine, parts->right);
}

std::string CCodeGenPascal::RenderCondition(const COrderCondition& node) {
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    if (count == 1) {
        return RenderRelation(node.conditions[0]);
    }
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            result += node.andMode != 0 ? " and " : " or ";
        }
        result += "(" + RenderRelation(node.conditions[i]) + ")";
    }
    return result;
}

std::string CCodeGenPascal::ReturnStatement(const CRoutine&) {
    // Leaves the routine (the program, in main) where C returns.
    return "exit";
}

// ---------------------------------------------------------------------------------------
// Prologue and routine heads

void CCodeGenPascal::WritePrologue(CodeOutput& out) {
    std::string name = PascalName(programName);
    // The program's name may not be one of its own names.
    for (const auto& routine : Document().routines) {
        bool taken = Lower(PascalName(routine->name)) == Lower(name);
        for (const auto& variable : routine->locals) {
            taken = taken || Lower(NameOf(*variable)) == Lower(name);
        }
        if (taken) {
            name += "_program";
            break;
        }
    }
    out.Write("program " + name + "(input,output);\n");
    // 32-bit integers as in C, goto, and read errors left to the program to handle.
    out.Write("{$MODE OBJFPC}{$GOTO ON}{$I-}\n");
    if (usesMath_) {
        out.Write("uses math;\n");
    }
    // Every routine is known before the first is written, so that any may call any other.
    for (const CRoutine* routine : RoutinesInWritingOrder()) {
        if (std::string heading = RoutineHeading(*routine); !heading.empty()) {
            heading.erase(0, indentUnit.size());
            heading.insert(heading.size() - 1, " forward;");
            out.Write(heading);
        }
    }
    WriteReaders(out);
}

std::string CCodeGenPascal::RoutineHeading(const CRoutine& routine) const {
    if (routine.name == "main") {
        return {};
    }
    std::string parameters;
    for (const auto& argument : routine.arguments) {
        if (!parameters.empty()) {
            parameters += "; ";  // Pascal separates parameters of their own types with ";"
        }
        if (argument->IsArray()) {
            // C passes the array itself, whatever its size: what the routine changes in it the
            // caller sees.
            parameters += "var " + NameOf(*argument) + ":array of " + TypeWord(argument->ElementType());
        } else {
            parameters += NameOf(*argument) + ":" + TypeWord(argument->type);
        }
    }
    const std::string name = PascalName(routine.name);
    if (routine.returnType == -1 || TypeWord(routine.returnType) == typeNames[0]) {
        return indentUnit + "procedure " + name + "(" + parameters + ");\n";
    }
    return indentUnit + "function " + name + "(" + parameters + "):" + TypeWord(routine.returnType) + ";\n";
}

std::string CCodeGenPascal::FunctionResult(const CRoutine& routine) const {
    if (routine.name == "main" || routine.returnType == -1 || TypeWord(routine.returnType) == typeNames[0]) {
        return {};
    }
    const CVariable* result = VariableNamed(routine, "retValue");
    if (result == nullptr) {
        return {};
    }
    return indent + PascalName(routine.name) + " := " + NameOf(*result) + ";\n";
}

std::vector<const CRoutine*> CCodeGenPascal::RoutinesInWritingOrder() const {
    std::vector<const CRoutine*> order = CCodeGen::RoutinesInWritingOrder();
    std::stable_partition(order.begin(), order.end(), [](const CRoutine* routine) { return routine->name != "main"; });
    return order;
}

void CCodeGenPascal::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    blockClose = routine.name == "main" ? "end." : "end;";
    // A routine's heading comes before its labels and variables, which are its own.
    out.Write(RoutineHeading(routine));
    WriteLabels(routine, out);
    SetIndent(1);
    if (!routine.locals.empty()) {
        // "var" with nothing after it is an error.
        out.Write("var \n");
        out.Write("\n" + CommentLine(cp932::Literal("** 変数 **")) + "\n");
        WriteDeclarations(out);
    }
    out.Write("\n");
    WriteLibrarySection(out);
    out.Write(indent + blockOpen + "\n");
    if ((libraryFlags & LIB_RANDOM) != 0 && routine.name == "main") {
        out.Write(indent + "\trandomize;" + CommentLine(cp932::Literal("乱数初期化用")) + "\n");
    }
    if (routine.name != "main") {
        WriteInitialisation(out);
    }
}

void CCodeGenPascal::WriteInitialisation(CodeOutput& out) {
    // C declares every variable with 0 in it, on every call. main's variables are the
    // program's, which Pascal starts at 0; a routine's own start with whatever the stack holds.
    if (std::none_of(declarations.begin(), declarations.end(), [](const CVariable* variable) { return variable != nullptr; })) {
        return;
    }
    SetIndent(2);
    std::string lines = CommentLine(cp932::Literal("-- 変数初期化 --"));
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            continue;
        }
        const std::string name = NameOf(*variable);
        const bool number = variable->type == TYPE_INT || variable->type == TYPE_LONG || variable->type == TYPE_REAL;
        lines += indent + (number ? name + " := 0;\n" : "FillChar(" + name + ",SizeOf(" + name + "),0);\n");
    }
    out.Write(lines);
}

void CCodeGenPascal::WriteLabels(const CRoutine& routine, CodeOutput& out) {
    // A branch's NO branch first, then the branch and its YES branch with what follows.
    std::string labels;
    const auto add = [&labels](const std::string& label) {
        labels += (labels.empty() ? "" : ",") + label;
    };
    const flow::FlowRoutine& view = View();
    if (view.marks.empty()) {
        return;  // no jump: no label
    }
    const auto visit = [&](COrder& node) {
        if (node.kind == ORDER_LOOP_END) {
            if (view.FirstJumpTo(node) != nullptr) {
                add(LoopLabel(view.NumberOf(node), true));
                add(LoopLabel(view.NumberOf(node), false));
            }
        } else if (view.IsLabelled(node)) {
            add(LabelOfTarget(node));
        }
    };
    std::vector<COrderIf*> pending;
    COrder* node = routine.head;
    for (;;) {
        while (node != nullptr) {
            if (auto* branch = node->kind == ORDER_IF ? dynamic_cast<COrderIf*>(node) : nullptr) {
                pending.push_back(branch);
                node = branch->noBranch;
                continue;
            }
            visit(*node);
            const auto* join = node->kind == ORDER_JOIN ? dynamic_cast<const COrderJoin*>(node) : nullptr;
            if (join != nullptr && join->isNoSide == 1) {
                break;
            }
            node = node->next;
        }
        if (pending.empty()) {
            break;
        }
        visit(*pending.back());
        node = pending.back()->next;
        pending.pop_back();
    }
    if (!labels.empty()) {
        out.Write("label " + labels + ";\n");
    }
}

void CCodeGenPascal::WriteDeclarations(CodeOutput& out) {
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write("\n" + CommentLine(cp932::Literal("-------------------(以下ループ用変数)")));
            continue;
        }
        const std::string& comment = variable->IsLoopIndex() ? std::string("by tamarisk")
                                     : variable->comment.empty()              ? std::string("no comment")
                                                                              : variable->comment;
        std::string line = indent + NameOf(*variable);
        if (variable->IsArray()) {
            line += ":array[0..(" + std::to_string(variable->GetCount()) + "-1)] of " +
                    TypeWord(variable->ElementType());
        } else {
            line += ":" + TypeWord(variable->type);
        }
        out.Write(line + ";" + CommentLine(comment));
    }
    out.Write(CommentLine(cp932::Literal("-------------------(ここまで)")));
}

void CCodeGenPascal::WriteLibrarySection(CodeOutput& out) {
    if ((libraryFlags & ~static_cast<unsigned>(LIB_RANDOM)) == 0 && !usesHex_ && !usesSigned_) {
        return;
    }
    out.Write(CommentLine(cp932::Literal("---- 以下自動生成関数 ----")));
    // The functions stand at the left margin, and so does the begin line after them.
    const auto function = [&](std::string_view title, std::string_view note, const std::string& text) {
        SetIndent(0);
        out.Write(SupportFunction(title, note, text));
    };
    if ((libraryFlags & LIB_POW) != 0) {
        // exp(y*ln(abs(x))) loses the sign of a negative base and fails on 0.
        function("*- べき乗 ---------------*", "| このように自作します",
                 "function pow(x,y:real):real;\nbegin\n    pow := power(x,y);\nend;\n\n");
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        function("*- 余り ---------------*", "| 普通、Pascalでは p mod q と書きます",
                 "function modulo(p,q:integer):integer;\nbegin\n    modulo := p mod q;\nend;\n\n");
    }
    if ((libraryFlags & LIB_TAN) != 0) {
        function("*- タンジェント ---------------*", "| このように自作します",
                 "function tan(x:real):real;\nbegin\n    tan := sin(x)/cos(x);\nend;\n\n");
    }
    if ((libraryFlags & LIB_TANH) != 0) {
        function("*- ハイパボリックタンジェント ---------------*", "| このように自作します",
                 "function tanh(x:real):real;\nbegin\n    tanh := sinh(x)/cosh(x);\nend;\n\n");
    }
    if ((libraryFlags & LIB_FLOOR) != 0) {
        // int() cuts towards zero; below zero the floor is one less.
        function("*- 切り捨て ---------------*", "| 普通、Pascalでは int(x) と書きます",
                 "function floor(x:real):real;\nbegin\n    floor := int(x) - ord(frac(x) < 0);\nend;\n\n");
    }
    if (usesHex_) {
        function("*- 16進表示 ---------------*", "| このように自作します",
                 "function hexof(n:longint):string;\nvar\n    s:string;\nbegin\n    s := hexstr(n,8);\n"
                 "    while (length(s) > 1) and (s[1] = '0') do\n        delete(s,1,1);\n    hexof := s;\nend;\n\n");
    }
    if (usesSigned_) {
        // C's "%+8.2f" and "%+.2e": the sign always, the field at least the width given.
        function("*- 符号付き表示 ---------------*", "| このように自作します",
                 "function signedof(x:real; width,digits:integer; exponent:boolean):string;\nvar\n    s:string;\n"
                 "begin\n    if exponent then\n        str(x:digits+8,s)\n    else\n        str(x:0:digits,s);\n"
                 "    if s[1] = ' ' then\n        delete(s,1,1);\n    if s[1] <> '-' then\n        s := '+' + s;\n"
                 "    while length(s) < width do\n        s := ' ' + s;\n    signedof := s;\nend;\n\n");
    }
}

// The functions that read numbers, once for the whole program: every routine may read.
// The C program reads one line for every input and takes the number its start holds (blanks
// first, any text after it left), 0 when there is none or the input has ended; readln(x)
// would go on to the next line for a blank one. readnumber gives the longest start of the
// line that C reads as a number (val takes ".5" and "5." as they are), empty when none.
void CCodeGenPascal::WriteReaders(CodeOutput& out) {
    if (!readsInteger_ && !readsReal_) {
        return;
    }
    out.Write(SupportFunction("*- 数の読み込み ---------------*", "| 一行ずつ読み、数で始まらない行は 0 にします",
                              R"(function readnumber(fraction:boolean):string;
var
    s:string;
    i,start,digits,exponent:integer;
begin
    s := '';
    if not eof then
        readln(s);
    i := 1;
    while (i <= length(s)) and (s[i] in [#9..#13,' ']) do
        i := i + 1;
    start := i;
    if (i <= length(s)) and (s[i] in ['+','-']) then
        i := i + 1;
    digits := 0;
    while (i <= length(s)) and (s[i] in ['0'..'9']) do begin
        i := i + 1;
        digits := digits + 1;
    end;
    if fraction and (i <= length(s)) and (s[i] = '.') then begin
        i := i + 1;
        while (i <= length(s)) and (s[i] in ['0'..'9']) do begin
            i := i + 1;
            digits := digits + 1;
        end;
    end;
    if digits = 0 then
        i := start
    else if fraction and (i < length(s)) and (s[i] in ['e','E']) then begin
        exponent := i + 1;
        if s[exponent] in ['+','-'] then
            exponent := exponent + 1;
        if (exponent <= length(s)) and (s[exponent] in ['0'..'9']) then begin
            i := exponent;
            while (i <= length(s)) and (s[i] in ['0'..'9']) do
                i := i + 1;
        end;
    end;
    readnumber := copy(s,start,i-start);
end;

)"));
    if (readsInteger_) {
        // Digits past 32 bits are cut as C's int keeps them.
        out.Write(SupportFunction("*- 整数の読み込み ---------------*", "| 読めない時は 0 です", R"(function readinteger:int64;
var
    n:int64;
    code:integer;
begin
    val(readnumber(false),n,code);
    if code <> 0 then
        n := 0;
    readinteger := n;
end;

)"));
    }
    if (readsReal_) {
        out.Write(SupportFunction("*- 実数の読み込み ---------------*", "| 読めない時は 0 です", R"(function readreal:real;
var
    x:real;
    code:integer;
begin
    val(readnumber(true),x,code);
    if code <> 0 then
        x := 0;
    readreal := x;
end;

)"));
    }
}

std::string CCodeGenPascal::SupportFunction(std::string_view title, std::string_view note, const std::string& text) {
    return CommentLine(cp932::Literal(title)) + CommentLine(cp932::Literal(note)) + text;
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenPascal::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) {
    using flow::StatementKind;
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    WriteLabel(out, statement.IsLabelled(), statement.number, level);
    switch (statement.kind) {
    case StatementKind::Comment:
        out.Write(CommentLine(node.text));
        break;
    case StatementKind::End:
        out.Write(FunctionResult(routine));
        if (node.next != nullptr) {
            out.Write(indent + ReturnStatement(routine) + ";\n");
        }
        break;
    case StatementKind::Assign:
        if (const std::string assignment = AssignmentStatement(routine, node.text); !assignment.empty()) {
            out.Write(indent + assignment + ";\n");
        }
        break;
    case StatementKind::Display:
        out.Write(indent + DisplayStatement(routine, node.text) + "\n");
        break;
    case StatementKind::Input:
        out.Write(InputStatements(routine, node));
        break;
    case StatementKind::Branch:
        if (const COrderCondition* condition = ConditionNode(node)) {
            out.Write(indent + "if " + RenderCondition(*condition) + " then " + " begin\n");
        }
        break;
    case StatementKind::CountedLoop:
        out.Write(ForStatement(node, level, routine));
        break;
    case StatementKind::WhileLoop:
        if (const COrderCondition* condition = ConditionNode(node)) {
            out.Write(indent + "while " + RenderCondition(*condition) + " do begin\n");
        }
        break;
    case StatementKind::RepeatLoop:
        out.Write(indent + "repeat\n");
        break;
    case StatementKind::LoopEnd:  // without its head: closes a block one level out
        out.Write(LoopEndStatements(node, statement.jumpedTo, statement.number, level, routine));
        break;
    case StatementKind::Goto:
    case StatementKind::Break:
    case StatementKind::Continue:
        out.Write(JumpStatement(statement));
        break;
    case StatementKind::Direct:
    case StatementKind::Call:
        out.Write(indent + DirectStatement(routine, node.text) + ";\n");
        break;
    case StatementKind::Other:  // the start node and unknown kinds: a label at most
        break;
    }
}

void CCodeGenPascal::WriteLabel(CodeOutput& out, bool labelled, std::int32_t number, int level) {
    SetIndent(level);
    if (labelled) {
        out.Write(LabelNumbered(number) + ":\n");
    }
}

void CCodeGenPascal::PrintJoin(CodeOutput& out, const COrder& join, int level) {
    WriteLabel(out, View().IsLabelled(join), View().NumberOf(join), level);
}

void CCodeGenPascal::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) {
    out.Write(LoopEndStatements(*loop.end, loop.endJumpedTo, loop.endNumber, level + 1, CurrentRoutine()));
}

void CCodeGenPascal::PrintElse(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent + "end else begin\n");
}

void CCodeGenPascal::PrintBranchEnd(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent + "end;\n");
}

std::string CCodeGenPascal::AssignmentStatement(const CRoutine& routine, std::string_view text) {
    const std::size_t open = codegen::FindItemMarker(text);
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t close = codegen::FindItemMarker(text, open + 2);
    if (close == std::string_view::npos) {
        return {};
    }
    const std::string_view target = text.substr(open, close + 2 - open);
    std::string_view right = text.substr(close + 2);
    right.remove_prefix(std::min<std::size_t>(1, right.size()));  // the "=" of the stored assignment
    const PascalRenderer renderer(routine, *this);
    std::string statement = RenderExpression(routine, text.substr(0, open)) + ItemText(routine, target) + " := ";
    const std::optional<Typed> value = TypedText(routine, right);
    if (!value) {
        return statement + RenderExpression(routine, right);
    }
    const int targetType = renderer.ScalarType(target);
    if (value->real && (targetType == TYPE_INT || targetType == TYPE_LONG)) {
        // C cuts a real given to an integer towards zero; Pascal asks for it.
        return statement + "trunc(" + value->text + ")";
    }
    return statement + value->text;
}

// Direct code is the learner's own; it is written as Pascal reads it where that is plain to
// see: the program's names for the routine's variables and the routines, and an assignment
// typed as C writes it ("x = nibai(x)") with Pascal's ":=". A closing ";" is left out.
std::string CCodeGenPascal::DirectStatement(const CRoutine& routine, std::string_view text) {
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    const std::size_t equals = CAssignmentSign(text);
    if (equals == std::string_view::npos) {
        return DirectNames(routine, text);
    }
    std::string_view target = text.substr(0, equals);
    while (target.ends_with(' ') || target.ends_with('\t')) {
        target.remove_suffix(1);
    }
    const std::string_view right = text.substr(equals + 1);
    const CVariable* variable = VariableNamed(routine, target);
    const std::optional<Typed> value = TypedText(routine, right);
    std::string statement = DirectNames(routine, target) + " :=";
    if (!value) {
        return statement + DirectNames(routine, right);
    }
    const int type = variable == nullptr ? -1 : variable->ElementType();
    return statement + (value->real && (type == TYPE_INT || type == TYPE_LONG) ? " trunc(" + value->text + ")" : value->text);
}

// The position of the "=" of an assignment written as C writes it: the first "=" outside
// quotes, not part of "==", "<=", ">=", "!=" or ":=", after a target without parentheses.
std::size_t CCodeGenPascal::CAssignmentSign(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        const char c = text[pos];
        if (c == '(' || c == '\'' || c == '"') {
            return std::string_view::npos;
        }
        if (c == '=') {
            const bool paired = (pos > 0 && std::string_view(":<>!=").find(text[pos - 1]) != std::string_view::npos) ||
                                (pos + 1 < text.size() && text[pos + 1] == '=');
            return paired || pos == 0 ? std::string_view::npos : pos;
        }
    }
    return std::string_view::npos;
}

// The text with every name of a variable of the routine, or of a routine, as the program
// writes it; quoted text is copied as it is.
std::string CCodeGenPascal::DirectNames(const CRoutine& routine, std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\'' || c == '"') {
            const std::size_t close = text.find(c, pos + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            result.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        const auto isNamePart = [&](std::size_t at) {
            return IsNameChar(static_cast<unsigned char>(text[at])) || static_cast<unsigned char>(text[at]) >= 0x80;
        };
        if (!isNamePart(pos)) {
            result += c;
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && isNamePart(end)) {
            end += cp932::CharLength(text, end);
        }
        const std::string_view name = text.substr(pos, end - pos);
        pos = end;
        if (IsDigit(name.front())) {
            result.append(name);
        } else if (const CVariable* variable = VariableNamed(routine, name)) {
            result += NameOf(*variable);
        } else if (RoutineNamed(name) != nullptr) {
            result += PascalName(name);
        } else {
            result.append(name);
        }
    }
    return result;
}

std::string CCodeGenPascal::ArithmeticText(const CRoutine& routine, std::string_view text) {
    const std::optional<Typed> value = TypedText(routine, text);
    return value ? value->text : RenderExpression(routine, text);
}

std::string CCodeGenPascal::DisplayStatement(const CRoutine& routine, std::string_view text) {
    // The literal pieces and the items in order, separated by commas; an empty literal is
    // left out.
    std::string arguments;
    const auto add = [&arguments](const std::string& argument) {
        arguments += (arguments.empty() ? "" : ",") + argument;
    };
    const auto addLiteral = [&add](std::string_view literal) {
        if (!literal.empty()) {
            add("'" + StringLiteral(literal) + "'");
        }
    };
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            addLiteral(text);
            break;
        }
        addLiteral(text.substr(0, open));
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos || close == 0) {
            break;  // the display is cut at an item without its closing marker
        }
        const std::string_view item = text.substr(0, close + expr::kItemMarker.size());
        add(DisplayItem(routine, item));
        text.remove_prefix(item.size());
    }
    return "writeln(" + arguments + ");";
}

std::string CCodeGenPascal::DisplayItem(const CRoutine& routine, std::string_view item) {
    const PascalRenderer renderer(routine, *this);
    const std::string name = ItemText(routine, "&%" + std::string(item));
    const CVariable* variable = renderer.VariableOf(item);
    const int type = variable == nullptr ? -1 : variable->ElementType();
    switch (type) {
    case TYPE_INT:
    case TYPE_LONG:
    case TYPE_CHAR:
    case TYPE_TEXT:
    case TYPE_BOOL:
        return name;
    case TYPE_REAL:
        break;
    default:
        return name + "/error!) ";
    }
    const std::string_view format = codegen::ItemFormat(*variable, item);
    const char letter = format.size() <= 1 ? '&' : format[0];
    const char after = format.size() > 1 ? format[1] : '&';
    // The fields of C's conversions: "%f" has no width and six decimals, "%d" and "%X" show
    // the integer part, "%+8.nf" and "%+.ne" the sign always.
    // The format dialog takes 1 to 11 digits, written as the character '0' plus the count.
    const bool counted = after >= '0' && after <= '0' + 11;
    const std::string digits = std::to_string(counted ? after - '0' : 6);
    switch (letter) {
    case '&':
        return name + ":0:6";
    case 'd':
        return "trunc(" + name + ")";
    case 'x':
        return "hexof(trunc(" + name + "))";
    case 'e':
        return counted || after == '&' ? "signedof(" + name + ",0," + digits + ",true)" : name + "/error!";
    case 'f':
        if (counted || after == '&') {
            return "signedof(" + name + "," + (counted ? "8" : "0") + "," + digits + ",false)";
        }
        return name + "/error!";
    default:
        return name + "/error!";
    }
}

std::string CCodeGenPascal::InputStatements(const CRoutine& routine, const COrder& node) {
    const std::string target = ItemText(routine, node.text);
    const std::string prompt = indent + "writeln('" + StringLiteral(node.text2) + "');\n";
    switch (PascalRenderer(routine, *this).ScalarType(node.text)) {
    case TYPE_INT:
    case TYPE_LONG:
        return prompt + indent + target + " := readinteger;\n";
    case TYPE_REAL:
        return prompt + indent + target + " := readreal;\n";
    default:
        // Past the end of the input the variable gets 0 as the C program's read functions
        // give; the error is taken so that output goes on.
        return prompt + indent + "readln(" + target + ");\n" + indent + "if IOResult <> 0 then " + target + " := 0;\n";
    }
}

// A counted loop as C runs it: the count is worked out again before every pass (the body may
// change it), and the index counts on to the count, so Pascal's for, which takes its bound
// once, is not used. The index is raised at the loop's end, after the label a next-pass
// jump goes to.
std::string CCodeGenPascal::ForStatement(const COrder& node, int level, const CRoutine& routine) {
    const auto* loop = dynamic_cast<const COrderFor*>(&node);
    if (loop == nullptr) {
        return {};
    }
    const std::string index = ItemText(routine, loop->indexRef);
    std::string text = indent + index + " := 0;\n" + indent + "while " + index + " < (" +
                       ArithmeticText(routine, loop->countText) + ") do begin\n";
    SetIndent(++level);
    if (!loop->counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        const std::string counter = ItemText(routine, "&%v" + loop->counterName + "|&%");
        text += indent + counter + " := " + index + ";" + CommentLine(cp932::Literal("回数カウンタ"));
    }
    return text;
}

std::string CCodeGenPascal::LoopEndStatements(const COrder& node, bool labelled, std::int32_t number, int level,
                                              const CRoutine& routine) {
    SetIndent(level);
    std::string text;
    if (labelled) {
        text += LoopLabel(number, false) + ":;\n";
    }
    const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node);
    const COrder* head = loopEnd != nullptr ? loopEnd->head : nullptr;
    if (const auto* counted = head != nullptr ? dynamic_cast<const COrderFor*>(head) : nullptr) {
        const std::string index = ItemText(routine, counted->indexRef);
        text += indent + index + " := " + index + " + 1;\n";
    }
    SetIndent(--level);
    const COrderCondition* condition =
        head != nullptr && head->kind == ORDER_REPEAT ? ConditionNode(*head) : nullptr;
    text += condition != nullptr ? indent + "until " + RenderCondition(*condition) + ";\n" : indent + "end;\n";
    if (labelled) {
        text += LoopLabel(number, true) + ":;\n";
    }
    return text;
}

std::string CCodeGenPascal::LoopLabel(std::int32_t number, bool after) const {
    return LabelNumbered(number) + (after ? "b" : "");
}

std::string CCodeGenPascal::JumpStatement(const flow::FlowStatement& jump) const {
    if (jump.target == nullptr) {
        return indent + "goto !error!;\n";
    }
    if (jump.kind == flow::StatementKind::Break) {
        return indent + "goto " + LoopLabel(View().NumberOf(*jump.target), true) + ";\n";
    }
    return indent + "goto " + LabelOfTarget(*jump.target) + ";\n";
}
