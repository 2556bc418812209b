#include "codegen/CCodeGenCobol.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "codegen/CobolNumbers.h"
#include "codegen/CobolPrinter.h"
#include "codegen/CodeOutput.h"
#include "codegen/CobolWords.h"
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
#include "model/ChainWalk.h"
#include "model/Cp932.h"

namespace {

constexpr std::string_view kTrueItem = "&%bt&%";
constexpr std::string_view kFalseItem = "&%bf&%";
constexpr int kRelationCodes = 6;
// The linkage item a function routine gives its value in.
constexpr const char* kResultItem = "TAMARISK-RESULT";
// The program that reads a number from a line of the input, and the item of each program
// it reads into (the learner's item is not given to CALL: cobc takes "c" there for a word).
constexpr const char* kReadNumber = "TAMARISK-READ-NUMBER";
constexpr const char* kInputItem = "TAMARISK-INPUT";
constexpr const char* kInputPicture = " PIC S9(20)V9(18)";
constexpr const char* kLibraryIndent = "      ";
// A whole-line comment of free-format COBOL; the text starts in the seventh column.
constexpr std::string_view kCommentPrefix = "*>    ";
// A comment text longer than this is cut into parts of kCommentCut bytes.
constexpr std::size_t kCommentWidth = 65;
constexpr std::size_t kCommentCut = 64;
// cobc reads at most 512 bytes of a line; a UTF-8 line is up to half as long again as its
// CP932 text, so DISPLAY operands go on a new line past this length and a literal is cut
// into parts no longer than kLiteralPart.
constexpr std::size_t kDisplayLineWidth = 200;
constexpr std::size_t kLiteralPart = 120;


// An alphanumeric literal: the text between double quotes, a quote in it doubled. A quote
// is never the second byte of a CP932 character.
std::string Quoted(std::string_view text) {
    std::string literal = "\"";
    for (char c : text) {
        literal += c;
        if (c == '"') {
            literal += '"';
        }
    }
    return literal + "\"";
}

// Literal text of an expression with a blank on both sides of every arithmetic operator
// and "=": in COBOL "-" between letters and digits is part of a word ("s-7" is a name).
std::string SpaceOperators(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        const char c = text[pos];
        const bool inWord = pos > 0 && (std::isalnum(static_cast<unsigned char>(text[pos - 1])) != 0 || text[pos - 1] == '_');
        if (const codegen::CobolNumber number = inWord ? codegen::CobolNumber{} : codegen::ReadCobolNumber(text, pos); number.length > 0) {
            result += number.text;
            pos += number.length;
            continue;
        }
        if (length == 1 && (c == '+' || c == '-' || c == '*' || c == '/' || c == '=')) {
            if (result.empty() || result.back() != ' ') {
                result += ' ';
            }
            result += c;
            if (pos + 1 == text.size() || text[pos + 1] != ' ') {
                result += ' ';
            }
        } else {
            result.append(text.substr(pos, length));
        }
        pos += length;
    }
    return result;
}

// True for a double-byte character cobc does not take inside a word of a Shift_JIS
// source: one whose second byte is an ASCII sign ("ー" is 81 5B, "表" 95 5C).
bool BreaksShiftJisWord(std::string_view character) {
    if (character.size() != 2) {
        return false;
    }
    const unsigned char second = static_cast<unsigned char>(character[1]);
    return second >= 0x40 && second <= 0x7E && std::isalnum(second) == 0;
}

// The learner's name as a COBOL word: "-V" after it when COBOL reserves the word; in a
// Shift_JIS source, a character cobc would cut the word at is spelt "X" and its code.
std::string CobolName(std::string_view name, bool shiftJis) {
    std::string result;
    result.reserve(name.size() + 2);
    for (std::size_t pos = 0; pos < name.size();) {
        const std::string_view character = name.substr(pos, cp932::CharLength(name, pos));
        if (shiftJis && BreaksShiftJisWord(character)) {
            char code[8];
            std::snprintf(code, sizeof code, "X%02X%02X", static_cast<unsigned char>(character[0]),
                          static_cast<unsigned char>(character[1]));
            result += code;
        } else {
            result.append(character);
        }
        pos += character.size();
    }
    if (cobol::IsReservedWord(name)) {
        result += "-V";
    }
    return result;
}

// A COBOL word as cobc compares words: its letters in one case. In a Shift_JIS source cobc
// folds a double-byte character's second byte too when it is a letter ("ア" is 83 41 and
// "ヂ" 83 61: one word).
std::string WordKey(std::string_view word, bool shiftJis) {
    std::string key;
    key.reserve(word.size());
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t length = cp932::CharLength(word, pos);
        for (std::size_t k = 0; k < length; ++k) {
            const char c = word[pos + k];
            const bool folded = length == 1 || (shiftJis && k == 1);
            key += folded ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
        }
        pos += length;
    }
    return key;
}

// The plain rendering in COBOL's terms, for text that is no arithmetic COBOL computes:
// its literal parts with blanks around the operators, variables under their COBOL names,
// an element a[i] as a(i + 1), since COBOL counts elements from 1, its index written as
// the generator writes expressions.
class CobolRenderer : public ExpressionRenderer {
public:
    CobolRenderer(const CRoutine& routine, CCodeGenCobol& generator) : ExpressionRenderer(routine), generator_(generator) {}

    std::string Render(std::string_view text) const override { return generator_.RenderExpression(Routine(), text); }

    // The literal parts spaced, the items rendered; an item without its closing marker ends
    // the text with the error text.
    std::string Plain(std::string_view text) const {
        std::string spaced;
        for (;;) {
            const std::size_t open = codegen::FindItemMarker(text);
            spaced.append(SpaceOperators(text.substr(0, open)));
            if (open == std::string_view::npos) {
                return spaced;
            }
            text.remove_prefix(open + expr::kItemMarker.size());
            const std::size_t close = codegen::FindItemMarker(text);
            if (close == std::string_view::npos || close == 0) {
                return spaced.append("!error!");
            }
            std::string item(expr::kItemMarker);
            item.append(text.substr(0, close + expr::kItemMarker.size()));
            spaced += RenderText(item, RENDER_PLAIN);
            text.remove_prefix(close + expr::kItemMarker.size());
        }
    }

