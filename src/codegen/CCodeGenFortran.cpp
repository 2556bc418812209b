#include "codegen/CCodeGenFortran.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <set>
#include <vector>

#include "codegen/CodeOutput.h"
#include "codegen/FortranPrinter.h"
#include "codegen/IntegerLiterals.h"
#include "codegen/ItemMarker.h"
#include "expr/ExpressionReader.h"
#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace {

constexpr std::string_view kUnit = "      ";
constexpr std::string_view kContinuation = "     &";
// Bytes of a statement line, line feed included, before it goes on in a continuation line.
constexpr std::size_t kLineBytes = 65;
// Bytes of comment text on one comment line when a comment is cut.
constexpr std::size_t kCommentBytes = 64;
// The longest name the compiler takes.
constexpr std::size_t kLongestName = 63;
// Labels of a loop whose head has number s: s*5 the head (a counted loop's next pass),
// s*5+1 after the loop, s*5+2 the test of a repeat loop and the entry of a counted loop,
// s*5+3 a counted loop's test.
constexpr int kAfterLoop = 1;
constexpr int kLoopEntry = 2;
constexpr int kLoopTest = 3;  // a counted loop's test before each pass


// A label (never negative) right-aligned in width columns, wider when it needs more.
std::string RightAligned(int label, std::size_t width) {
    std::string digits = std::to_string(label);
    return digits.size() < width ? digits.insert(0, width - digits.size(), ' ') : digits;
}

// A label in the label field: columns 1 to 5, so that column 6 stays blank.
std::string LabelField(int label) {
    return RightAligned(label, 5);
}

bool IsNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool HasHighByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The plain rendering with the generator's names for the routine's variables.
class FortranRenderer : public ExpressionRenderer {
public:
    FortranRenderer(const CRoutine& routine, const FortranPrinter::VariableNames& names)
        : ExpressionRenderer(routine), names_(names) {}

    std::string RenderVariable(std::string_view item, int mode) const override {
        std::string rendered = ExpressionRenderer::RenderVariable(item, mode);
        std::string_view id = item.starts_with(expr::kItemMarker) ? item.substr(expr::kItemMarker.size()) : item;
        id.remove_prefix(std::min<std::size_t>(1, id.size()));  // the kind letter
        const CVariable* variable = mode == RENDER_PLAIN ? FindVariable(id.substr(0, cp932::Find(id, '|'))) : nullptr;
        if (variable == nullptr || !rendered.starts_with(variable->name)) {
            return rendered;  // an error text
        }
        return rendered.replace(0, variable->name.size(), names_.find(variable)->second);
    }

private:
    const FortranPrinter::VariableNames& names_;
};

// A display item: its edit descriptor and the value the WRITE statement gives it.
struct DisplayItem {
    std::string descriptor;
    std::string argument;
};

// A count of digits as the format stores it ('0' + count, up to 11); -1 for none.
int DigitCount(std::string_view format) {
    const char c = format.size() > 1 ? format[1] : '&';
    return c >= '0' && c <= '0' + 11 ? c - '0' : -1;
}

// A real goes through realText, which writes it as C's printf does (its leading zero, its
// sign, the width of a fixed format), since no edit descriptor writes all of that.
std::string RealText(const std::string& value, int width, int digits, int form) {
    return "trim(realText(" + value + "," + std::to_string(width) + "," + std::to_string(digits) + "," +
           std::to_string(form) + "))";
}

DisplayItem DisplayItemOf(int type, std::string_view format, const std::string& value) {
    const char letter = format.empty() ? '&' : format[0];
    const int count = DigitCount(format);
    const bool countOk = count >= 0 || format.size() < 2 || format[1] == '&';
    switch (type) {
    case TYPE_INT:
    case TYPE_LONG:
        return {"i0", value};
    case TYPE_REAL:
        switch (letter) {
        case '&':
            return {"a", RealText(value, 0, 6, 0)};
        case 'd':
            return {"i0", "int(" + value + ")"};
        case 'x':
            return {"z0", "int(" + value + ")"};
        case 'e':
            return countOk ? DisplayItem{"a", RealText(value, 0, count < 0 ? 6 : count, 2)} : DisplayItem{"/error!", value};
        case 'f':
            if (!countOk) {
                return {"/error!", value};
            }
            return {"a", count < 0 ? RealText(value, 0, 6, 1) : RealText(value, 8, count, 1)};
        default:
            return {"/error!", value};
        }
    case TYPE_CHAR:
        return {"a1", value};
    case TYPE_TEXT:
        return {"a12", value};
    case TYPE_BOOL:
        return {"i1", value};
    default:
        return {"/error!) ", value};
    }
}

bool HasReals(const CRoutine& routine) {
    const auto isReal = [](const auto& variable) {
        return variable->ElementType() == TYPE_REAL;
    };
    return std::any_of(routine.locals.begin(), routine.locals.end(), isReal) ||
           std::any_of(routine.arguments.begin(), routine.arguments.end(), isReal);
}

// A statement label as a jump names it: right-aligned in four columns.
std::string JumpLabel(int label) {
    return RightAligned(label, 4);
}

