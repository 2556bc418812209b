#include "codegen/CCodeGenBasic.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <optional>

#include "codegen/BasicPrinter.h"
#include "codegen/CodeOutput.h"
#include "codegen/IntegerLiterals.h"
#include "codegen/ItemMarker.h"
#include "codegen/VariableItem.h"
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

// The strings keyboard input is read through: a line, and the integer at its start. The
// program's own variables are numbers, so no name of theirs can be one of these.
constexpr char kReadLine[] = "KB.LINE$";
constexpr char kReadNumber[] = "KB.NUMBER$";
constexpr int kFirstHeaderIndex = 20;
constexpr int kBodyLevel = 2;  // the level a routine's nodes are written at
constexpr int kRelationCodes = 6;


// "%4d": right-aligned in four columns.
std::string Number4(int number) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    std::string text(length < 4 ? 4 - length : 0, ' ');  // "%4d": right-aligned in four
    return text.append(digits, length);
}

// Words of the interpreter that a variable may not be called (compared without case).
constexpr std::array<std::string_view, 141> kKeywords = {
    "abs", "and", "append", "as", "asc", "atn", "base", "call", "case", "cdbl", "chain", "chdir",
    "chr", "cint", "clear", "close", "cls", "common", "cos", "csng", "cvd", "cvi", "cvs", "data",
    "date", "def", "defdbl", "defint", "defsng", "defstr", "delete", "dim", "do", "edit", "else",
    "elseif", "end", "environ", "eof", "eqv", "erase", "erl", "err", "error", "exit", "exp",
    "field", "files", "fix", "for", "function", "get", "go", "gosub", "goto", "hex", "if", "imp",
    "inkey", "input", "instr", "int", "is", "kill", "left", "len", "let", "line", "list", "load",
    "loc", "locate", "lof", "log", "loop", "lset", "merge", "mid", "mkd", "mkdir", "mki", "mks",
    "mod", "name", "new", "next", "not", "num", "oct", "on", "open", "option", "or", "output",
    "pos", "print", "put", "quit", "random", "randomize", "read", "rem", "renum", "restore",
    "return", "right", "rmdir", "rnd", "rset", "run", "save", "select", "sgn", "sin", "space",
    "spc", "sqr", "step", "stop", "str", "string", "sub", "swap", "system", "tab", "tan", "then",
    "time", "timer", "to", "troff", "tron", "unnum", "until", "using", "val", "wend", "while",
    "width", "write", "xor",
};
// Beginnings a name may not have: the interpreter reads an operator (and, or, not, xor,
// eqv, imp, mod, then) at the start of any name ("order" is "or" and "der"), and a user
// function in a name that begins with "fn".
constexpr std::array<std::string_view, 9> kKeywordBeginnings = {"and", "eqv", "fn",  "imp", "mod",
                                                                 "not", "or",  "then", "xor"};
// The longest names the interpreter holds: it cannot read a name of 44 characters, and a
// routine's variables carry "." and the routine's name after their own.
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestRoutineName = 15;

// Asked for every variable a line names: the words are searched by halves.
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end()));

bool IsKeyword(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::binary_search(kKeywords.begin(), kKeywords.end(), std::string_view(lower)) ||
           std::any_of(kKeywordBeginnings.begin(), kKeywordBeginnings.end(),
                       [&lower](std::string_view beginning) { return lower.starts_with(beginning); });
}

// A name the interpreter reads as a variable: an ASCII letter, then letters, digits, "_".
bool IsPlainName(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (std::isalnum(byte) || c == '_');
    });
}

// A name the interpreter reads as the name it is, no longer than longest.
bool IsReadableName(std::string_view name, std::size_t longest) {
    return name.size() <= longest && IsPlainName(name) && !IsKeyword(name);
}

// Renders variables under the names BasicName gives, followed by the routine's suffix, and
// the index of an array element as C reads it (indexText); everything else as the routine
// does. Plain renderings go through RenderText: Render is what the renderer calls for an
// element's index.
class BasicRenderer : public ExpressionRenderer {
public:
    using IndexText = std::function<std::string(std::string_view index)>;

    BasicRenderer(const CRoutine& routine, std::string_view suffix, IndexText indexText)
        : ExpressionRenderer(routine), suffix_(suffix), indexText_(std::move(indexText)) {}

    std::string Render(std::string_view index) const override { return indexText_(index); }

    std::string RenderVariable(std::string_view item, int mode) const override {
        std::string result = ExpressionRenderer::RenderVariable(item, mode);
        if (mode != RENDER_PLAIN) {
            return result;
        }
        std::string_view id = item.starts_with(expr::kItemMarker) ? item.substr(expr::kItemMarker.size()) : item;
        id.remove_prefix(std::min<std::size_t>(1, id.size()));  // the kind letter
        const CVariable* variable = FindVariable(id.substr(0, std::min(id.size(), cp932::Find(id, '|'))));
        if (variable != nullptr && result.starts_with(variable->name)) {
            const std::string name = CCodeGenBasic::BasicName(*variable) + std::string(suffix_);
            if (name != variable->name) {
                result.replace(0, variable->name.size(), name);
            }
        }
        return result;
    }

private:
    std::string_view suffix_;
    IndexText indexText_;
};

// Every "[" made "(" and every "]" made ")", stepping over double-byte characters, whose
// second byte may equal either.
void RoundBrackets(std::string& text) {
    // Asked of every line: one pass over the bytes, where a search for either of two
    // characters would search the pair for each byte.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '[' || c == ']'; })) {
        return;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        // Bytes below 0x80 are characters of their own: only a higher one asks how long its
        // character is.
        const std::size_t length = c < 0x80 ? 1 : cp932::CharLength(text, pos);
        if (c == '[') {
            text[pos] = '(';
        } else if (c == ']') {
            text[pos] = ')';
        }
        pos += length;
    }
}

// A text as a BASIC string expression: in double quotes, a double quote inside joined in as
// CHR$(34), which a BASIC string cannot hold otherwise. Joined with "+", so that it stays one
// expression in a PRINT USING list too.
std::string Quoted(std::string_view text) {
    std::string result;
    std::string run;  // the characters since the last double quote
    const auto join = [&result](std::string_view piece) {
        result.append(result.empty() ? "" : "+").append(piece);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 1 && text[pos] == '"') {
            if (!run.empty()) {
                join("\"" + run + "\"");
                run.clear();
            }
            join("CHR$(34)");
        } else {
            run.append(text.substr(pos, length));
        }
        pos += length;
    }
    if (!run.empty() || result.empty()) {
        join("\"" + run + "\"");
    }
    return result;
}

// True for a double-byte character whose second byte is one the PRINT USING template reads
// as a format character ("\", "^", "_"): such a character cannot stand in the template.
bool HasFormatTrailByte(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 2) {
            const char trail = text[pos + 1];
            if (trail == '\\' || trail == '^' || trail == '_') {
                return true;
            }
        }
        pos += length;
    }
    return false;
}

// Literal text inside a PRINT USING template: every ASCII format character is preceded by
// "_", which makes the next character literal.
std::string TemplateLiteral(std::string_view text) {
    static constexpr std::string_view kFormatCharacters = "#&!\\*$^+_";
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 1 && kFormatCharacters.find(text[pos]) != std::string_view::npos) {
            result += '_';
        }
        result.append(text.substr(pos, length));
        pos += length;
    }
    return result;
}