    std::string RenderVariable(std::string_view item, int mode) const override {
        std::string plain = ExpressionRenderer::RenderVariable(item, mode);
        if (mode != RENDER_PLAIN || plain.empty() || plain.front() == '!' || plain.front() == '(') {
            return plain;  // another mode, or the rendering's error text
        }
        const std::size_t open = cp932::Find(plain, '[');
        if (open == std::string::npos) {
            return generator_.VariableName(Routine(), plain);
        }
        // The index was rendered by Render above; the element's "]" ends the rendering.
        const std::string_view index = std::string_view(plain).substr(open + 1, plain.size() - open - 2);
        return generator_.VariableName(Routine(), std::string_view(plain).substr(0, open)) + "(" + std::string(index) + " + 1)";
    }

private:
    CCodeGenCobol& generator_;
};

// Where a displayed number is edited into the form C's printf gives it: a numeric-edited
// item of the picture, moved into (truncating) or computed into (rounding).
struct EditField {
    std::string kind;  // part of the field's name
    std::string picture;
    bool rounded = false;
    int width = 0;   // printf's least width: the text is padded with blanks before it
    int length = 0;  // of the picture, when a width is given
};

// printf's least width of a "%+8.Nf" conversion.
constexpr int kSignificantWidth = 8;

// The edit field of a printf conversion; none for a conversion that shows the item as it
// is (text, or the rendering's error text).
std::optional<EditField> EditFieldOf(std::string_view conversion) {
    if (conversion == "%d") {
        return EditField{"I", "-(10)9", false};  // printf's (int) truncates, as MOVE does
    }
    if (conversion == "%X") {
        return EditField{"X", "X(8)", false};  // the digits of a 32-bit int, made by HexDigits
    }
    if (conversion == "%f") {
        return EditField{"R", "-(9)9.9(6)", true};
    }
    if (conversion == "%+f") {
        return EditField{"S", "+(9)9.9(6)", true};
    }
    if (conversion.starts_with("%+") && conversion.ends_with('e')) {
        return EditField{"E", "+(9)9.9(8)", true};
    }
    if (conversion.size() == 6 && conversion.starts_with("%+8.") && conversion.ends_with('f')) {
        const char digits = conversion[4];
        const std::string fraction = digits == '0' ? "" : std::string(".9(") + digits + ")";
        const int length = 10 + (digits == '0' ? 0 : 1 + digits - '0');
        return EditField{std::string("F") + digits, "+(9)9" + fraction, true, kSignificantWidth, length};
    }
    return std::nullopt;
}

// The edited number as printf shows it: without the field's leading blanks, but padded to
// the conversion's least width. The number stands right in its field, so the text is the
// field's last max(width, length of the number) characters.
std::string EditedText(const std::string& name, const EditField& field) {
    if (field.width == 0) {
        return "FUNCTION TRIM(" + name + ")";
    }
    return name + "(" + std::to_string(field.length + 1) + " - FUNCTION MAX(" + std::to_string(field.width) +
           ", FUNCTION LENGTH(FUNCTION TRIM(" + name + "))):)";
}

// The pieces of a display text: literal text and items (with their markers), up to an
// item without its closing marker, which ends the text.
struct DisplayPiece {
    bool isItem;
    std::string_view text;
};

std::vector<DisplayPiece> DisplayPieces(std::string_view text) {
    std::vector<DisplayPiece> pieces;
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            if (!text.empty()) {
                pieces.push_back({false, text});
            }
            return pieces;
        }
        if (open > 0) {
            pieces.push_back({false, text.substr(0, open)});
        }
        const std::size_t close = codegen::FindItemMarker(text, open + expr::kItemMarker.size());
        if (close == std::string_view::npos || close == open + expr::kItemMarker.size()) {
            return pieces;
        }
        const std::size_t end = close + expr::kItemMarker.size();
        pieces.push_back({true, text.substr(open, end - open)});
        text.remove_prefix(end);
    }
}

// The name of the edit field of the slot-th item of a display.
std::string EditFieldName(int slot, const EditField& field) {
    return "TAMARISK-" + std::to_string(slot) + "-" + field.kind;
}

std::string ConversionOf(const CRoutine& routine, std::string_view item) {
    return ExpressionRenderer(routine).RenderVariable(item, RENDER_CONVERSION);
}

// "%4d-label": the paragraph that starts at the node with that number, times five. Loops
// written with GO TO add paragraphs at their top, at their next pass and after them.
std::string ParagraphName(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%4d-label", number);
    return text;
}

// The level a routine's statements are written at: six blanks.
constexpr int kBodyLevel = 3;

constexpr int kLoopExit = 1;
constexpr int kLoopTop = 2;
constexpr int kLoopNext = 3;

// The paragraph of a part ("else", "joined") of the branch written as the number-th.
std::string BranchParagraph(int number, std::string_view part) {
    char text[32];
    std::snprintf(text, sizeof text, "%4d-", number);
    return text + std::string(part);
}

// The results of intrinsic functions one statement can hold: the runtime keeps them in a
// ring of 32 entries and reuses the first for the 33rd. A DISPLAY evaluates its operands
// from the last to the first, so that an operand's TRIM result is overwritten when the
// operands before it take 32 entries more, and it shows another operand's value. A call
// takes up to two entries (the three nested calls of a number in a width take six).
constexpr std::size_t kFunctionEntriesPerStatement = 32;

std::size_t FunctionEntries(std::string_view operand) {
    std::size_t calls = 0;
    for (std::size_t at = operand.find("FUNCTION "); at != std::string_view::npos; at = operand.find("FUNCTION ", at + 1)) {
        ++calls;
    }
    return 2 * calls;
}

// A DISPLAY of the operands, continued on further lines when it grows long, and split into
// several DISPLAYs on one output line where its operands call more functions than one
// statement holds.
std::string DisplayLine(const std::string& indent, const std::vector<std::string>& operands) {
    if (operands.empty()) {
        return indent + "DISPLAY SPACE\n";  // an empty line; COBOL has no empty literal
    }
    std::string text = indent + "DISPLAY";
    std::size_t lineStart = 0;
    std::size_t entries = 0;
    for (const std::string& operand : operands) {
        entries += FunctionEntries(operand);
        if (entries > kFunctionEntriesPerStatement) {
            text += " WITH NO ADVANCING\n";
            lineStart = text.size();
            text += indent + "DISPLAY";
            entries = FunctionEntries(operand);
        } else if (text.size() - lineStart + operand.size() > kDisplayLineWidth) {
            text += "\n";
            lineStart = text.size();
            text += indent + " ";
        }
        text += " " + operand;
    }
    return text + "\n";
}