// An apostrophe inside a character constant is written twice.
std::string QuotedText(std::string_view text) {
    std::string result;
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

// Direct text with its Japanese words (the names of routines and variables) written as
// FortranName writes them; character constants and a comment after "!" stay as typed.
std::string DirectText(std::string_view text) {
    if (!HasHighByte(text)) {
        return std::string(text);
    }
    std::string result;
    bool quoted = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto inWord = [&](std::size_t at) {
            return IsNameByte(static_cast<unsigned char>(text[at])) || static_cast<unsigned char>(text[at]) >= 0x80;
        };
        if (!quoted && text[pos] == '!') {
            result.append(text.substr(pos));
            break;
        }
        if (quoted || !inWord(pos)) {
            quoted = quoted != (text[pos] == '\'');
            const std::size_t length = cp932::CharLength(text, pos);
            result.append(text.substr(pos, length));
            pos += length;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && inWord(end)) {
            end += cp932::CharLength(text, end);
        }
        const std::string_view word = text.substr(pos, end - pos);
        result += HasHighByte(word) ? CCodeGenFortran::FortranName(word) : std::string(word);
        pos = end;
    }
    return result;
}

const COrder* HeadOf(const COrder& node) {
    const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node);
    return loopEnd != nullptr ? loopEnd->head : nullptr;
}

bool IsNumeric(int type) {
    const int scalar = ElementTypeOf(type);
    return scalar == TYPE_INT || scalar == TYPE_LONG || scalar == TYPE_REAL;
}

}  // namespace

CCodeGenFortran::CCodeGenFortran(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    // Reals are double precision: the numbers the program reads, computes and shows keep the
    // digits C keeps.
    typeNames = {"", "integer ", "integer", "double precision ", "character ", "character*256 "};
    relationOps = {".eq.", ".lt.", ".gt.", ".le.", ".ge.", ".ne."};
    trueLiteral = ".true.";
    falseLiteral = ".false.";
    commentOpen = "c";
    indent = std::string(kUnit);
    indentUnit = std::string(kUnit);
    extension = ".f";
}

// ---------------------------------------------------------------------------------------
// Lines and comments

std::size_t CCodeGenFortran::WidthAt(std::string_view text, std::size_t pos) const {
    const std::size_t length = cp932::CharLength(text, pos);
    if (GetTextForm() != TextForm::Utf8Lf || static_cast<unsigned char>(text[pos]) < 0x80) {
        return length;
    }
    // The UTF-8 length of each CP932 character, found once.
    static std::array<std::uint8_t, 0x10000> widths{};
    const unsigned code = length == 2 ? static_cast<unsigned char>(text[pos]) << 8 | static_cast<unsigned char>(text[pos + 1])
                                      : static_cast<unsigned char>(text[pos]);
    if (widths[code] == 0) {
        widths[code] = static_cast<std::uint8_t>(cp932::ToUtf8(text.substr(pos, length)).size());
    }
    return widths[code];
}

std::size_t CCodeGenFortran::Width(std::string_view text) const {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        width += WidthAt(text, pos);
    }
    return width;
}

namespace {

// A character FixedFormLine takes as it stands, one column wide: ASCII but for the
// apostrophe and the square brackets.
bool IsPlainByte(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\'' && c != '[' && c != ']';
}

}  // namespace

std::string CCodeGenFortran::FixedFormLine(std::string_view line) const {
    // A character constant cut at the end of a line would take the blanks the compiler pads
    // the line with up to column 72; it is closed there and joined to its rest instead:
    // by a comma in a FORMAT statement, by "//" elsewhere.
    const bool isFormat = line.substr(std::min<std::size_t>(6, line.size())).starts_with("format(");
    const std::string_view join = isFormat ? "'," : "'//";
    std::string result;
    result.reserve(line.size() + 8);
    std::size_t width = 0;
    bool quoted = false;
    std::size_t quoteOpened = 0;  // where in result the open constant's apostrophe stands
    for (std::size_t pos = 0; pos < line.size();) {
        // A run of single-byte characters that fits on the line and that nothing above
        // changes goes over whole: most of every line.
        const std::size_t room = width < kLineBytes ? kLineBytes - width : 0;
        std::size_t run = pos;
        while (run < line.size() && run - pos < room && IsPlainByte(line[run])) {
            ++run;
        }
        if (run != pos) {
            result.append(line.substr(pos, run - pos));
            width += run - pos;
            pos = run;
            continue;
        }
        // An apostrophe written twice inside a constant is one character: never cut apart.
        const bool doubledApostrophe = quoted && line.substr(pos).starts_with("''");
        const std::size_t length = doubledApostrophe ? 2 : cp932::CharLength(line, pos);
        const std::size_t charWidth = doubledApostrophe ? 2 : WidthAt(line, pos);
        if (width + charWidth > kLineBytes) {
            // A constant that has only just opened moves to the next line whole.
            const bool justOpened = quoted && quoteOpened + 1 == result.size();
            if (justOpened) {
                result.pop_back();
            } else if (quoted) {
                result.append(join);
            }
            result.append("\n").append(kContinuation);
            width = kContinuation.size();
            if (quoted) {
                quoteOpened = result.size();
                result += '\'';
                ++width;
            }
        }
        char c = line[pos];
        if (length == 1) {
            if (c == '\'') {
                quoted = !quoted;
                quoteOpened = result.size();
            } else if (!quoted && c == '[') {
                c = '(';
            } else if (!quoted && c == ']') {
                c = ')';
            }
            result += c;
        } else {
            result.append(line.substr(pos, length));
        }
        width += charWidth;
        pos += length;
    }
    return result;
}