// The picture of a display item by its variable's type (arrays by their element type) and,
// for reals, its format letter and the character after it.
std::string Picture(int type, std::string_view format) {
    const char letter = format.empty() ? '&' : format[0];
    const char digit = format.size() > 1 ? format[1] : '&';
    const int count = std::max(0, digit - '0');
    switch (type) {
    case TYPE_INT:
    case TYPE_LONG:
        return " ######## ";
    case TYPE_REAL:
        switch (letter) {
        case '&':
            return " ######.#### ";
        case 'd':
            return " ########## ";
        case 'x':
            // The digits come as a string (DisplayArgument), printed as they are, close to
            // the text before them as C's "%X" prints them.
            return "&";
        case 'e':
            if (digit == '&') {
                return " ##########.#### ";
            }
            return " " + std::string(count, '#') + "." + std::string(count, '#') + " ";
        case 'f':
            // No "^^^^" exponent field: bwbasic prints the number in fixed point whatever
            // follows it, and reads "^" as a field of its own that takes the next value. In
            // fixed point, the digits after the point are those the C program prints.
            if (digit == '&') {
                return " +#.######## ";
            }
            return " +#." + std::string(count, '#') + " ";
        default:
            return "/error!";
        }
    case TYPE_CHAR:
        return "& &";
    case TYPE_TEXT:
        return "&         &";
    case TYPE_BOOL:
        return "i1";
    default:
        return "/error!) ";
    }
}

// What PRINT USING receives for a display item: a real shown as an integer or in
// hexadecimal is cut to its whole part first, as C cuts it (the picture alone would round).
std::string DisplayArgument(int type, std::string_view format, std::string plain) {
    if (type != TYPE_REAL || format.empty()) {
        return plain;
    }
    if (format[0] == 'd') {
        return BasicPrinter::WholePart(plain);
    }
    if (format[0] == 'x') {
        return "HEX$(" + BasicPrinter::WholePart(plain) + ")";
    }
    return plain;
}

// True when a word of the text begins with THEN or ELSE, in any case, which bwbasic takes for
// an IF's own wherever it stands on the IF's line.
bool HoldsThenOrElse(std::string_view text) {
    bool wordStart = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        const bool letter = c < 0x80 && (std::isalnum(c) != 0 || c == '_' || c == '.');
        if (letter && wordStart) {
            std::string word(text.substr(pos, 4));
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char w) { return static_cast<char>(std::tolower(w)); });
            if (word == "then" || word == "else") {
                return true;
            }
        }
        wordStart = !letter;
        pos += cp932::CharLength(text, pos);
    }
    return false;
}

// An item of expression text without its opening marker, as the renderer's type queries take it.
std::string_view ItemOf(std::string_view text) {
    return text.starts_with(expr::kItemMarker) ? text.substr(expr::kItemMarker.size()) : text;
}

// The condition node of a branch or loop head; null for a node of another kind or class.
// Asked of every node the program holds: the kind spares the cast for the others.
const COrderCondition* AsCondition(const COrder* node) {
    const bool condition = node->kind == ORDER_IF || node->kind == ORDER_WHILE || node->kind == ORDER_REPEAT;
    return condition ? dynamic_cast<const COrderCondition*>(node) : nullptr;
}

// Calls visit with each text of the node that may hold expression items: its own text, the
// relations of its condition, a counted loop's count and index.
template <typename Visit>
void ForEachExpressionText(const COrder& node, const Visit& visit) {
    visit(std::string_view(node.text));
    if (const COrderCondition* condition = AsCondition(&node)) {
        const int count = std::clamp(condition->conditionCount, 0, COrderCondition::kMaxConditions);
        std::for_each(condition->conditions.begin(), condition->conditions.begin() + count,
                      [&visit](const std::string& relation) { visit(std::string_view(relation)); });
    } else if (const auto* loop = node.kind == ORDER_FOR ? dynamic_cast<const COrderFor*>(&node) : nullptr) {
        visit(std::string_view(loop->countText));
        visit(std::string_view(loop->indexRef));
    }
}