// The literal operands of a text, cut into parts cobc reads whole.
void AppendLiteral(std::vector<std::string>& operands, std::string_view text) {
    while (!text.empty()) {
        const std::string_view part = text.size() > kLiteralPart ? cp932::Truncate(text, kLiteralPart) : text;
        operands.push_back(Quoted(part));
        text.remove_prefix(part.size());
    }
}

}  // namespace

CCodeGenCobol::CCodeGenCobol(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    typeNames = {"", " PIC S9(9)", " PIC S9(9)", " PIC S9(8)V9(8) ", " PIC X(1) ", " PIC X(255) "};
    relationOps = {" EQUAL ", " <", " > ", " <= ", " >= ", " NOT EQUAL "};
    trueLiteral = "1";
    falseLiteral = "0";
    commentOpen = "*>";
    indent = "      ";
    indentUnit = "  ";
    extension = ".cob";
    if (libraryFlags != 0) {
        host.ShowMessage("数式に関数が使われているプログラムは\nCOBOLで出力することが出来ません。", "終了",
                         MessageIcon::Information);
        aborted = 1;
    }
}

// ---------------------------------------------------------------------------------------
// Prologue, comments, routine heads

void CCodeGenCobol::WritePrologue(CodeOutput& out) {
    // The directive tells cobc the format itself; in the fixed format it starts reading
    // in, it must stand in the eighth column.
    out.Write("       >>SOURCE FORMAT IS FREE\n");
    out.Write(ProgramHeader(ProgramIdOf(programName), ""));
    out.Write(" WORKING-STORAGE SECTION.\n");
}

std::string CCodeGenCobol::ProgramHeader(const std::string& programId, std::string_view attribute) {
    openProgram_ = programId;
    return " IDENTIFICATION DIVISION.\n PROGRAM-ID. " + programId + std::string(attribute) +
           ".\n ENVIRONMENT DIVISION.\n DATA DIVISION.\n";
}

std::string CCodeGenCobol::ProgramIdOf(const std::string& name) {
    // A name that is no plain COBOL word (blanks, quotes, Japanese) is given as a literal.
    const bool plainWord = !name.empty() && !cobol::IsReservedWord(name) && name.front() != '-' &&
                           name.back() != '-' &&
                           std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c) != 0; }) &&
                           std::all_of(name.begin(), name.end(), [](unsigned char c) {
                               return std::isalnum(c) != 0 || c == '-' || c == '_';
                           });
    return plainWord ? name : Quoted(name.empty() ? "tamarisk" : name);
}

std::vector<const CRoutine*> CCodeGenCobol::RoutinesInWritingOrder() const {
    // cobc starts the first program of the file: the main routine comes first.
    std::vector<const CRoutine*> order = CCodeGen::RoutinesInWritingOrder();
    std::stable_partition(order.begin(), order.end(), [](const CRoutine* routine) { return routine->isMain != 0; });
    return order;
}

std::string CCodeGenCobol::CommentLine(std::string_view text) {
    std::string lines;
    for (std::size_t start = 0;;) {
        // A line feed is never the second byte of a CP932 character.
        const std::size_t end = text.find('\n', start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (piece.size() > kCommentWidth) {
            const std::string_view part = cp932::Truncate(piece, kCommentCut);
            lines.append(kCommentPrefix).append(part).append(" \n");
            piece.remove_prefix(part.size());
        }
        lines.append(kCommentPrefix).append(piece).append("\n");
        if (end == std::string_view::npos || end + 1 == text.size()) {
            return lines;
        }
        start = end + 1;
    }
}

std::string CCodeGenCobol::SingleComment(std::string_view text) const {
    text = text.substr(0, text.find('\n'));
    if (text.size() > kCommentWidth) {
        text = cp932::Truncate(text, kCommentCut);
    }
    std::string line(kCommentPrefix);
    return line.append(text).append("\n");
}

void CCodeGenCobol::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    SetIndent(3);
    blockHasStatement_.clear();
    sentenceOpen_ = false;
    if (routine.isMain != 0) {
        if (!routine.locals.empty()) {
            WriteDeclarations(routine, out);
        }
        WriteEditFields(routine, out);
        WriteInputItem(routine, out);
        out.Write(" PROCEDURE DIVISION.\n");
        return;
    }
    WriteSubprogramHead(routine, out);
}

void CCodeGenCobol::WriteSubprogramHead(const CRoutine& routine, CodeOutput& out) {
    // A routine is a program of its own, called with CALL "name" USING its arguments and,
    // for a function, last the item that receives its value. Its variables are made anew
    // on every call, as C's are, and it may call itself.
    out.Write(" END PROGRAM " + openProgram_ + ".\n");
    out.Write(ProgramHeader(ProgramIdOf(routine.name), " IS RECURSIVE"));
    out.Write(" WORKING-STORAGE SECTION.\n");
    WriteEditFields(routine, out);
    WriteInputItem(routine, out);
    out.Write(" LOCAL-STORAGE SECTION.\n");
    if (!routine.locals.empty()) {
        WriteDeclarations(routine, out);
    }
    std::string linkage;
    std::string parameters;
    std::string copies;
    int number = 0;
    for (const auto& argument : routine.arguments) {
        const CVariable& variable = *argument;
        const std::string name = VariableName(routine, variable.name);
        const std::string parameter = "TAMARISK-ARG-" + std::to_string(++number);
        parameters += " " + parameter;
        if (variable.IsArray()) {
            // An array is the caller's own, as in C: the caller passes its first element.
            linkage += indent + "01 " + parameter + ".\n" + indent + indentUnit + "05 " + name +
                       TypeWord(variable.ElementType()) + " OCCURS " +
                       std::to_string(std::max(variable.GetCount(), 1)) + " TIMES.\n";
        } else {
            // A value is copied, as C passes it.
            out.Write(indent + "77 " + name + TypeWord(variable.type) + ".\n");
            linkage += indent + "77 " + parameter + TypeWord(variable.type) + ".\n";
            copies += indent + "MOVE " + parameter + " TO " + name + "\n";
        }
    }
    if (const CVariable* result = FunctionResult(routine)) {
        linkage += indent + "77 " + kResultItem + TypeWord(result->type) + ".\n";
        parameters += " " + std::string(kResultItem);
    }
    if (!linkage.empty()) {
        out.Write(" LINKAGE SECTION.\n" + linkage);
    }
    out.Write(" PROCEDURE DIVISION" + (parameters.empty() ? "" : " USING" + parameters) + ".\n" + copies);
    sentenceOpen_ = !copies.empty();
}