std::string CCodeGenFortran::CommentLine(std::string_view text) {
    // Each line of the text is a comment line of its own (a carriage return stays with its
    // line); a line longer than 65 bytes is cut every 64 bytes.
    std::string result;
    for (;;) {
        const std::size_t lineFeed = text.find('\n');
        std::string_view piece = text.substr(0, lineFeed);
        while (Width(piece) > kLineBytes) {
            std::size_t cut = 0;
            for (std::size_t width = 0; cut < piece.size();) {
                const std::size_t charWidth = WidthAt(piece, cut);
                if (width + charWidth > kCommentBytes) {
                    break;
                }
                width += charWidth;
                cut += cp932::CharLength(piece, cut);
            }
            result.append(commentOpen).append("     ").append(piece.substr(0, cut)).append(" \n");
            piece.remove_prefix(cut);
        }
        result.append(commentOpen).append("     ").append(piece).append("\n");
        if (lineFeed == std::string_view::npos) {
            return result;
        }
        text.remove_prefix(lineFeed + 1);
    }
}

void CCodeGenFortran::WriteStatement(CodeOutput& out, std::string_view text) {
    std::string line;
    line.reserve(kUnit.size() + text.size() + 1);
    line.append(kUnit).append(text).append("\n");
    out.Write(FixedFormLine(line));
}

void CCodeGenFortran::WriteLabel(CodeOutput& out, int label) {
    out.Write(LabelField(label) + " continue\n");
}

// ---------------------------------------------------------------------------------------
// Names and expressions

std::string CCodeGenFortran::FortranName(std::string_view name) {
    const bool startsWithLetter = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0]));
    if (!HasHighByte(name) && startsWithLetter && name.size() <= kLongestName) {
        return std::string(name);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result = startsWithLetter ? "" : "j";
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t length = cp932::CharLength(name, pos);
        if (length == 1 && IsNameByte(static_cast<unsigned char>(name[pos]))) {
            result += name[pos];
        } else {
            for (const char c : name.substr(pos, length)) {
                result += kHex[static_cast<unsigned char>(c) >> 4];
                result += kHex[static_cast<unsigned char>(c) & 0xF];
            }
        }
        pos += length;
    }
    result.resize(std::min(result.size(), kLongestName));
    return result;
}

std::string CCodeGenFortran::RenderExpression(const CRoutine& routine, std::string_view text) {
    return Printed(routine, Reader(routine).Read(text), text);
}

std::string CCodeGenFortran::Printed(const CRoutine& routine, const expr::ExpressionTree& tree, std::string_view text) {
    if (tree.Readable()) {
        return FortranPrinter(tree, NamesOf(routine)).Print();
    }
    return FortranPrinter::Constants(FortranRenderer(routine, NamesOf(routine)).Render(text));
}

const std::string& CCodeGenFortran::VariableName(const CRoutine& routine, const CVariable& variable) {
    return NamesOf(routine).find(&variable)->second;
}

const FortranPrinter::VariableNames& CCodeGenFortran::NamesOf(const CRoutine& routine) {
    const auto known = names_.find(&routine);
    if (known != names_.end()) {
        return known->second;
    }
    auto& names = names_[&routine];
    const auto lower = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name;
    };
    std::vector<const CVariable*> variables;
    for (const VariableTable* table : {&routine.arguments, &routine.locals}) {
        for (const auto& variable : *table) {
            variables.push_back(variable.get());
        }
    }
    // Names a variable must leave to what the routine calls or declares: the intrinsic
    // functions and the library's routines, the program's routines, the random seed, and a
    // word that makes a counted loop a DO CONCURRENT.
    std::set<std::string> reserved = {"abs",      "acos",        "adjustl",    "aint",       "asin",    "atan",
                                      "ceiling",  "cos",         "cosh",       "dble",       "digitat", "exp",
                                      "floor",    "huge",        "iand",       "index",      "int",     "log",
                                      "mod",      "nint",        "pow",        "random",     "rdm",     "readdouble",
                                      "readinteger", "readline", "readstart",  "realtext",   "sin",     "sinh",
                                      "sqrt",     "tan",         "tanh",       "trim",       "concurrent"};
    for (const auto& other : Document().routines) {
        if (other->name != "main") {
            reserved.insert(lower(FortranName(other->name)));
        }
    }
    std::set<std::string> taken = reserved;
    for (const CVariable* variable : variables) {
        taken.insert(lower(FortranName(variable->name)));
    }
    std::set<std::string> seen;
    const auto name = [&](const CVariable& variable) {
        std::string own = FortranName(variable.name);
        if (!reserved.contains(lower(own)) && seen.insert(lower(own)).second) {
            return own;
        }
        for (int number = 2;; ++number) {
            const std::string suffix = "_" + std::to_string(number);
            std::string other = own.substr(0, kLongestName - suffix.size()) + suffix;
            if (taken.insert(lower(other)).second) {
                seen.insert(lower(other));
                return other;
            }
        }
    };
    for (const CVariable* variable : variables) {
        names.emplace(variable, name(*variable));
    }
    return names;
}