// True when the text calls the function, as an item of its own or inside an element's index
// (where the item's markers are escaped).
bool UsesFunction(std::string_view text, std::string_view name) {
    for (std::string_view marker : {expr::kItemMarker, expr::kEscapedMarker}) {
        for (std::size_t pos = text.find(marker); pos != std::string_view::npos; pos = text.find(marker, pos + 1)) {
            const std::string_view item = text.substr(pos + marker.size());
            if (item.starts_with('f') && item.substr(1).starts_with(name) && item.substr(1 + name.size()).starts_with(marker)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

CCodeGenBasic::CCodeGenBasic(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    typeNames = {"", "INT ", "INT", "DBL ", "STR ", "STR "};
    relationOps = {"=", "<", ">", "<=", ">=", "<>"};
    trueLiteral = "1";
    falseLiteral = "0";
    commentOpen = "REM ";
    indentUnit = "  ";
    extension = ".bas";
    ScanNodes();
}

void CCodeGenBasic::ScanNodes() {
    // A function is defined wherever it is used, not only in assignments: in conditions,
    // loop counts and the indexes of array elements too.
    struct FunctionUse {
        std::string_view name;
        unsigned library;  // bits of libraryFlags
        unsigned extra;    // bits of extraFunctions_
    };
    static constexpr std::array<FunctionUse, 11> kFunctions = {{
        {"floor", LIB_FLOOR, 0},
        {"pow", LIB_POW, 0},
        {"mod", LIB_MOD, 0},
        {"random", LIB_RANDOM, 0},
        {"tan", LIB_TAN, 0},
        {"tanh", LIB_TANH, 0},
        {"sqrt", LIB_SQRT, 0},
        {"asin", 0, FN_ASIN},
        {"acos", 0, FN_ACOS},
        {"sinh", 0, FN_SINH},
        {"cosh", 0, FN_COSH},
    }};
    std::size_t displays = 0;
    std::size_t nodes = 0;
    for (const auto& routine : Document().routines) {
        ForEachInFileOrder(routine->head, [&](COrder* node) {
            ++nodes;
            displays += node->kind == ORDER_DISPLAY ? 1 : 0;
            ForEachExpressionText(*node, [this](std::string_view text) {
                if (!codegen::MayHoldItemOfKind(text, 'f')) {
                    return;
                }
                for (const FunctionUse& function : kFunctions) {
                    if (UsesFunction(text, function.name)) {
                        libraryFlags |= function.library;
                        extraFunctions_ |= function.extra;
                    }
                }
            });
            if (node->kind == ORDER_ASSIGN && NeedsTruncation(*routine, node->text)) {
                truncated_.insert(node);
            }
            if (node->kind == ORDER_INPUT && ReadsInteger(*routine, *node)) {
                readsIntegers_ = true;
            }
        });
    }
    // Both made while numbering, without growing step by step.
    displayLines_.reserve(displays);
    lineIndexes_.reserve(nodes);
}

// ---------------------------------------------------------------------------------------
// Lines

std::size_t CCodeGenBasic::FormBytes(std::string_view text) const {
    if (GetTextForm() == TextForm::ShiftJisCrLf) {
        return text.size();
    }
    std::size_t bytes = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        bytes += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : 3;  // no CP932 character is wider in UTF-8
    }
    return bytes;
}

std::string CCodeGenBasic::FitLine(std::string line) const {
    // line has no line feed yet; cut at a character boundary to what the interpreter reads.
    // No CP932 character takes more than three bytes in UTF-8: a short line fits in any form.
    if (line.size() * 3 <= kLineBytes || FormBytes(line) <= kLineBytes) {
        line += '\n';
        return line;
    }
    std::size_t bytes = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t length = cp932::CharLength(line, pos);
        const std::size_t cost = FormBytes(std::string_view(line).substr(pos, length));
        if (bytes + cost > kLineBytes) {
            break;
        }
        bytes += cost;
        pos += length;
    }
    line.resize(pos);
    return line + "\n";
}

std::string CCodeGenBasic::NumberedLine(int index, std::string_view text) {
    return LineNumbered(1000 + 10 * index, text);
}

std::string CCodeGenBasic::LineNumbered(int number, std::string_view text) {
    lineNumber_ = number;
    std::string line = Number4(lineNumber_) + " ";
    line.append(text.substr(0, text.ends_with('\n') ? text.size() - 1 : text.size()));
    RoundBrackets(line);
    return FitLine(std::move(line));
}

std::string CCodeGenBasic::CommentAt(int index, std::string_view text) {
    lineNumber_ = 1000 + 10 * index;
    std::string line = Number4(lineNumber_) + " " + commentOpen;
    line.append(text.substr(0, std::min(text.size(), cp932::Find(text, '\n'))));
    return FitLine(std::move(line));
}

std::string CCodeGenBasic::CommentLine(std::string_view text) {
    return CommentAt((lineNumber_ + 10 - 1000) / 10, text);
}

int CCodeGenBasic::LineOf(const COrder* node) const {
    return 1000 + 10 * (node != nullptr ? LineIndexOf(*node) : 0);
}

int CCodeGenBasic::LineIndexOf(const COrder& node) const {
    const int* found = lineIndexes_.find(&node);
    return found != nullptr ? *found : 0;
}

// ---------------------------------------------------------------------------------------
// Rendering

std::string CCodeGenBasic::Plain(const CRoutine& routine, std::string_view text) {
    return BasicRenderer(routine, SuffixOf(routine), IndexText(routine)).RenderText(text, RENDER_PLAIN);
}

std::string CCodeGenBasic::RenderExpression(const CRoutine& routine, std::string_view text) {
    std::string rendered = Plain(routine, text);
    if (!ItemOf(text).starts_with('f')) {
        return rendered;  // a variable, whatever it is called
    }
    return std::string(BasicPrinter::FunctionNamed(rendered));
}

const expr::ExpressionTree& CCodeGenBasic::Read(const CRoutine& routine, std::string_view text) {
    if (nesting_ == 0) {
        return Trees().Read(routine, text);
    }
    if (nestedTrees_.size() < nesting_) {
        nestedTrees_.resize(nesting_);
    }
    expr::ExpressionTree& tree = nestedTrees_[nesting_ - 1];
    Reader(routine).Read(text, tree);
    return tree;
}

std::string CCodeGenBasic::PlainElement(const CRoutine& routine, std::string_view item) {
    ++nesting_;
    std::string rendered = Plain(routine, item);
    --nesting_;
    return rendered;
}

const std::string& CCodeGenBasic::VariableName(const CRoutine& routine, const CVariable& variable) {
    const auto named = variableNames_.find(&variable);
    if (named != variableNames_.end()) {
        return named->second;
    }
    return variableNames_.emplace(&variable, BasicName(variable) + SuffixOf(routine)).first->second;
}

std::optional<CCodeGenBasic::Arithmetic> CCodeGenBasic::ArithmeticOf(const CRoutine& routine, std::string_view text) {
    const expr::ExpressionTree& tree = Read(routine, text);
    if (!tree.Readable()) {
        return std::nullopt;
    }
    const BasicPrinter printer(tree, *this, routine);
    if (!printer.Writes()) {
        return std::nullopt;
    }
    return Arithmetic{printer.Print(), tree.Root().type != expr::ValueType::Real, printer.NegativeZero()};
}

std::optional<std::string> CCodeGenBasic::PrintedItem(const CRoutine& routine, std::string_view item) {
    if (const std::optional<codegen::SimpleItem> simple = codegen::SimpleItemOf(Reader(routine), item)) {
        return SimpleText(routine, *simple);
    }
    const expr::ExpressionTree& tree = Read(routine, item);
    if (!tree.IsLvalue()) {
        return std::nullopt;
    }
    const BasicPrinter printer(tree, *this, routine);
    if (!printer.Writes()) {
        return std::nullopt;
    }
    return printer.Print();
}

std::string CCodeGenBasic::SimpleText(const CRoutine& routine, const codegen::SimpleItem& item) {
    const std::string& name = VariableName(routine, *item.variable);
    return item.index == nullptr ? name : name + "[" + VariableName(routine, *item.index) + "]";
}

std::string CCodeGenBasic::ItemText(const CRoutine& routine, std::string_view item) {
    if (std::optional<std::string> printed = PrintedItem(routine, item)) {
        return std::move(*printed);
    }
    return Plain(routine, item);
}

std::string CCodeGenBasic::BasicName(const CVariable& variable) {
    if (IsReadableName(variable.name, kLongestName)) {
        return variable.name;
    }
    // "." is no character of a C name, so no other variable can be called so.
    return "V." + variable.id;
}

bool CCodeGenBasic::IsMain(const CRoutine& routine) {
    return routine.name == "main";
}

const std::string& CCodeGenBasic::SuffixOf(const CRoutine& routine) {
    const auto known = suffixes_.find(&routine);
    if (known != suffixes_.end()) {
        return known->second;
    }
    // Every variable of BASIC is the whole program's: a routine's own are told apart from
    // those of main and of other routines by "." and the routine's name ("." is no
    // character of a C name), or its place in the program when the interpreter cannot
    // read the name (a "." before a digit ends a BASIC name).
    std::string suffix;
    if (!IsMain(routine)) {
        suffix = ".R" + std::to_string(suffixes_.size() + 1);
        if (IsReadableName(routine.name, kLongestRoutineName)) {
            suffix = "." + routine.name;
        }
    }
    return suffixes_.emplace(&routine, std::move(suffix)).first->second;
}

std::string CCodeGenBasic::DirectStatement(const CRoutine& routine, std::string_view text) {
    while (!text.empty() && (text.back() == ';' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    std::string calls;
    std::string statement = DirectText(routine, text, calls);
    if (calls.empty()) {
        return statement;
    }
    // A call alone leaves nothing after its GOSUB.
    const bool callOnly = std::all_of(statement.begin(), statement.end(), [](char c) { return c == ' ' || c == '\t'; });
    return callOnly ? calls.substr(0, calls.size() - 3) : calls + statement;
}

std::string CCodeGenBasic::DirectText(const CRoutine& routine, std::string_view text, std::string& calls) {
    // Direct code is the learner's own, typed as C: the routine's variables become their
    // BASIC names, and a call of a routine of the program ("x = nibai(x)", "hyouji(x)")
    // becomes its arguments stored in the routine's parameters and a GOSUB before the
    // statement, the call itself the routine's result variable. Items are rendered, quoted
    // text is copied.
    std::string result;
    const auto isNamePart = [&](std::size_t at) {
        const auto c = static_cast<unsigned char>(text[at]);
        return std::isalnum(c) || c == '_' || c >= 0x80;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (text.substr(pos).starts_with(expr::kItemMarker)) {
            // An item, as a call node holds its arguments.
            const std::size_t close = codegen::FindItemMarker(text, pos + expr::kItemMarker.size());
            const std::size_t end = close == std::string_view::npos ? text.size() : close + expr::kItemMarker.size();
            result += ItemText(routine, text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = text.find(c, pos + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            result.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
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
        const CRoutine* called = std::isdigit(static_cast<unsigned char>(name.front())) ? nullptr : RoutineNamed(name);
        std::size_t open = pos;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\t')) {
            ++open;
        }
        if (called != nullptr && !IsMain(*called) && open < text.size() && text[open] == '(' &&
            routineLines_.contains(called)) {
            pos = CallText(routine, *called, text, open, calls, result);
        } else if (const CVariable* variable = VariableNamed(routine, name)) {
            result += VariableName(routine, *variable);
        } else {
            result.append(name);
        }
    }
    return result;
}

std::size_t CCodeGenBasic::CallText(const CRoutine& routine, const CRoutine& called, std::string_view text,
                                    std::size_t open, std::string& calls, std::string& result) {
    // The arguments: separated by commas outside parentheses, up to the closing one.
    std::vector<std::string_view> arguments;
    std::size_t pos = open + 1;
    std::size_t from = pos;
    for (int depth = 0; pos < text.size(); ++pos) {
        if (text[pos] == '(') {
            ++depth;
        } else if (text[pos] == ')' && depth-- == 0) {
            break;
        } else if (text[pos] == ',' && depth == 0) {
            arguments.push_back(text.substr(from, pos - from));
            from = pos + 1;
        }
    }
    const std::string_view last = text.substr(from, std::min(pos, text.size()) - from);
    if (!arguments.empty() || last.find_first_not_of(" \t") != std::string_view::npos) {
        arguments.push_back(last);
    }
    std::size_t i = 0;
    for (const auto& parameter : called.arguments) {
        if (i < arguments.size()) {
            std::string value = DirectText(routine, arguments[i++], calls);
            calls += VariableName(called, *parameter) + "=" + value + " : ";
        }
    }
    calls += "GOSUB " + Number4(1000 + 10 * (routineLines_[&called].start + 1)) + " : ";
    if (const CVariable* value = VariableNamed(called, "retValue"); value != nullptr && called.returnType != -1) {
        result += VariableName(called, *value);
    }
    return std::min(pos + 1, text.size());
}

bool CCodeGenBasic::NeedsTruncation(const CRoutine& routine, std::string_view text) const {
    // The stored text is the target's item, "=", the right side.
    if (!text.starts_with("&%v")) {
        return false;
    }
    const std::size_t close = codegen::FindItemMarker(text, 2);
    if (close == std::string_view::npos) {
        return false;
    }
    const ExpressionRenderer renderer(routine);
    const std::string_view target = text.substr(2, close - 2);
    int type = renderer.VariableType(target.substr(1, std::min(target.size(), cp932::Find(target, '|')) - 1));
    type = ElementTypeOf(type);
    if (type != TYPE_INT && type != TYPE_LONG) {
        return false;
    }
    std::string_view right = text.substr(close + expr::kItemMarker.size());
    if (right.find_first_of("/.") != std::string_view::npos || right.find("&%f") != std::string_view::npos) {
        return true;
    }
    // A real variable on the right side.
    for (std::size_t open; (open = codegen::FindItemMarker(right)) != std::string_view::npos;) {
        right.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t end = codegen::FindItemMarker(right);
        if (end == std::string_view::npos) {
            break;
        }
        const std::string_view item = right.substr(0, end);
        if (item.starts_with('v')) {
            const int itemType = renderer.VariableType(item.substr(1, std::min(item.size(), cp932::Find(item, '|')) - 1));
            if (ElementTypeOf(itemType) == TYPE_REAL) {
                return true;
            }
        }
        right.remove_prefix(end + expr::kItemMarker.size());
    }
    return false;
}

std::string CCodeGenBasic::AssignmentText(const CRoutine& routine, std::string_view text) {
    return AssignmentText(routine, text, NeedsTruncation(routine, text));
}

std::string CCodeGenBasic::AssignmentText(const CRoutine& routine, std::string_view text, bool truncate) {
    // The stored text is the target's item, "=", the right side: read as C reads it, when it
    // can be read whole.
    const std::size_t close = codegen::FindItemMarker(text, expr::kItemMarker.size());
    const std::size_t stored = close == std::string_view::npos ? close : close + expr::kItemMarker.size();
    if (text.starts_with("&%v") && stored < text.size() && text[stored] == '=') {
        if (std::optional<Arithmetic> right = ArithmeticOf(routine, text.substr(stored + 1))) {
            if (truncate && !right->integer) {
                right->text = BasicPrinter::WholePart(right->text);  // C keeps the whole part of what an integer receives
            } else if (right->negativeZero) {
                right->text += "+0";  // C stores an integer 0 without a sign
            }
            return ItemText(routine, text.substr(0, stored)) + "=" + right->text;
        }
    }
    std::string result;
    std::size_t rightSide = std::string::npos;
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            result.append(text);
            break;
        }
        result.append(text.substr(0, open));
        if (rightSide == std::string::npos && result.ends_with('=')) {
            rightSide = result.size();
        }
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t end = codegen::FindItemMarker(text);
        if (end == std::string_view::npos) {
            result.append("!error!");
            break;
        }
        std::string rendered = RenderExpression(routine, "&%" + std::string(text.substr(0, end)) + "&%");
        if (rendered.find("random") != std::string::npos) {
            rendered += "()";
        }
        result += rendered;
        text.remove_prefix(end + expr::kItemMarker.size());
        if (rightSide == std::string::npos && text.starts_with('=')) {
            rightSide = result.size() + 1;
        }
    }
    if (truncate && rightSide != std::string::npos && rightSide <= result.size()) {
        // C keeps the whole part of what an integer receives.
        const std::string right = result.substr(rightSide);
        result.resize(rightSide);
        result += BasicPrinter::WholePart(right);
    }
    return result;
}

std::function<std::string(std::string_view)> CCodeGenBasic::IndexText(const CRoutine& routine) {
    return [this, &routine](std::string_view index) { return BasicPrinter::Subscript(ArithmeticText(routine, index).text); };
}

CCodeGenBasic::Arithmetic CCodeGenBasic::ArithmeticText(const CRoutine& routine, std::string_view text) {
    if (std::optional<Arithmetic> value = ArithmeticOf(routine, text)) {
        return {std::move(value->text), value->integer};
    }
    return {AssignmentText(routine, text, false), false};
}

std::string CCodeGenBasic::RelationText(std::string_view relation, bool negate) {
    const std::string& yes = negate ? falseLiteral : trueLiteral;
    const std::string& no = negate ? trueLiteral : falseLiteral;
    if (const std::size_t pos = relation.find("&%bt&%"); pos != std::string_view::npos) {
        return std::string(relation.substr(0, pos >= 6 ? pos - 6 : 0)) + yes;
    }
    if (const std::size_t pos = relation.find("&%bf&%"); pos != std::string_view::npos) {
        return std::string(relation.substr(0, pos >= 7 ? pos - 7 : 0)) + no;
    }
    if (codegen::FindItemMarker(relation) == std::string_view::npos) {
        return std::string(relation);
    }
    const CRoutine& routine = CurrentRoutine();
    std::string_view rest = relation.substr(std::min<std::size_t>(2, relation.size()));
    const std::size_t close = codegen::FindItemMarker(rest);
    if (close == std::string_view::npos) {
        return Plain(routine, relation);  // the item's own error text
    }
    const std::size_t itemLength = close + expr::kItemMarker.size();
    std::string result = ItemText(routine, "&%" + std::string(rest.substr(0, itemLength)));
    rest.remove_prefix(itemLength);
    int code = rest.empty() ? -1 : rest.front() - '0';
    if (code >= 0 && code < kRelationCodes) {
        result += relationOps[negate ? kRelationCodes - 1 - code : code];
    } else {
        result += "??";
    }
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));
    if (codegen::FindItemMarker(rest) == std::string_view::npos && rest.find('/') == std::string_view::npos) {
        return result.append(codegen::DecimalIntegers(rest));
    }
    // Read as C reads it: integer quotients, library functions under their BASIC names.
    return result.append(ArithmeticText(routine, rest).text);
}

std::string CCodeGenBasic::Condition(const COrderCondition& node, bool negate) {
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    // Negating the whole condition exchanges AND and OR.
    const bool useAnd = (node.andMode != 0) != negate;
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += RelationText(node.conditions[i], negate);
        if (i + 1 < count) {
            result += useAnd ? " AND " : " OR ";
        }
    }
    return result;
}

CCodeGenBasic::ItemShape CCodeGenBasic::ShapeOf(const CRoutine& routine, std::string_view item) {
    const CVariable* variable = item.starts_with('v') ? codegen::PayloadVariable(Reader(routine), item) : nullptr;
    if (variable == nullptr) {
        return {};
    }
    return {variable, ElementTypeOf(variable->type), codegen::ItemFormat(*variable, item)};
}

CCodeGenBasic::DisplayItem CCodeGenBasic::Shown(const CRoutine& routine, std::string_view item) {
    const ItemShape shape = ShapeOf(routine, item);
    std::optional<std::string> shown;
    if (shape.variable != nullptr) {
        // The item ends in its closing marker, the only one it holds.
        const std::string_view payload = item.substr(0, item.size() - expr::kItemMarker.size());
        const std::optional<codegen::SimpleItem> simple = codegen::SimpleItemOfPayload(Reader(routine), payload);
        shown = simple ? SimpleText(routine, *simple) : PrintedItem(routine, "&%" + std::string(item));
    }
    if (!shown) {
        shown = BasicRenderer(routine, SuffixOf(routine), IndexText(routine)).RenderVariable(item, RENDER_PLAIN);
    }
    return DisplayItem{Picture(shape.type, shape.format), DisplayArgument(shape.type, shape.format, std::move(*shown))};
}

std::string CCodeGenBasic::DisplayStatement(const CRoutine& routine, std::string_view text, bool continued) {
    // The literal parts and the items between them, as the scan finds them.
    std::vector<std::string_view> literals;
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        literals.push_back(text.substr(0, open));
        if (open == std::string_view::npos) {
            break;
        }
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos) {
            break;  // the display is cut at an item without its closing marker
        }
        items.push_back(text.substr(0, close + expr::kItemMarker.size()));
        text.remove_prefix(close + expr::kItemMarker.size());
    }
    if (items.empty()) {
        std::string shown(literals.front());
        std::erase(shown, ',');  // "," is never the second byte of a double-byte character
        return "PRINT " + Quoted(shown);
    }
    std::string picture;    // the template
    std::string arguments;  // each followed by ","
    // A PRINT USING that ends in ";" prints nothing of its template after the last field
    // (bwbasic waits for the next value there): a continued statement's last blanks and
    // text go as a string argument behind a field of their own.
    std::string tail;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        std::string literal(literals[i]);
        std::erase(literal, ',');
        if (continued && i == items.size()) {
            tail += literal;
        } else if (HasFormatTrailByte(literal) || literal.find('"') != std::string::npos) {
            // Given as a string argument of its own behind a string field: the template
            // would read the character's second byte as a format character, and cannot
            // hold a double quote.
            picture += "&";
            arguments += Quoted(literal) + ",";
        } else {
            picture += TemplateLiteral(literal);
        }
        if (i < items.size()) {
            const DisplayItem shown = Shown(routine, items[i]);
            picture += shown.picture;
            arguments.append(shown.argument).append(",");
            if (continued && i + 1 == items.size()) {
                const std::size_t kept = picture.find_last_not_of(' ') + 1;
                tail.assign(picture.size() - kept, ' ');
                picture.resize(kept);
            }
        }
    }
    if (!tail.empty()) {
        picture += "&";
        arguments += Quoted(tail) + ",";
    }
    arguments.pop_back();
    return "PRINT USING \"" + picture + "\";" + arguments;
}