const CVariable* CCodeGenCobol::FunctionResult(const CRoutine& routine) const {
    return routine.isMain == 0 && routine.returnType >= 0 ? VariableNamed(routine, "retValue") : nullptr;
}

std::string CCodeGenCobol::EndStatement(const CRoutine& routine) {
    if (routine.isMain != 0) {
        return indent + "STOP RUN";
    }
    // A routine returns to its caller; a function gives its value when the caller asked for it.
    std::string text;
    if (const CVariable* result = FunctionResult(routine)) {
        text = indent + "IF ADDRESS OF " + std::string(kResultItem) + " NOT = NULL THEN\n" + indent + indentUnit +
               "MOVE " + VariableName(routine, result->name) + " TO " +
               std::string(kResultItem) + "\n" + indent + "END-IF\n";
    }
    return text + indent + "GOBACK";
}

std::string CCodeGenCobol::VariableName(const CRoutine& routine, std::string_view name) {
    const bool shiftJis = GetTextForm() == TextForm::ShiftJisCrLf;
    const auto [entry, isNew] = words_.try_emplace({&routine, shiftJis});
    std::map<std::string, std::string, std::less<>>& words = entry->second;
    if (isNew) {
        // Arguments first, then the routine's own variables: of two that are one word to
        // cobc, the later is numbered. A name given a numbered word keeps it.
        std::set<std::string> taken;
        std::vector<std::pair<std::string_view, std::string>> plain;
        for (const VariableTable* table : {&routine.arguments, &routine.locals}) {
            for (const auto& variable : *table) {
                const std::string word = CobolName(variable->name, shiftJis);
                std::string unique = word;
                for (int number = 2; !taken.insert(WordKey(unique, shiftJis)).second; ++number) {
                    unique = word + "-" + std::to_string(number);
                }
                if (unique != word) {
                    words.emplace(variable->name, unique);
                } else {
                    plain.emplace_back(variable->name, word);
                }
            }
        }
        for (auto& [variable, word] : plain) {
            words.emplace(variable, std::move(word));
        }
    }
    const auto found = words.find(name);
    return found != words.end() ? found->second : CobolName(name, shiftJis);
}

const std::string& CCodeGenCobol::WordOf(const CRoutine& routine, const CVariable& variable) {
    auto& words = variableWords_[GetTextForm() == TextForm::ShiftJisCrLf ? 1 : 0];
    const auto found = words.find(&variable);
    return found != words.end() ? found->second
                                : words.emplace(&variable, VariableName(routine, variable.name)).first->second;
}

void CCodeGenCobol::WriteDeclarations(const CRoutine& routine, CodeOutput& out) {
    out.Write(SingleComment(cp932::Literal("** 変数 **")));
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write(SingleComment(cp932::Literal("-------------------(以下ループ用変数)")));
            continue;
        }
        if (!variable->comment.empty() && !variable->IsLoopIndex()) {
            out.Write(SingleComment(variable->comment));
        }
        const std::string name = VariableName(routine, variable->name);
        if (variable->IsArray()) {
            // Elements 0 to count - 1 of the program are COBOL's 1 to count.
            out.Write(indent + "77 " + name + TypeWord(variable->ElementType()) + " OCCURS " +
                      std::to_string(variable->GetCount()) + " TIMES.\n");
        } else {
            out.Write(indent + "77 " + name + TypeWord(variable->type) + ".\n");
        }
    }
    out.Write(SingleComment(cp932::Literal("-------------------(ここまで)")));
}

void CCodeGenCobol::WriteEditFields(const CRoutine& routine, CodeOutput& out) {
    // The fields every display of the routine edits its numbers in: one per position of an
    // item in a display and per form.
    std::map<std::string, std::string> fields;
    ForEachInFileOrder(routine.head, [&](COrder* node) {
        if (node->kind != ORDER_DISPLAY) {
            return;
        }
        int slot = 0;
        for (const DisplayPiece& piece : DisplayPieces(node->text)) {
            if (!piece.isItem) {
                continue;
            }
            ++slot;
            if (const std::optional<EditField> field = EditFieldOf(ConversionOf(routine, piece.text))) {
                fields.emplace(EditFieldName(slot, *field), field->picture);
            }
        }
    });
    if (fields.empty()) {
        return;
    }
    out.Write(SingleComment(cp932::Literal("-------------------(表示用)")));
    bool hex = false;
    for (const auto& [name, picture] : fields) {
        out.Write(indent + "77 " + name + " PIC " + picture + ".\n");
        hex = hex || name.ends_with("-X");
    }
    if (hex) {
        out.Write(indent + "77 TAMARISK-HEX-N PIC S9(10).\n" + indent + "77 TAMARISK-HEX-P PIC 99.\n" + indent +
                  "77 TAMARISK-HEX-DIGITS PIC X(16) VALUE \"0123456789ABCDEF\".\n");
    }
}