std::string CCodeGenFortran::RelationText(const CRoutine& routine, std::string_view relation, bool negate) {
    if (relation.find("&%bt&%") != std::string_view::npos) {
        return negate ? falseLiteral : trueLiteral;
    }
    if (relation.find("&%bf&%") != std::string_view::npos) {
        return negate ? trueLiteral : falseLiteral;
    }
    if (codegen::FindItemMarker(relation) == std::string_view::npos) {
        return std::string(relation);
    }
    std::string_view rest = relation.substr(std::min<std::size_t>(2, relation.size()));
    const std::size_t close = codegen::FindItemMarker(rest);
    if (close == std::string_view::npos) {
        return RenderExpression(routine, relation);  // the item's own error text
    }
    const std::size_t itemLength = close + expr::kItemMarker.size();
    std::string result = RenderExpression(routine, std::string(expr::kItemMarker) + std::string(rest.substr(0, itemLength)));
    rest.remove_prefix(itemLength);
    const int code = rest.empty() ? -1 : rest.front() - '0';
    if (code >= 0 && code < static_cast<int>(relationOps.size())) {
        result += relationOps[negate ? 5 - code : code];
    } else {
        result += "??";
    }
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));
    // The right operand is an expression as an assignment's: library functions work there too.
    return result.append(RenderExpression(routine, rest));
}

std::string CCodeGenFortran::ConditionText(const COrderCondition& node, bool negate) {
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    // Negating every relation of a list turns AND into OR and the reverse.
    const bool joinedByAnd = (node.andMode != 0) != (negate && count > 1);
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            result += joinedByAnd ? " .and. " : " .or. ";
        }
        result += RelationText(CurrentRoutine(), node.conditions[i], negate);
    }
    return result;
}

std::string CCodeGenFortran::DisplayStatements(const CRoutine& routine, std::string_view text) {
    const ExpressionRenderer renderer(routine);
    // The format list: each literal text as a character constant, its apostrophes doubled,
    // and each item's descriptor, separated by commas; an empty text leaves nothing.
    std::string format;
    std::string arguments;
    const auto addFormat = [&format](std::string_view entry) {
        format.append(format.empty() ? "" : ",").append(entry);
    };
    const auto addLiteral = [&addFormat](std::string_view literal) {
        if (!literal.empty()) {
            addFormat("'" + QuotedText(literal) + "'");
        }
    };
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        addLiteral(text.substr(0, open));
        if (open == std::string_view::npos) {
            break;
        }
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos || close == 0) {
            break;  // the display is cut at an item without its closing marker
        }
        const std::string_view item = text.substr(0, close + expr::kItemMarker.size());
        const std::string suffix = renderer.RenderVariable(item, RENDER_FORMAT);
        const std::string value = RenderExpression(routine, std::string(expr::kItemMarker) + std::string(item));
        const DisplayItem shown = DisplayItemOf(renderer.ItemType(item), suffix, value);
        addFormat(shown.descriptor);
        arguments.append(shown.argument).append(",");
        text.remove_prefix(item.size());
    }
    if (!arguments.empty()) {
        arguments.pop_back();
    }
    const int label = formatCounter_ * 10;
    ++formatCounter_;
    return FixedFormLine(std::string(kUnit) + "write(*," + LabelField(label) + " ) " + arguments + "\n") +
           FixedFormLine(LabelField(label) + " format(" + format + ")\n");
}

// ---------------------------------------------------------------------------------------
// Prologue, routine heads, library

void CCodeGenFortran::WritePrologue(CodeOutput&) {
    formatCounter_ = 60;
}

void CCodeGenFortran::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    WriteHeading(routine, out);
    const bool usesRandom = (libraryFlags & LIB_RANDOM) != 0;
    if (usesRandom) {
        out.Write(CommentLine(cp932::Literal("** 乱数用 **")));
        WriteStatement(out, "common/dat/ rdm");
        WriteStatement(out, "real rdm");
    }
    if ((libraryFlags & LIB_POW) != 0) {
        WriteStatement(out, "double precision pow");
    }
    if (HasReals(routine)) {
        WriteStatement(out, "character*64 realText");
    }
    if (!routine.locals.empty()) {
        out.Write(CommentLine(cp932::Literal("** 変数 **")));
        for (const CVariable* variable : declarations) {
            if (variable == nullptr) {
                out.Write("\n" + CommentLine(cp932::Literal("-------------------(以下ループ用変数)")));
                continue;
            }
            if (!variable->comment.empty() && !variable->IsLoopIndex()) {
                out.Write(CommentLine(variable->comment));
            }
            WriteDeclaration(routine, *variable, out);
        }
        out.Write(CommentLine(cp932::Literal("-------------------(ここまで)")));
        WriteZeroing(routine, out);
    }
    if (usesRandom && routine.name == "main") {
        out.Write(CommentLine(cp932::Literal("** 乱数用 **")));
        WriteStatement(out, "rdm = 0.1641");
    }
    out.Write(CommentLine(""));
}