// ---------------------------------------------------------------------------------------
// Prologue, routine heads: support functions, declarations, line indexes

void CCodeGenBasic::WritePrologue(CodeOutput& out) {
    // bwbasic breaks printed lines after 80 columns, counting bytes, even inside a
    // character; 255 is the widest it takes. Line 1000 comes before the banner's 1010.
    out.Write(NumberedLine(0, "WIDTH 255"));
}

void CCodeGenBasic::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    if (!planned_) {
        PlanRoutines(routine);
    }
    WriteHeader(routine, out);
}

void CCodeGenBasic::WriteHeader(const CRoutine& routine, CodeOutput& out) {
    // Each routine's head starts at index 20; a later routine goes on after the lines
    // written before it, so that no line number of the file is used twice.
    int index = std::max(kFirstHeaderIndex, (lineNumber_ - 1000) / 10 + 1);
    if (libraryFlags != 0 || extraFunctions_ != 0) {
        WriteLibraryDefinitions(out, index);
    }
    if (!routine.locals.empty()) {
        WriteDeclarations(routine, out, index);
    }
    loopEnds_.clear();
    const int start = index + 1;
    routineLines_[&routine] = {start, NumberChain(routine, start)};
}

void CCodeGenBasic::PlanRoutines(const CRoutine& first) {
    // A routine called from direct code may come later in the file, and the reading of an
    // integer comes after the last: the lines of every routine are worked out before the
    // first is written, as the writing will number them.
    planned_ = true;
    const std::vector<const CRoutine*> routines = RoutinesInWritingOrder();
    if (routines.size() < 2 && !readsIntegers_) {
        return;
    }
    const int firstTitle = lineNumber_;
    CodeOutput scratch;
    for (const CRoutine* routine : routines) {
        if (routine != routines.front()) {
            lineNumber_ += 10;  // its title comment
        }
        CollectDeclarations(*routine);
        WriteHeader(*routine, scratch);
        lineNumber_ = 1000 + 10 * routineLines_[routine].end;  // the closing comment
    }
    integerReading_ = lineNumber_ + 10;
    lineNumber_ = firstTitle;
    CollectDeclarations(first);
}