void CCodeGenCobol::WriteLibrary(CodeOutput& out) {
    if (usesInput == 0) {
        return;
    }
    out.Write(" END PROGRAM " + openProgram_ + ".\n\n" + SingleComment(cp932::Literal("読み込み関数（以下自動生成）")));
    // C's readLine takes a line with fgets into 256 bytes: a longer line is taken in parts
    // of 255. readInteger and readDouble convert the start of it with sscanf ("%d", "%lf"):
    // blanks, a sign, digits; for a real a point, digits and an exponent, or a hexadecimal
    // number ("0x", digits, a binary exponent after "p"). An integer is cut to 32 bits as C
    // stores strtol's long. Where nothing is read, as at the end of the input, the value
    // is 0.
    static constexpr std::string_view kStorage[] = {
        " WORKING-STORAGE SECTION.",
        "      77 RD-LINE PIC X(8192).",
        "      77 RD-LEFT PIC 9(5) VALUE 0.",
        "      77 RD-AT PIC 9(5) VALUE 1.",
        "      77 RD-PENDING PIC 9 VALUE 0.",
        "      77 RD-PIECE PIC X(256).",
        "      77 RD-P PIC 9(3).",
        "      77 RD-SIGN PIC S9.",
        "      77 RD-DIGIT PIC 99.",
        "      77 RD-BASE PIC 99.",
        "      77 RD-RADIX PIC 99.",
        "      77 RD-STEP PIC 9.",
        "      77 RD-MANTISSA PIC 9(21).",
        "      77 RD-DIGITS PIC 9(3).",
        "      77 RD-SHIFT PIC S9(5).",
        "      77 RD-EXPONENT PIC 9(5).",
        "      77 RD-EXPONENT-SIGN PIC S9.",
    };
    // Past what the items hold, a number is cut at a power that cobc still computes.
    static constexpr std::string_view kProcedure[] = {
        " PROCEDURE DIVISION USING RD-KIND RD-VALUE.",
        "      IF RD-PENDING = 0 THEN",
        "        MOVE SPACES TO RD-LINE",
        "        ACCEPT RD-LINE",
        "        COMPUTE RD-LEFT = FUNCTION LENGTH(FUNCTION TRIM(RD-LINE TRAILING))",
        "        MOVE 1 TO RD-AT RD-PENDING",
        "      END-IF",
        "      MOVE SPACES TO RD-PIECE",
        "      IF RD-LEFT >= 255 THEN",
        "        MOVE RD-LINE(RD-AT:255) TO RD-PIECE",
        "        ADD 255 TO RD-AT",
        "        SUBTRACT 255 FROM RD-LEFT",
        "      ELSE",
        "        IF RD-LEFT > 0 THEN",
        "          MOVE RD-LINE(RD-AT:RD-LEFT) TO RD-PIECE",
        "        END-IF",
        "        MOVE 0 TO RD-PENDING",
        "      END-IF",
        "      MOVE 0 TO RD-VALUE RD-MANTISSA RD-DIGITS RD-SHIFT RD-EXPONENT",
        "      MOVE 1 TO RD-P RD-SIGN RD-EXPONENT-SIGN RD-STEP",
        "      MOVE 10 TO RD-BASE RD-RADIX",
        "      PERFORM UNTIL RD-P = 256 OR (RD-PIECE(RD-P:1) NOT = SPACE AND NOT = X\"09\" AND NOT = X\"0A\"",
        "          AND NOT = X\"0B\" AND NOT = X\"0C\" AND NOT = X\"0D\")",
        "        ADD 1 TO RD-P",
        "      END-PERFORM",
        "      IF RD-PIECE(RD-P:1) = \"-\" OR \"+\" THEN",
        "        IF RD-PIECE(RD-P:1) = \"-\" THEN",
        "          MOVE -1 TO RD-SIGN",
        "        END-IF",
        "        ADD 1 TO RD-P",
        "      END-IF",
        "      IF RD-KIND = \"R\" AND (RD-PIECE(RD-P:2) = \"0x\" OR \"0X\") THEN",
        "        MOVE 16 TO RD-BASE",
        "        MOVE 2 TO RD-RADIX",
        "        MOVE 4 TO RD-STEP",
        "        ADD 2 TO RD-P",
        "      END-IF",
        "      PERFORM RD-DIGIT-VALUE",
        "      PERFORM UNTIL RD-DIGIT >= RD-BASE",
        "        IF RD-MANTISSA < 10000000000000000000 THEN",
        "          COMPUTE RD-MANTISSA = RD-MANTISSA * RD-BASE + RD-DIGIT",
        "        ELSE",
        "          ADD RD-STEP TO RD-SHIFT",
        "        END-IF",
        "        ADD 1 TO RD-P RD-DIGITS",
        "        PERFORM RD-DIGIT-VALUE",
        "      END-PERFORM",
        "      IF RD-KIND = \"I\" THEN",
        "        IF RD-DIGITS > 0 THEN",
        "          IF RD-SIGN = 1 AND RD-MANTISSA > 9223372036854775807 THEN",
        "            MOVE 9223372036854775807 TO RD-MANTISSA",
        "          END-IF",
        "          IF RD-SIGN = -1 AND RD-MANTISSA > 9223372036854775808 THEN",
        "            MOVE 9223372036854775808 TO RD-MANTISSA",
        "          END-IF",
        "          COMPUTE RD-VALUE = FUNCTION MOD(RD-SIGN * RD-MANTISSA, 4294967296)",
        "          IF RD-VALUE >= 2147483648 THEN",
        "            SUBTRACT 4294967296 FROM RD-VALUE",
        "          END-IF",
        "        END-IF",
        "        GOBACK",
        "      END-IF",
        "      IF RD-PIECE(RD-P:1) = \".\" THEN",
        "        ADD 1 TO RD-P",
        "        PERFORM RD-DIGIT-VALUE",
        "        PERFORM UNTIL RD-DIGIT >= RD-BASE",
        "          IF RD-MANTISSA < 10000000000000000000 THEN",
        "            COMPUTE RD-MANTISSA = RD-MANTISSA * RD-BASE + RD-DIGIT",
        "            SUBTRACT RD-STEP FROM RD-SHIFT",
        "          END-IF",
        "          ADD 1 TO RD-P RD-DIGITS",
        "          PERFORM RD-DIGIT-VALUE",
        "        END-PERFORM",
        "      END-IF",
        "      IF RD-DIGITS = 0 THEN",
        "        GOBACK",
        "      END-IF",
        "      IF (RD-BASE = 10 AND (RD-PIECE(RD-P:1) = \"e\" OR \"E\"))",
        "          OR (RD-BASE = 16 AND (RD-PIECE(RD-P:1) = \"p\" OR \"P\")) THEN",
        "        ADD 1 TO RD-P",
        "        IF RD-PIECE(RD-P:1) = \"-\" OR \"+\" THEN",
        "          IF RD-PIECE(RD-P:1) = \"-\" THEN",
        "            MOVE -1 TO RD-EXPONENT-SIGN",
        "          END-IF",
        "          ADD 1 TO RD-P",
        "        END-IF",
        "        PERFORM UNTIL RD-PIECE(RD-P:1) IS NOT NUMERIC",
        "          IF RD-EXPONENT < 1000 THEN",
        "            COMPUTE RD-EXPONENT = RD-EXPONENT * 10 + FUNCTION NUMVAL(RD-PIECE(RD-P:1))",
        "          END-IF",
        "          ADD 1 TO RD-P",
        "        END-PERFORM",
        "        COMPUTE RD-SHIFT = RD-SHIFT + RD-EXPONENT-SIGN * RD-EXPONENT",
        "      END-IF",
        "      IF RD-SHIFT * RD-RADIX < -600 THEN",
        "        GOBACK",
        "      END-IF",
        "      IF RD-SHIFT * RD-RADIX > 400 THEN",
        "        COMPUTE RD-SHIFT = 400 / RD-RADIX",
        "      END-IF",
        "      COMPUTE RD-VALUE = RD-SIGN * RD-MANTISSA * RD-RADIX ** RD-SHIFT",
        "      GOBACK.",
        " RD-DIGIT-VALUE.",
        "      MOVE 99 TO RD-DIGIT",
        "      IF RD-PIECE(RD-P:1) IS NUMERIC THEN",
        "        MOVE RD-PIECE(RD-P:1) TO RD-DIGIT",
        "      END-IF",
        "      IF RD-BASE = 16 AND FUNCTION UPPER-CASE(RD-PIECE(RD-P:1)) >= \"A\" AND <= \"F\" THEN",
        "        COMPUTE RD-DIGIT = FUNCTION ORD(FUNCTION UPPER-CASE(RD-PIECE(RD-P:1))) - FUNCTION ORD(\"A\") + 10",
        "      END-IF.",
        "",
    };
    std::string text = ProgramHeader(kReadNumber, "");
    for (const std::string_view line : kStorage) {
        text.append(line).append("\n");
    }
    text += std::string(" LINKAGE SECTION.\n") + kLibraryIndent + "77 RD-KIND PIC X.\n" + kLibraryIndent + "77 RD-VALUE" +
            kInputPicture + ".\n";
    for (const std::string_view line : kProcedure) {
        text.append(line).append("\n");
    }
    out.Write(text);
}