void CCodeGenFortran::WriteHeading(const CRoutine& routine, CodeOutput& out) {
    // The main program needs no heading; every other routine is a subprogram of its own,
    // and each routine declares the types of the function routines it may call.
    if (routine.name != "main") {
        std::string parameters;
        for (const auto& argument : routine.arguments) {
            parameters += (parameters.empty() ? "" : ",") + VariableName(routine, *argument);
        }
        const std::string name = FortranName(routine.name);
        if (routine.returnType == -1 || TypeWord(routine.returnType).empty()) {
            WriteStatement(out, "subroutine " + name + "(" + parameters + ")");
        } else {
            WriteStatement(out, TypeWord(routine.returnType) + "function " + name + "(" + parameters + ")");
        }
        for (const auto& argument : routine.arguments) {
            WriteDeclaration(routine, *argument, out);
        }
    }
    for (const auto& other : Document().routines) {
        if (other.get() != &routine && other->name != "main" && other->returnType != -1 &&
            !TypeWord(other->returnType).empty()) {
            WriteStatement(out, TypeWord(other->returnType) + FortranName(other->name));
        }
    }
}

void CCodeGenFortran::WriteDeclaration(const CRoutine& routine, const CVariable& variable, CodeOutput& out) {
    const std::string name = VariableName(routine, variable);
    if (name != variable.name) {
        out.Write(CommentLine(name + " : " + variable.name));
    }
    if (variable.IsArray()) {
        WriteStatement(out, TypeWord(variable.ElementType()) + name);
        WriteStatement(out, "dimension " + name + "(0:" + std::to_string(variable.GetCount() - 1) + ")");
    } else {
        WriteStatement(out, TypeWord(variable.type) + name);
    }
}

void CCodeGenFortran::WriteZeroing(const CRoutine& routine, CodeOutput& out) {
    // Variables start at zero, as in C (an array is set whole).
    for (const CVariable* variable : declarations) {
        if (variable != nullptr && IsNumeric(variable->type)) {
            WriteStatement(out, VariableName(routine, *variable) + " = 0");
        }
    }
}

void CCodeGenFortran::WriteLibrary(CodeOutput& out) {
    const auto& routines = Document().routines;
    const bool showsReals = std::any_of(routines.begin(), routines.end(), [](const auto& routine) { return HasReals(*routine); });
    if (libraryFlags == 0 && usesInput == 0 && !showsReals) {
        return;
    }
    out.Write(CommentLine(cp932::Literal("---- 以下自動生成関数 ----")));
    if ((libraryFlags & LIB_POW) != 0) {
        out.Write(CommentLine(cp932::Literal("*- べき乗 ---------------*")));
        out.Write(CommentLine(cp932::Literal("| Fortranでは p**q とも書けます")));
        WriteStatement(out, "double precision function pow(p,q)");
        WriteStatement(out, "double precision p,q");
        WriteStatement(out, "pow = p**q");
        WriteStatement(out, "return");
        WriteStatement(out, "end");
    }
    if ((libraryFlags & LIB_FLOOR) != 0) {
        out.Write(CommentLine(cp932::Literal("*- 切り捨て -------------*")));
        WriteStatement(out, "function floor(p)");
        WriteStatement(out, "floor = aint(p)");
        WriteStatement(out, "return");
        WriteStatement(out, "end");
    }
    if ((libraryFlags & LIB_RANDOM) != 0) {
        out.Write(CommentLine(cp932::Literal("*- 乱数 ----------------*")));
        WriteStatement(out, "function random()");
        WriteStatement(out, "common/dat/ rdm");
        WriteStatement(out, "rdm = 4.*rdm*(1.-rdm)");
        WriteStatement(out, "random = rdm");
        WriteStatement(out, "return");
        WriteStatement(out, "end");
    }
    if (showsReals) {
        WriteRealText(out);
    }
    if (usesInput != 0) {
        WriteReadRoutines(out);
    }
}

void CCodeGenFortran::WriteRealText(CodeOutput& out) {
    // A real written as printf writes it: form 0 as "%f", 1 as "%+w.df" (w 0: no width),
    // 2 as "%+.de". Fortran drops the zero before the point and writes the exponent with
    // "E" and as many digits as asked; both are put right here.
    static constexpr std::array<std::string_view, 22> kLines = {
        "character*64 function realText(v,w,d,form)",
        "double precision v",
        "integer w,d,form,k",
        "character*64 t",
        "character*16 f",
        "write(f,'(a,i0,a)') '(f60.',d,')'",
        "if (form.eq.2) write(f,'(a,i0,a)') '(es60.',d,'e3)'",
        "write(t,f) v",
        "t = adjustl(t)",
        "if (t(1:1).eq.'.') t = '0'//t",
        "if (t(1:2).eq.'-.') t = '-0'//t(2:)",
        "k = index(t,'E')",
        "if (k.gt.0) t(k:k) = 'e'",
        "if (k.gt.0 .and. t(k+2:k+2).eq.'0') t(k+2:) = t(k+3:)",
        "k = index(t,'.')",
        "if (d.eq.0) t(k:) = t(k+1:)",
        "if (form.ne.0 .and. t(1:1).ne.'-') t = '+'//t",
        "realText = t",
        "k = w-len_trim(t)",
        "if (k.gt.0) realText = repeat(' ',k)//t",
        "return",
        "end",
    };
    out.Write(CommentLine(cp932::Literal("*- 実数の表示 ----------*")));
    for (const std::string_view line : kLines) {
        WriteStatement(out, line);
    }
}