void CCodeGenBasic::WriteLibraryDefinitions(CodeOutput& out, int& index) {
    const std::string& unit = indentUnit;
    out.Write(CommentAt(index++, cp932::Literal("---- 以下自動生成関数 ----")));
    if ((libraryFlags & LIB_POW) != 0) {
        out.Write(CommentAt(index++, cp932::Literal("*- べき乗 ---------------*")));
        out.Write(CommentAt(index++, cp932::Literal("| Basicでは p^q とも書けます")));
        out.Write(NumberedLine(index++, unit + "DEF FNPOW(p,q)=p^q\n"));
    }
    // Functions the interpreter has not, or has as an operator. Calls are written out with
    // its own functions where the expression is read whole; these serve the rest.
    struct Definition {
        bool used;
        std::string_view line;
    };
    const std::array<Definition, 6> definitions = {{
        {(libraryFlags & LIB_MOD) != 0, "DEF FNMOD(p,q)=CVI(MKI$(p)) MOD CVI(MKI$(q))"},
        {(libraryFlags & LIB_TANH) != 0, "DEF FNTANH(p)=(EXP(p)-EXP(-p))/(EXP(p)+EXP(-p))"},
        {(extraFunctions_ & FN_SINH) != 0, "DEF FNSINH(p)=(EXP(p)-EXP(-p))/2"},
        {(extraFunctions_ & FN_COSH) != 0, "DEF FNCOSH(p)=(EXP(p)+EXP(-p))/2"},
        {(extraFunctions_ & FN_ASIN) != 0, "DEF FNASIN(p)=2*ATN(p/(1+SQR(1-p*p)))"},
        {(extraFunctions_ & FN_ACOS) != 0, "DEF FNACOS(p)=2*ATN(1)-2*ATN(p/(1+SQR(1-p*p)))"},
    }};
    for (const Definition& definition : definitions) {
        if (definition.used) {
            out.Write(NumberedLine(index++, unit + std::string(definition.line)));
        }
    }
}