void CCodeGenCobol::WriteInputItem(const CRoutine& routine, CodeOutput& out) {
    bool reads = false;
    ForEachInFileOrder(routine.head, [&reads](COrder* node) { reads = reads || node->kind == ORDER_INPUT; });
    if (reads) {
        out.Write(indent + "77 " + kInputItem + kInputPicture + ".\n");
    }
}

// ---------------------------------------------------------------------------------------
// Expressions and conditions

std::string CCodeGenCobol::RenderExpression(const CRoutine& routine, std::string_view text) {
    return RenderOperand(routine, text).text;
}

CCodeGenCobol::Operand CCodeGenCobol::RenderOperand(const CRoutine& routine, std::string_view text) {
    return PrintOperand(routine, Reader(routine).Read(text), text);
}

CCodeGenCobol::Operand CCodeGenCobol::PrintOperand(const CRoutine& routine, const expr::ExpressionTree& tree,
                                                   std::string_view text) {
    if (tree.Readable()) {
        const CobolPrinter printer(tree, *this, routine);
        if (printer.IsArithmetic()) {
            const expr::ValueType type = tree.Root().type;
            return {printer.Print(), type == expr::ValueType::Int || type == expr::ValueType::Long};
        }
    }
    return {CobolRenderer(routine, *this).Plain(text)};
}

std::string CCodeGenCobol::ConditionText(const COrderCondition& node, bool negate) {
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    // Negating a list of several relations also exchanges AND and OR.
    const bool useAnd = (node.andMode != 0) != (negate && count > 1);
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += RelationText(node.conditions[i], negate);
        if (i + 1 < count) {
            result += useAnd ? " AND " : " OR ";
        }
    }
    return result;
}

std::string CCodeGenCobol::RelationText(std::string_view relation, bool negate) {
    std::string text(relation);
    if (const std::size_t pos = text.find(kTrueItem); pos != std::string::npos) {
        text = text.substr(0, pos >= 6 ? pos - 6 : 0) + trueLiteral;
    }
    if (const std::size_t pos = text.find(kFalseItem); pos != std::string::npos) {
        text = text.substr(0, pos >= 7 ? pos - 7 : 0) + falseLiteral;
    }
    if (text == trueLiteral || text == falseLiteral) {
        // A bare truth value is no COBOL condition: it is compared with 0.
        return text + relationOps[negate ? 0 : 5] + "0";
    }
    if (codegen::FindItemMarker(text) == std::string::npos) {
        return SpaceOperators(text);
    }
    const CRoutine& routine = CurrentRoutine();
    std::string_view rest = std::string_view(text).substr(std::min<std::size_t>(2, text.size()));
    const std::size_t close = codegen::FindItemMarker(rest);
    if (close == std::string_view::npos) {
        return RenderExpression(routine, text);  // the rendering's error text
    }
    const std::size_t itemLength = close + expr::kItemMarker.size();
    std::string left(expr::kItemMarker);
    left.append(rest.substr(0, itemLength));
    rest.remove_prefix(itemLength);
    int code = rest.empty() ? -1 : rest.front() - '0';
    if (code < 0 || code >= kRelationCodes) {
        return RenderExpression(routine, left) + " ?? ";
    }
    if (negate) {
        code = kRelationCodes - 1 - code;
    }
    rest.remove_prefix(1);
    // The right operand: a literal or an item, rendered alike. A sign never follows "<"
    // without a blank.
    const std::string right = RenderExpression(routine, rest);
    const bool apart = relationOps[code].ends_with(' ') || right.empty() || (right[0] != '-' && right[0] != '+');
    return RenderExpression(routine, left) + relationOps[code] +
           (apart ? "" : " ") + right;
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenCobol::PrintBody(CodeOutput& out) {
    flat_ = GotoIntoBlock();
    openBranches_.clear();
    // The body starts at six blanks.
    PrintStatements(out, View().body, kBodyLevel);
}

bool CCodeGenCobol::GotoIntoBlock() const {
    const flow::FlowRoutine& view = View();
    if (view.marks.empty()) {
        return false;
    }
    // A node deeper than the body's level lies in a branch side or a loop body.
    class Search : public StatementVisitor {
    public:
        explicit Search(const flow::FlowRoutine& view) : view_(view) {}
        bool found = false;
        void Statement(const flow::FlowStatement& statement, int level) override { Meet(*statement.node, level); }
        void Join(const COrder& join, int level) override { Meet(join, level); }
        void Else(const flow::FlowStatement&, int) override {}
        void BranchEnd(const flow::FlowStatement&, int) override {}
        void LoopEnd(const flow::FlowStatement&, int) override {}

    private:
        void Meet(const COrder& node, int level) { found = found || (level > kBodyLevel && view_.IsLabelled(node)); }
        const flow::FlowRoutine& view_;
    };
    Search search(view);
    WalkStatements(view.body, kBodyLevel, search);
    return search.found;
}

void CCodeGenCobol::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) {
    using flow::StatementKind;
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    SetIndent(level);
    // The place a goto to a join goes to follows the whole branch (PrintBranchEnd).
    if (View().IsLabelled(node)) {
        out.Write(LabelLine(node));
    }
    switch (statement.kind) {
    case StatementKind::Comment:
        out.Write(SingleComment(node.text));
        return;
    case StatementKind::End:
        // Only the routine's last node ends a sentence: a period inside IF would end it.
        out.Write(EndStatement(routine) + (node.next == nullptr ? ".\n" : "\n"));
        NoteStatement();
        sentenceOpen_ = node.next != nullptr;
        return;
    case StatementKind::Assign:
        out.Write(indent + "COMPUTE " + RenderExpression(routine, node.text) + "\n" + indent + "END-COMPUTE\n");
        break;
    case StatementKind::Display:
        out.Write(DisplayStatements(routine, node.text));
        break;
    case StatementKind::Input:
        out.Write(InputStatements(routine, node));
        break;
    case StatementKind::Branch:
        if (const auto* condition = dynamic_cast<const COrderCondition*>(&node)) {
            out.Write(SingleComment(ConditionPhrase(*condition) + cp932::Literal("ならば")));
            if (flat_) {
                openBranches_.push_back(++branchCount_);
                out.Write(indent + "IF " + ConditionText(*condition, true) + " THEN\n" + indent + indentUnit + "GO TO " +
                          BranchParagraph(openBranches_.back(), "else") + "\n" + indent + "END-IF\n");
            } else {
                out.Write(indent + "IF " + ConditionText(*condition, false) + " THEN\n");
            }
        }
        NoteStatement();
        OpenBlock();
        sentenceOpen_ = true;
        return;
    case StatementKind::CountedLoop:
        NoteStatement();
        out.Write(ForStatement(node, level, routine));
        sentenceOpen_ = true;
        return;
    case StatementKind::WhileLoop:
    case StatementKind::RepeatLoop:
        if (flat_) {
            out.Write(FlatLoopHead(node));
        } else if (const auto* condition = dynamic_cast<const COrderCondition*>(&node)) {
            // C's while runs as long as the condition holds, COBOL's PERFORM until it holds.
            out.Write(indent + (node.kind == ORDER_WHILE ? "PERFORM " : "PERFORM WITH TEST AFTER ") + " UNTIL " +
                      ConditionText(*condition, node.kind == ORDER_WHILE) + "\n");
        }
        NoteStatement();
        OpenBlock();
        sentenceOpen_ = true;
        return;
    case StatementKind::LoopEnd:  // without its head: closes a block one level out
        WriteLoopEnd(out, node, level);
        return;
    case StatementKind::Goto:
    case StatementKind::Break:
    case StatementKind::Continue:
        out.Write(JumpStatement(statement));
        break;
    case StatementKind::Direct:
    case StatementKind::Call:
        out.Write(node.text + "\n");
        break;
    case StatementKind::Other:  // the start node and unknown kinds
        return;
    }
    NoteStatement();
    sentenceOpen_ = true;
}