void CCodeGenFortran::WriteReadRoutines(CodeOutput& out) {
    // C's readLine takes a line with fgets into 256 bytes: a longer line is taken in parts
    // of 255, as a non-advancing read of 255 characters takes it. readInteger and
    // readDouble convert the start of it with sscanf ("%d", "%lf"): blanks, a sign, digits;
    // for a real a point, digits and an exponent (read by Fortran, which rounds as C does),
    // or a hexadecimal number with a binary exponent after "p". An integer is cut to 32 bits
    // as C stores strtol's long. Where nothing is read the value is 0. Once the input has
    // ended it is not read again (a second read past its end stops a Fortran program).
    struct Line {
        int label;  // 0: none
        std::string_view text;
    };
    static constexpr Line kLines[] = {
        {0, "subroutine readLine(b,n)"},
        {0, "character*255 b"},
        {0, "integer n"},
        {0, "logical ended"},
        {0, "data ended /.false./"},
        {0, "b = ' '"},
        {0, "n = 0"},
        {0, "if (ended) return"},
        {0, "read(*,'(a)',advance='no',size=n,eor=1,end=2) b"},
        {1, "return"},
        {2, "ended = .true."},
        {0, "n = 0"},
        {0, "return"},
        {0, "end"},
        // The position after the blanks and the sign at the start of the line.
        {0, "subroutine readStart(b,n,p,neg)"},
        {0, "character*255 b"},
        {0, "integer n,p"},
        {0, "logical neg"},
        {0, "p = 1"},
        {1, "if (p.le.n) then"},
        {0, "if (index(' '//char(9)//char(11)//char(12)//char(13),b(p:p)).gt.0) then"},
        {0, "p = p+1"},
        {0, "go to 1"},
        {0, "endif"},
        {0, "endif"},
        {0, "neg = .false."},
        {0, "if (p.le.n) then"},
        {0, "if (index('+-',b(p:p)).gt.0) then"},
        {0, "neg = b(p:p).eq.'-'"},
        {0, "p = p+1"},
        {0, "endif"},
        {0, "endif"},
        {0, "return"},
        {0, "end"},
        // The value of the digit at p in the base (10 or 16); -1 for none.
        {0, "integer function digitAt(b,n,p,base)"},
        {0, "character*255 b"},
        {0, "integer n,p,base"},
        {0, "digitAt = -1"},
        {0, "if (p.le.n) digitAt = index('0123456789abcdefABCDEF',b(p:p))-1"},
        {0, "if (digitAt.ge.16) digitAt = digitAt-6"},
        {0, "if (digitAt.ge.base) digitAt = -1"},
        {0, "return"},
        {0, "end"},
        {0, "subroutine readInteger(val)"},
        {0, "integer val,n,p,d,digitAt"},
        {0, "integer*8 m"},
        {0, "character*255 b"},
        {0, "logical neg,over"},
        {0, "call readLine(b,n)"},
        {0, "call readStart(b,n,p,neg)"},
        {0, "val = 0"},
        {0, "m = 0"},
        {0, "over = .false."},
        {0, "d = digitAt(b,n,p,10)"},
        {0, "if (d.lt.0) return"},
        {1, "if (m.gt.(huge(m)-d)/10) over = .true."},
        {0, "if (.not.over) m = m*10+d"},
        {0, "p = p+1"},
        {0, "d = digitAt(b,n,p,10)"},
        {0, "if (d.ge.0) go to 1"},
        {0, "if (neg) m = -m"},
        {0, "if (over .and. .not.neg) m = huge(m)"},
        {0, "if (over .and. neg) m = 0"},
        {0, "m = iand(m,4294967295_8)"},
        {0, "if (m.ge.2147483648_8) m = m-4294967296_8"},
        {0, "val = int(m)"},
        {0, "return"},
        {0, "end"},
        {0, "subroutine readDouble(val)"},
        {0, "double precision val"},
        {0, "integer n,p,q,e,k,s,x,d,f,digitAt"},
        {0, "integer*8 m"},
        {0, "character*255 b"},
        {0, "logical neg"},
        {0, "call readLine(b,n)"},
        {0, "call readStart(b,n,p,neg)"},
        {0, "val = 0"},
        {0, "if (p+1.le.n) then"},
        {0, "if (b(p:p+1).eq.'0x' .or. b(p:p+1).eq.'0X') go to 5"},
        {0, "endif"},
        {0, "q = p"},
        {0, "k = 0"},
        {0, "f = 0"},
        {1, "if (digitAt(b,n,q,10).ge.0) then"},
        {0, "k = k+1"},
        {0, "q = q+1"},
        {0, "go to 1"},
        {0, "endif"},
        {0, "if (f.eq.0 .and. q.le.n) then"},
        {0, "if (b(q:q).eq.'.') then"},
        {0, "f = 1"},
        {0, "q = q+1"},
        {0, "go to 1"},
        {0, "endif"},
        {0, "endif"},
        {0, "if (k.eq.0) return"},
        {0, "e = q"},
        {0, "if (q.le.n) then"},
        {0, "if (index('eE',b(q:q)).gt.0) then"},
        {0, "e = q+1"},
        {0, "if (e.le.n) then"},
        {0, "if (index('+-',b(e:e)).gt.0) e = e+1"},
        {0, "endif"},
        {0, "if (digitAt(b,n,e,10).lt.0) e = q"},
        {2, "if (digitAt(b,n,e,10).ge.0) then"},
        {0, "e = e+1"},
        {0, "go to 2"},
        {0, "endif"},
        {0, "endif"},
        {0, "endif"},
        {0, "read(b(p:e-1),*,err=9) val"},
        {0, "if (neg) val = -val"},
        {0, "return"},
        {9, "val = 0"},
        {0, "return"},
        {5, "q = p+2"},
        {0, "m = 0"},
        {0, "k = 0"},
        {0, "s = 0"},
        {0, "f = 0"},
        {6, "d = digitAt(b,n,q,16)"},
        {0, "if (d.ge.0) then"},
        {0, "k = k+1"},
        {0, "if (m.lt.576460752303423488_8) then"},
        {0, "m = m*16+d"},
        {0, "s = s-4*f"},
        {0, "else"},
        {0, "s = s+4*(1-f)"},
        {0, "endif"},
        {0, "q = q+1"},
        {0, "go to 6"},
        {0, "endif"},
        {0, "if (f.eq.0 .and. q.le.n) then"},
        {0, "if (b(q:q).eq.'.') then"},
        {0, "f = 1"},
        {0, "q = q+1"},
        {0, "go to 6"},
        {0, "endif"},
        {0, "endif"},
        {0, "if (k.eq.0) return"},
        {0, "if (q.le.n) then"},
        {0, "if (index('pP',b(q:q)).gt.0) then"},
        {0, "e = q+1"},
        {0, "k = 1"},
        {0, "if (e.le.n) then"},
        {0, "if (b(e:e).eq.'-') k = -1"},
        {0, "if (index('+-',b(e:e)).gt.0) e = e+1"},
        {0, "endif"},
        {0, "x = 0"},
        {7, "d = digitAt(b,n,e,10)"},
        {0, "if (d.ge.0) then"},
        {0, "if (x.lt.100000) x = x*10+d"},
        {0, "e = e+1"},
        {0, "go to 7"},
        {0, "endif"},
        {0, "s = s+k*x"},
        {0, "endif"},
        {0, "endif"},
        {0, "val = scale(dble(m),s)"},
        {0, "if (neg) val = -val"},
        {0, "return"},
        {0, "end"},
    };
    out.Write(CommentLine(cp932::Literal("*- 読み込み -------------*")));
    for (const Line& line : kLines) {
        if (line.label == 0) {
            WriteStatement(out, line.text);
        } else {
            out.Write(FixedFormLine(LabelField(line.label) + " " + std::string(line.text) + "\n"));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenFortran::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int) {
    using flow::StatementKind;
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    const int number = View().NumberOf(node);
    if (statement.kind != StatementKind::CountedLoop) {
        WriteNodeLabel(out, node);
    }
    switch (statement.kind) {
    case StatementKind::Comment:
        out.Write(CommentLine(node.text));
        break;
    case StatementKind::End:
        WriteEnd(routine, node, out);
        break;
    case StatementKind::Assign:
        WriteStatement(out, RenderExpression(routine, node.text));
        break;
    case StatementKind::Display:
        out.Write(DisplayStatements(routine, node.text));
        break;
    case StatementKind::Input:
        WriteInputStatements(routine, node, out);
        break;
    case StatementKind::Branch:
        if (const auto* branch = dynamic_cast<const COrderCondition*>(&node)) {
            out.Write(CommentLine(ConditionPhrase(*branch) + cp932::Literal("ならば")));
            WriteStatement(out, "if (" + ConditionText(*branch, false) + ") then");
        }
        break;
    case StatementKind::CountedLoop:
        if (const auto* loop = dynamic_cast<const COrderFor*>(&node)) {
            if (View().FirstJumpTo(node) != nullptr) {
                WriteLabel(out, number * 5 + kLoopEntry);
            }
            // C tests the index against the count before every pass, the count computed
            // again each time (the body may change it); DO fixes its passes once. So the
            // loop is written with GO TO: the test here, the next pass at the loop's end.
            const std::string index = RenderExpression(routine, loop->indexRef);
            WriteStatement(out, index + "=0");
            out.Write(FixedFormLine(LabelField(number * 5 + kLoopTest) + " if (" + index + ".ge.(" +
                                    RenderExpression(routine, loop->countText) + ")) go to " +
                                    JumpLabel(number * 5 + kAfterLoop) + "\n"));
            if (!loop->counterName.empty()) {
                WriteStatement(out, RenderExpression(routine, "&%v" + loop->counterName + "|&%") + "=" + index);
            }
        }
        break;
    case StatementKind::WhileLoop:
        if (const auto* loop = dynamic_cast<const COrderCondition*>(&node)) {
            // Tested before the body, as the chart means it.
            out.Write(CommentLine(ConditionPhrase(*loop) + cp932::Literal("の間繰り返し")));
            WriteStatement(out, "if (" + ConditionText(*loop, true) + ") go to " + JumpLabel(number * 5 + kAfterLoop) + " ");
        }
        break;
    case StatementKind::RepeatLoop:
        if (const auto* loop = dynamic_cast<const COrderCondition*>(&node)) {
            out.Write(CommentLine(ConditionPhrase(*loop) + cp932::Literal("まで繰り返し")));
        }
        break;
    case StatementKind::LoopEnd:  // without its head
        WriteLoopEnd(node, out);
        break;
    case StatementKind::Goto:
    case StatementKind::Break:
    case StatementKind::Continue:
        WriteJump(statement, out);
        break;
    case StatementKind::Direct:
    case StatementKind::Call:
        WriteStatement(out, DirectText(node.text));
        break;
    case StatementKind::Other:  // the start node and unknown kinds: a label at most
        break;
    }
}

void CCodeGenFortran::WriteNodeLabel(CodeOutput& out, const COrder& node) {
    if (const int number = View().NumberOf(node); number != 0) {
        WriteLabel(out, number * 5);
    }
}

void CCodeGenFortran::PrintJoin(CodeOutput& out, const COrder& join, int) {
    WriteNodeLabel(out, join);
}

void CCodeGenFortran::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int) {
    WriteNodeLabel(out, *loop.end);
    WriteLoopEnd(*loop.end, out);
}

void CCodeGenFortran::PrintElse(CodeOutput& out, const flow::FlowStatement&, int) {
    WriteStatement(out, "else");
}

void CCodeGenFortran::PrintBranchEnd(CodeOutput& out, const flow::FlowStatement&, int) {
    WriteStatement(out, "endif");
    out.Write(CommentLine(cp932::Literal("条件文終わり")));
}

void CCodeGenFortran::WriteEnd(const CRoutine& routine, const COrder& node, CodeOutput& out) {
    if (routine.name == "main") {
        WriteStatement(out, "stop");
    } else {
        if (routine.returnType != -1 && !TypeWord(routine.returnType).empty()) {
            WriteStatement(out, FortranName(routine.name) + " = retValue");
        }
        WriteStatement(out, "return");
    }
    if (node.next == nullptr) {
        WriteStatement(out, "end");
    }
}

void CCodeGenFortran::WriteInputStatements(const CRoutine& routine, const COrder& node, CodeOutput& out) {
    WriteStatement(out, "write(*,'(a)') '" + QuotedText(node.text2) + "'");
    const expr::ExpressionTree tree = Reader(routine).Read(node.text);
    const std::string target = Printed(routine, tree, node.text);
    const int type = tree.IsLvalue() ? tree.Root().variable->ElementType() : -1;
    if (type == TYPE_INT || type == TYPE_LONG) {
        WriteStatement(out, "call readInteger(" + target + ")");
    } else if (type == TYPE_REAL) {
        WriteStatement(out, "call readDouble(" + target + ")");
    } else {
        WriteStatement(out, "read(*,*) " + target);
    }
}

void CCodeGenFortran::WriteLoopEnd(const COrder& node, CodeOutput& out) {
    const COrder* head = HeadOf(node);
    if (head == nullptr) {
        return;
    }
    const int label = View().NumberOf(*head) * 5;
    const bool jumpedTo = View().FirstJumpTo(node) != nullptr;
    switch (head->kind) {
    case ORDER_FOR:
        WriteLabel(out, label);
        if (const auto* loop = dynamic_cast<const COrderFor*>(head)) {
            const std::string index = RenderExpression(CurrentRoutine(), loop->indexRef);
            WriteStatement(out, index + "=" + index + "+1");
            WriteStatement(out, "go to " + JumpLabel(label + kLoopTest));
        }
        WriteLabel(out, label + kAfterLoop);
        break;
    case ORDER_WHILE:
        WriteStatement(out, "go to " + JumpLabel(label));
        WriteLabel(out, label + kAfterLoop);
        break;
    case ORDER_REPEAT:
        if (jumpedTo) {
            WriteLabel(out, label + kLoopEntry);
        }
        if (const auto* loop = dynamic_cast<const COrderCondition*>(head)) {
            WriteStatement(out, "if (" + ConditionText(*loop, true) + ") go to " + JumpLabel(label) + " ");
        }
        if (jumpedTo) {
            WriteLabel(out, label + kAfterLoop);
        }
        break;
    default:
        break;
    }
}

void CCodeGenFortran::WriteJump(const flow::FlowStatement& jump, CodeOutput& out) {
    const COrder* target = jump.target;
    if (target == nullptr) {
        WriteStatement(out, "go to !error!");
        return;
    }
    int label = 0;
    if (jump.kind == flow::StatementKind::Goto) {
        label = View().NumberOf(*target) * 5 + (target->kind == ORDER_FOR ? kLoopEntry : 0);
    } else {
        const COrder* head = HeadOf(*target);
        const int headLabel = head != nullptr ? View().NumberOf(*head) * 5 : 0;
        if (jump.kind == flow::StatementKind::Break) {
            label = headLabel + kAfterLoop;
        } else {
            // The next pass: a DO loop's last statement, a while loop's test at its head,
            // a repeat loop's test at its end.
            label = headLabel + (head != nullptr && head->kind == ORDER_REPEAT ? kLoopEntry : 0);
        }
    }
    WriteStatement(out, "go to " + JumpLabel(label));
}