void CCodeGenBasic::WriteDeclarations(const CRoutine& routine, CodeOutput& out, int& index) {
    const std::string& unit = indentUnit;
    out.Write(CommentAt(index++, cp932::Literal("** 変数 **")));
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write(CommentAt(index++, cp932::Literal("-------------------(以下ループ用変数)")));
            continue;
        }
        if (!variable->comment.empty() && !variable->IsLoopIndex()) {
            out.Write(CommentAt(index++, variable->comment));
        }
        const std::string& name = VariableName(routine, *variable);
        const int type = variable->ElementType();
        // The interpreter's DEFINT and DEFDBL take initial letters, not names, and a
        // letter declared so cannot be dimensioned: the declaration stays as a remark.
        out.Write(NumberedLine(index++, unit + "REM DEF" + TypeWord(type) + " " + name));
        if (variable->IsArray()) {
            out.Write(NumberedLine(index++, unit + "DIM " + name + "(" + std::to_string(variable->GetCount()) + ")"));
        }
    }
    out.Write(CommentAt(index++, cp932::Literal("-------------------(ここまで)")));
}

int CCodeGenBasic::NumberChain(const CRoutine& routine, int index) {
    // The nodes in the order they are written, the level of each followed for the indent of
    // a display's lines.
    class Numbering : public StatementVisitor {
    public:
        Numbering(CCodeGenBasic& generator, const CRoutine& routine, int index)
            : generator_(generator), routine_(routine), index_(index) {}
        int Next() const { return index_; }

        void Statement(const flow::FlowStatement& statement, int level) override {
            const COrder& node = *statement.node;
            Number(node);
            if (statement.kind == flow::StatementKind::LoopEnd) {
                NoteLoopEnd(node);
            } else if (statement.kind == flow::StatementKind::Display) {
                std::vector<std::string> lines =
                    generator_.DisplayLines(routine_, node.text, generator_.IndentOf(level), generator_.LineOf(&node));
                index_ += static_cast<int>((lines.size() - 1) / 10);  // each index has ten line numbers
                generator_.displayLines_[&node] = std::move(lines);
            }
        }
        void Join(const COrder& join, int) override { Number(join); }
        void Else(const flow::FlowStatement&, int) override {}
        void BranchEnd(const flow::FlowStatement&, int) override {}
        void LoopEnd(const flow::FlowStatement& loop, int) override {
            Number(*loop.end);
            NoteLoopEnd(*loop.end);
        }

    private:
        void Number(const COrder& node) { generator_.lineIndexes_[&node] = index_++; }
        void NoteLoopEnd(const COrder& node) {
            if (const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node); loopEnd != nullptr && loopEnd->head != nullptr) {
                generator_.loopEnds_[loopEnd->head] = loopEnd;
            }
        }

        CCodeGenBasic& generator_;
        const CRoutine& routine_;
        int index_;
    };
    Numbering numbering(*this, routine, index);
    WalkStatements(ViewOf(routine).body, kBodyLevel, numbering);
    return numbering.Next();
}