void CCodeGenCobol::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) {
    WriteLoopEnd(out, *loop.end, level + 1);
}

void CCodeGenCobol::WriteLoopEnd(CodeOutput& out, const COrder& node, int bodyLevel) {
    CloseBlock(out, bodyLevel);
    SetIndent(bodyLevel - 1);
    if (flat_) {
        out.Write(FlatLoopEnd(node, CurrentRoutine()));
        return;
    }
    out.Write(indent + "END-PERFORM\n");
}

void CCodeGenCobol::PrintElse(CodeOutput& out, const flow::FlowStatement&, int level) {
    CloseBlock(out, level + 1);
    SetIndent(level);
    if (flat_) {
        out.Write(indent + indentUnit + "GO TO " + BranchParagraph(openBranches_.back(), "joined") + "\n" +
                  Paragraph(BranchParagraph(openBranches_.back(), "else")));
    } else {
        out.Write(indent + "ELSE\n");
    }
    OpenBlock();
}

void CCodeGenCobol::PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) {
    CloseBlock(out, level + 1);
    SetIndent(level);
    if (flat_) {
        out.Write(Paragraph(BranchParagraph(openBranches_.back(), "joined")));
        openBranches_.pop_back();
        for (const COrder* join : {branch.end, branch.otherEnd}) {
            if (join != nullptr && View().IsLabelled(*join)) {
                out.Write(LabelLine(*join));
            }
        }
    } else {
        out.Write(indent + "END-IF\n");
    }
    out.Write(SingleComment(cp932::Literal("条件文終わり")));
}

std::string CCodeGenCobol::FlatLoopHead(const COrder& node) {
    const int number = View().NumberOf(node);
    std::string text = Paragraph(ParagraphName(number * 5 + kLoopTop));
    const auto* condition = dynamic_cast<const COrderCondition*>(&node);
    if (node.kind == ORDER_WHILE && condition != nullptr) {
        text += indent + "IF " + ConditionText(*condition, true) + " THEN\n" + indent + indentUnit + "GO TO " +
                ParagraphName(number * 5 + kLoopExit) + "\n" + indent + "END-IF\n";
    }
    sentenceOpen_ = true;
    return text;
}

std::string CCodeGenCobol::FlatLoopEnd(const COrder& node, const CRoutine& routine) {
    const auto* end = dynamic_cast<const COrderLoopEnd*>(&node);
    const COrder* head = end != nullptr ? end->GetHead() : nullptr;
    if (head == nullptr) {
        return {};
    }
    const int number = View().NumberOf(*head);
    std::string text = Paragraph(ParagraphName(number * 5 + kLoopNext));
    const std::string top = ParagraphName(number * 5 + kLoopTop);
    const std::string again = indent + indentUnit + "GO TO " + top + "\n";
    if (const auto* counted = dynamic_cast<const COrderFor*>(head)) {
        text += indent + "ADD 1 TO " + RenderExpression(routine, counted->indexRef) + "\n" + again;
    } else if (const auto* condition = dynamic_cast<const COrderCondition*>(head);
               condition != nullptr && head->kind == ORDER_REPEAT) {
        text += indent + "IF " + ConditionText(*condition, true) + " THEN\n" + again + indent + "END-IF\n";
    } else {
        text += again;
    }
    sentenceOpen_ = true;
    return text + Paragraph(ParagraphName(number * 5 + kLoopExit));
}

void CCodeGenCobol::NoteStatement() {
    if (!blockHasStatement_.empty()) {
        blockHasStatement_.back() = true;
    }
}

void CCodeGenCobol::OpenBlock() {
    blockHasStatement_.push_back(false);
}

void CCodeGenCobol::CloseBlock(CodeOutput& out, int level) {
    if (blockHasStatement_.empty()) {
        return;
    }
    if (!blockHasStatement_.back()) {
        SetIndent(level);
        out.Write(indent + "CONTINUE\n");
        sentenceOpen_ = true;
    }
    blockHasStatement_.pop_back();
}

std::string CCodeGenCobol::LabelLine(const COrder& node) {
    return Paragraph(ParagraphName(View().NumberOf(node) * 5));
}

std::string CCodeGenCobol::Paragraph(const std::string& name) {
    // A paragraph starts a new sentence: the one before it is ended first.
    std::string text = sentenceOpen_ ? indent + ".\n" : std::string();
    sentenceOpen_ = false;
    return text + "    " + name + ".\n";
}

std::string CCodeGenCobol::DisplayStatements(const CRoutine& routine, std::string_view text) {
    std::string moves;
    std::vector<std::string> operands;
    int slot = 0;
    for (const DisplayPiece& piece : DisplayPieces(text)) {
        if (!piece.isItem) {
            AppendLiteral(operands, piece.text);
            continue;
        }
        ++slot;
        const std::string value = RenderExpression(routine, piece.text);
        const std::optional<EditField> field = EditFieldOf(ConversionOf(routine, piece.text));
        if (!field) {
            operands.push_back(value);
            continue;
        }
        const std::string name = EditFieldName(slot, *field);
        if (field->kind == "X") {
            moves += HexDigits(value, name);
        } else {
            // printf rounds a half to the even digit (the halves a program meets are exact
            // in binary as in decimal).
            moves += field->rounded ? indent + "COMPUTE " + name + " ROUNDED MODE IS NEAREST-EVEN = " + value + "\n"
                                    : indent + "MOVE " + value + " TO " + name + "\n";
        }
        operands.push_back(EditedText(name, *field));
    }
    return moves + DisplayLine(indent, operands);
}

std::string CCodeGenCobol::HexDigits(const std::string& value, const std::string& field) {
    // printf's %X of an int: the value without its fraction, a negative one as its 32-bit
    // two's complement, in hexadecimal digits from the right.
    const std::string body = indent + indentUnit;
    return indent + "COMPUTE TAMARISK-HEX-N = " + value + "\n" + indent +
           "IF TAMARISK-HEX-N < 0 THEN ADD 4294967296 TO TAMARISK-HEX-N END-IF\n" + indent + "MOVE SPACES TO " + field +
           "\n" + indent + "MOVE 8 TO TAMARISK-HEX-P\n" + indent + "PERFORM WITH TEST AFTER UNTIL TAMARISK-HEX-N = 0\n" +
           body + "MOVE TAMARISK-HEX-DIGITS(FUNCTION MOD(TAMARISK-HEX-N, 16) + 1:1) TO " + field + "(TAMARISK-HEX-P:1)\n" +
           body + "SUBTRACT 1 FROM TAMARISK-HEX-P\n" + body + "COMPUTE TAMARISK-HEX-N = TAMARISK-HEX-N / 16\n" + indent +
           "END-PERFORM\n";
}

std::string CCodeGenCobol::InputStatements(const CRoutine& routine, const COrder& node) {
    // The prompt on a line of its own, as the C program shows it; a number is read as C's
    // readInteger and readDouble read it (WriteLibrary), anything else as COBOL accepts it.
    std::vector<std::string> operands;
    AppendLiteral(operands, node.text2);
    const std::string target = RenderExpression(routine, node.text);
    std::string read = indent + "ACCEPT " + target + "\n";
    std::string_view item = node.text;
    item.remove_prefix(item.starts_with(expr::kItemMarker) ? expr::kItemMarker.size() : 0);
    const int type = ExpressionRenderer(routine).ItemType(item);
    if (type == TYPE_INT || type == TYPE_LONG || type == TYPE_REAL) {
        read = indent + "CALL \"" + kReadNumber + "\" USING BY CONTENT \"" + (type == TYPE_REAL ? "R" : "I") +
               "\" BY REFERENCE " + kInputItem + "\n" + indent + "MOVE " + kInputItem + " TO " + target + "\n";
    }
    return DisplayLine(indent, operands) + read;
}

std::string CCodeGenCobol::ForStatement(const COrder& node, int level, const CRoutine& routine) {
    const auto* head = dynamic_cast<const COrderFor*>(&node);
    OpenBlock();
    ++level;
    if (head == nullptr) {
        return {};
    }
    const std::string index = RenderExpression(routine, head->indexRef);
    const Operand count = RenderOperand(routine, head->countText);
    // C runs the body while index < count: for an integer count, until index > count - 1;
    // a real count (2.5 runs three passes) is compared as it is.
    const std::string done = count.isInteger ? index + " > (" + count.text + " - 1)" : index + " >= (" + count.text + ")";
    std::string text;
    if (flat_) {
        // The loop as C runs it: the index set, tested at the top, raised at the end.
        text = indent + "MOVE 0 TO " + index + "\n";
        sentenceOpen_ = true;
        const int number = View().NumberOf(node);
        text += Paragraph(ParagraphName(number * 5 + kLoopTop)) + indent + "IF " + done + " THEN\n" + indent +
                indentUnit + "GO TO " + ParagraphName(number * 5 + kLoopExit) + "\n" + indent + "END-IF\n";
    } else {
        text = indent + "PERFORM " + "VARYING " + index + " FROM 0 BY 1 UNTIL " + done + "\n";
    }
    SetIndent(level);
    if (!head->counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        const std::string counter = RenderExpression(routine, "&%v" + head->counterName + "|&%");
        text += indent + "MOVE " + index + " TO " + counter + "\n";
        NoteStatement();
    }
    return text;
}

std::string CCodeGenCobol::JumpStatement(const flow::FlowStatement& jump) {
    if (jump.kind == flow::StatementKind::Goto) {
        return indent + "GO TO " + (jump.target != nullptr ? ParagraphName(View().NumberOf(*jump.target) * 5) : "!error!") + "\n";
    }
    const bool leaves = jump.kind == flow::StatementKind::Break;
    if (flat_) {
        const auto* end = dynamic_cast<const COrderLoopEnd*>(jump.target);
        const COrder* head = end != nullptr ? end->GetHead() : nullptr;
        const int part = leaves ? kLoopExit : kLoopNext;
        return indent + "GO TO " + (head != nullptr ? ParagraphName(View().NumberOf(*head) * 5 + part) : "!error!") + "\n";
    }
    return indent + (leaves ? "EXIT PERFORM\n" : "EXIT PERFORM CYCLE\n");
}