std::string CCodeGenBasic::IndentOf(int level) const {
    std::string text;
    for (int i = 0; i < level; ++i) {
        text += indentUnit;
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenBasic::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) {
    using flow::StatementKind;
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    SetIndent(level);
    const int index = LineIndexOf(node);
    switch (statement.kind) {
    case StatementKind::LoopEnd:  // without its head: one level out
        SetIndent(level - 1);
        out.Write(NumberedLine(index, indent + LoopEndStatement(node)));
        return;
    case StatementKind::Other:
        if (node.kind == ORDER_START && !IsMain(routine)) {
            // The program runs from its first line: a routine is passed over, after its
            // declarations, and entered by GOSUB only.
            out.Write(NumberedLine(index, indent + "GOTO " + Number4(1000 + 10 * routineLines_[&routine].end)));
        }
        return;
    default:
        break;
    }
    switch (node.kind) {
    case ORDER_COMMENT:
    case ORDER_CAPTION:
        out.Write(CommentAt(index, node.text));
        break;
    case ORDER_END:
        out.Write(NumberedLine(index, indent + (IsMain(routine) ? "END" : "RETURN")));
        break;
    case ORDER_ASSIGN:
        out.Write(NumberedLine(index, indent + AssignmentText(routine, node.text, truncated_.contains(&node))));
        break;
    case ORDER_DISPLAY:
        WriteDisplay(out, routine, node);
        break;
    case ORDER_INPUT:
        out.Write(NumberedLine(index, indent + InputStatement(routine, node)));
        break;
    case ORDER_IF:
        if (const auto* branch = dynamic_cast<const COrderIf*>(&node)) {
            out.Write(NumberedLine(index, indent + "IF (" + Condition(*branch, false) + ") THEN GOTO " +
                                              Number4(LineOf(branch->next)) + " ELSE GOTO " +
                                              Number4(LineOf(branch->noBranch))));
        }
        break;
    case ORDER_FOR:
        WriteFor(out, index, routine, node);
        break;
    case ORDER_WHILE:
        if (const COrderCondition* head = AsCondition(&node)) {
            const COrder* const* end = loopEnds_.find(&node);
            const COrder* after = end != nullptr ? (*end)->next : nullptr;
            const std::string phrase = ConditionPhrase(*head) + cp932::Literal("の間繰り返し");
            const std::string test = indent + "IF (" + Condition(*head, false) + ") THEN ELSE GOTO " + Number4(LineOf(after)) + " ";
            if (HoldsThenOrElse(phrase)) {
                // bwbasic looks for the IF's THEN and ELSE in the comment too: it goes on a
                // line of its own, after the test.
                out.Write(NumberedLine(index, test));
                out.Write(LineNumbered(LineOf(&node) + 1, indent + "REM " + phrase));
            } else {
                out.Write(NumberedLine(index, test + " : REM " + phrase));
            }
        }
        break;
    case ORDER_REPEAT:
        if (const COrderCondition* head = AsCondition(&node)) {
            out.Write(CommentAt(index, ConditionPhrase(*head) + cp932::Literal("まで繰り返し")));
        }
        break;
    case ORDER_JUMP:
        out.Write(NumberedLine(index, indent + JumpStatement(node)));
        break;
    case ORDER_DIRECT:
    case ORDER_CALL:
        out.Write(NumberedLine(index, DirectStatement(routine, node.text)));
        break;
    default:  // kinds the view makes no statements of
        break;
    }
}

void CCodeGenBasic::PrintJoin(CodeOutput& out, const COrder& node, int level) {
    SetIndent(level);
    const int index = LineIndexOf(node);
    if (const auto* join = dynamic_cast<const COrderJoin*>(&node); join != nullptr && join->isNoSide == 0) {
        out.Write(NumberedLine(index, indent + "GOTO " + Number4(LineOf(join->partner))));
    } else {
        out.Write(NumberedLine(index, cp932::Literal("REM IF文ここまで")));
    }
}

void CCodeGenBasic::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) {
    SetIndent(level);
    out.Write(NumberedLine(LineIndexOf(*loop.end), indent + LoopEndStatement(*loop.end)));
}

void CCodeGenBasic::WriteDisplay(CodeOutput& out, const CRoutine& routine, const COrder& node) {
    const int first = LineOf(&node);
    auto lines = displayLines_.find(&node);
    if (lines == displayLines_.end()) {  // a node the numbering did not reach
        lines = displayLines_.emplace(&node, DisplayLines(routine, node.text, indent, first)).first;
    }
    for (std::size_t i = 0; i < lines->second.size(); ++i) {
        out.Write(LineNumbered(first + static_cast<int>(i), lines->second[i]));
    }
    lineNumber_ = first;
}

std::vector<std::string> CCodeGenBasic::DisplayLines(const CRoutine& routine, std::string_view text,
                                                     std::string_view lineIndent, int first) {
    std::vector<std::string> lines;
    const auto statement = [&](std::size_t begin, std::size_t end, bool lineGoesOn) {
        return std::string(lineIndent) + DisplayStatement(routine, text.substr(begin, end - begin), lineGoesOn) +
               (lineGoesOn ? ";" : "");
    };
    const auto fits = [&](const std::string& line) {
        return FormBytes(Number4(first + static_cast<int>(lines.size())) + " " + line) <= kLineBytes;
    };
    const std::vector<DisplayPart> parts = DisplayParts(routine, text);
    std::string whole = statement(0, text.size(), false);
    const std::vector<std::pair<std::size_t, std::size_t>> printed = PrintedLines(text, parts);
    if (printed.size() < 2 && fits(whole)) {
        lines.push_back(std::move(whole));
        return lines;
    }
    // Too long: written piece by piece, one PRINT a line (bwbasic refuses a statement after
    // "PRINT ...;"), on the node's line and the numbers after it, as many as it takes; each
    // piece ends in ";" but the last of a printed line.
    for (const auto& [begin, end] : printed) {
        for (std::size_t from = begin; from < end;) {
            std::size_t to = from;  // as many whole parts as the line holds
            for (const DisplayPart& part : parts) {
                const std::size_t stop = std::min(part.end, end);
                if (stop <= from) {
                    continue;
                }
                if (!fits(statement(from, stop, stop < end))) {
                    break;
                }
                to = stop;
                if (stop == end) {
                    break;
                }
            }
            if (to == from) {
                // The part at from alone is too long: a literal part as far as the line holds
                // it, cut between characters (no item's statement fills a line).
                const DisplayPart& part = *std::find_if(parts.begin(), parts.end(),
                                                        [from](const DisplayPart& p) { return p.end > from; });
                const std::size_t limit = std::min(part.end, end);
                to = part.item ? limit : from + cp932::CharLength(text, from);
                while (to < limit) {
                    const std::size_t next = to + cp932::CharLength(text, to);
                    if (!fits(statement(from, next, next < end))) {
                        break;
                    }
                    to = next;
                }
            }
            lines.push_back(statement(from, to, to < end));
            from = to;
        }
    }
    return lines;
}

std::vector<CCodeGenBasic::DisplayPart> CCodeGenBasic::DisplayParts(const CRoutine& routine, std::string_view text) {
    std::vector<DisplayPart> parts;
    const auto literal = [&](std::size_t begin, std::size_t end) {
        std::size_t bytes = 0;
        for (std::size_t pos = begin; pos < end; pos += cp932::CharLength(text, pos)) {
            bytes += text[pos] == ',' ? 0 : FormBytes(text.substr(pos, cp932::CharLength(text, pos)));
        }
        parts.push_back({begin, end, false, bytes});
    };
    for (std::size_t pos = 0;;) {
        const std::size_t open = codegen::FindItemMarker(text, pos);
        if (std::min(open, text.size()) > pos) {
            literal(pos, std::min(open, text.size()));
        }
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = codegen::FindItemMarker(text, open + expr::kItemMarker.size());
        if (close == std::string_view::npos) {
            break;  // the display is cut at an item without its closing marker
        }
        pos = close + expr::kItemMarker.size();
        const ItemShape shape =
            ShapeOf(routine, text.substr(open + expr::kItemMarker.size(), pos - open - expr::kItemMarker.size()));
        const std::string picture = Picture(shape.type, shape.format);
        // A lone "&" takes hexadecimal digits, eight at most; any other picture prints as wide
        // as it is written.
        parts.push_back({open, pos, true, picture == "&" ? std::size_t{8} : picture.size()});
    }
    return parts;
}

std::vector<std::pair<std::size_t, std::size_t>> CCodeGenBasic::PrintedLines(std::string_view text,
                                                                             const std::vector<DisplayPart>& parts) const {
    // What C prints on one line is broken where bwbasic would break it, but before an item
    // or a whole literal part (an item's picture begins with a blank, so no word or number is
    // cut), and a literal part wider than a line between two characters.
    std::vector<std::pair<std::size_t, std::size_t>> printed;
    std::size_t lineStart = 0;
    std::size_t column = 0;
    const auto breakAt = [&](std::size_t at) {
        printed.emplace_back(lineStart, at);
        lineStart = at;
        column = 0;
    };
    for (const DisplayPart& part : parts) {
        if (column > 0 && column + part.printedBytes > kPrintedLineBytes &&
            (part.item || part.printedBytes <= kPrintedLineBytes)) {
            breakAt(part.begin);
        }
        if (part.item || column + part.printedBytes <= kPrintedLineBytes) {
            column += part.printedBytes;
            continue;
        }
        // After its last blank that the line holds, if it has one there.
        std::size_t afterBlank = 0;
        std::size_t bytesAfterBlank = 0;
        for (std::size_t pos = part.begin; pos < part.end; pos += cp932::CharLength(text, pos)) {
            const std::size_t bytes = text[pos] == ',' ? 0 : FormBytes(text.substr(pos, cp932::CharLength(text, pos)));
            if (column > 0 && column + bytes > kPrintedLineBytes) {
                const bool blank = afterBlank > lineStart;
                breakAt(blank ? afterBlank : pos);
                column = blank ? bytesAfterBlank : 0;
            }
            column += bytes;
            bytesAfterBlank += bytes;
            if (text[pos] == ' ') {
                afterBlank = pos + 1;
                bytesAfterBlank = 0;
            }
        }
    }
    breakAt(parts.empty() ? 0 : parts.back().end);
    return printed;
}

std::string CCodeGenBasic::InputStatement(const CRoutine& routine, const COrder& node) {
    // The prompt is the PRINT before the reading, as in the C program; an empty prompt
    // keeps the interpreter from asking with "? " of its own. C reads a whole line and takes
    // the number at its start, skipping blanks and ignoring what follows; INPUT would stop
    // the program on such a line. A real is read as C's "%lf" reads it, which VAL does; an
    // integer by the routine after the program, as "%d" reads it.
    const std::string target = ItemText(routine, node.text);
    std::string statement = "PRINT " + Quoted(node.text2) + ":";
    if (ReadsInteger(routine, node)) {
        return statement + "GOSUB " + Number4(integerReading_) + " : " + target + "=VAL(" + kReadNumber + ")";
    }
    if (ExpressionRenderer(routine).ItemType(ItemOf(node.text)) == TYPE_REAL) {
        return statement + "LINE INPUT \"\", " + kReadLine + " : " + target + "=VAL(" + kReadLine + ")";
    }
    return statement + "INPUT \"\", " + target;
}

bool CCodeGenBasic::ReadsInteger(const CRoutine& routine, const COrder& node) {
    const int type = ExpressionRenderer(routine).ItemType(ItemOf(node.text));
    return type == TYPE_INT || type == TYPE_LONG;
}

void CCodeGenBasic::WriteLibrary(CodeOutput& out) {
    if (!readsIntegers_) {
        return;
    }
    // The line C's "%d" reads: blanks skipped, then a sign and the digits after it; a line
    // without digits reads 0 (never -0). Strings only: no variable of the program is one.
    const std::string line(kReadLine);
    const std::string number(kReadNumber);
    const std::string first = "LEFT$(" + line + ",1)";
    const std::string rest = line + "=MID$(" + line + ",2)";
    int at = integerReading_;
    const auto write = [&](std::string_view text) {
        out.Write(LineNumbered(at, text));
        at += 10;
    };
    write("REM " + cp932::Literal("---- 整数の読み込み（Cのscanf(\"%d\")と同じ読み方） ----"));
    write(indentUnit + "LINE INPUT \"\", " + line + " : " + number + "=\"\"");
    write(indentUnit + "IF " + line + "<>\"\" AND INSTR(\" \"+CHR$(9)+CHR$(11)+CHR$(12)+CHR$(13)," + first +
          ")>0 THEN " + rest + " : GOTO " + Number4(at));
    write(indentUnit + "IF " + first + "=\"-\" OR " + first + "=\"+\" THEN " + number + "=" + first + " : " + rest);
    write(indentUnit + "IF " + first + ">=\"0\" AND " + first + "<=\"9\" THEN " + number + "=" + number + "+" + first +
          " : " + rest + " : GOTO " + Number4(at));
    write(indentUnit + "IF VAL(" + number + ")=0 THEN " + number + "=\"0\"");
    write(indentUnit + "RETURN");
}

void CCodeGenBasic::WriteFor(CodeOutput& out, int index, const CRoutine& routine, const COrder& node) {
    // C tests the index against the count before every pass, the count computed again each
    // time (the body may change it); FOR fixes its end once, and bwbasic runs a FOR body once
    // even when the end is below the start. So the loop is written with GOTO: the index
    // starts at 0 on the loop's number, the test follows on the free number after it (the
    // loop end goes back to it), and the counter after that.
    const auto* loop = dynamic_cast<const COrderFor*>(&node);
    const COrder* const* end = loopEnds_.find(&node);
    if (loop == nullptr || end == nullptr) {
        out.Write(NumberedLine(index, indent + "REM !error!"));
        return;
    }
    const int first = 1000 + 10 * index;
    const std::string counter = ItemText(routine, loop->indexRef);
    out.Write(LineNumbered(first, indent + counter + "=0"));
    out.Write(LineNumbered(first + 1, indent + "IF " + counter + ">=(" + ArithmeticText(routine, loop->countText).text +
                                          ") THEN GOTO " + Number4(LineOf((*end)->next))));
    if (!loop->counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        out.Write(LineNumbered(first + 2, indent + ItemText(routine, "&%v" + loop->counterName + "|&%") + "=" + counter));
    }
    lineNumber_ = first;
}

std::string CCodeGenBasic::LoopEndStatement(const COrder& node) {
    const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node);
    const COrder* head = loopEnd != nullptr ? loopEnd->head : nullptr;
    if (head == nullptr) {
        return "REM !error!";
    }
    switch (head->kind) {
    case ORDER_FOR:
        if (const auto* loop = dynamic_cast<const COrderFor*>(head)) {
            const std::string counter = ItemText(CurrentRoutine(), loop->indexRef);
            return counter + "=" + counter + "+1 : GOTO " + Number4(LineOf(head) + 1);
        }
        break;
    case ORDER_REPEAT:
        if (const COrderCondition* condition = AsCondition(head)) {
            return "IF (" + Condition(*condition, true) + ") THEN GOTO " + Number4(LineOf(head)) + " ";
        }
        break;
    case ORDER_WHILE:
        return "GOTO " + Number4(LineOf(head)) + " ";
    default:
        break;
    }
    return "REM !error!";
}

std::string CCodeGenBasic::JumpStatement(const COrder& node) {
    const auto* jump = dynamic_cast<const COrderJump*>(&node);
    if (jump == nullptr || jump->target == nullptr) {
        return "REM !error!";
    }
    switch (jump->jumpType) {
    case JUMP_GOTO:
        return "GOTO " + Number4(LineOf(jump->target));
    case JUMP_BREAK:
        return "GOTO " + Number4(LineOf(jump->target->next)) + " :REM BREAK";
    case JUMP_CONTINUE:
        return "GOTO " + Number4(LineOf(jump->target)) + " :REM CONTINUE";
    default:
        return "REM !error!";
    }
}
