#include "codegen/CCodeGenJava.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>
#include <vector>

#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
#include "codegen/JavaPrinter.h"
#include "codegen/VariableItem.h"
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
#include "model/Cp932.h"

namespace {

// Appends text as it stands inside a Java string literal: quote, backslash and line ends
// escaped, so that it shows as typed. Steps over double-byte characters, whose second byte
// may equal "\"; the runs between escapes are appended whole.
void AppendJavaLiteral(std::string& out, std::string_view text) {
    std::size_t run = 0;  // the first byte not appended yet
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        const std::size_t length = byte < 0x80 ? 1 : cp932::CharLength(text, pos);
        std::string_view escaped;
        if (length == 1) {
            switch (byte) {
            case '"':
                escaped = "\\\"";
                break;
            case '\\':
                escaped = "\\\\";
                break;
            case '\n':
                escaped = "\\n";
                break;
            case '\r':
                escaped = "\\r";
                break;
            default:
                break;
            }
        }
        if (!escaped.empty()) {
            out.append(text.substr(run, pos - run)).append(escaped);
            run = pos + 1;
        }
        pos += length;
    }
    out.append(text.substr(run));
}

// Comment text javac reads as typed: javac turns "\u" into a character everywhere, even in
// comments, and refuses one without four hex digits ("C:\users"). A backslash before it
// makes it plain text.
std::string CommentText(std::string_view text) {
    if (text.find("\\u") == std::string_view::npos) {
        return std::string(text);
    }
    std::string result;
    std::size_t backslashes = 0;  // the run of single-byte backslashes just written
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 1 && text[pos] == 'u' && backslashes % 2 == 1) {
            result += '\\';
        }
        backslashes = length == 1 && text[pos] == '\\' ? backslashes + 1 : 0;
        result.append(text.substr(pos, length));
        pos += length;
    }
    return result;
}

// Java's words, the classes the generated code names (a class or variable of that name
// would hide them) and main's parameter.
bool IsReservedName(std::string_view name) {
    static constexpr std::array<std::string_view, 63> kReserved = {
        "abstract", "assert",     "boolean",   "break",     "byte",      "case",     "catch",     "char",
        "class",    "const",      "continue",  "default",   "do",        "double",   "else",      "enum",
        "extends",  "final",      "finally",   "float",     "for",       "goto",     "if",        "implements",
        "import",   "instanceof", "int",       "interface", "long",      "native",   "new",       "package",
        "private",  "protected",  "public",    "return",    "short",     "static",   "strictfp",  "super",
        "switch",   "synchronized", "this",    "throw",     "throws",    "transient", "try",      "void",
        "volatile", "while",      "true",      "false",     "null",      "String",   "Math",      "System",
        "Integer",  "Double",     "Boolean",   "Exception", "BufferedReader", "InputStreamReader", "args"};
    for (std::string_view reserved : kReserved) {
        if (reserved == name) {
            return true;
        }
    }
    return false;
}

// True for a double-byte character Java takes into a name: kana, kanji, full-width letters
// and digits, Greek and Cyrillic; not the symbols, box pieces and circled numbers.
bool IsNameCharacter(unsigned char lead, unsigned char trail) {
    if (lead == 0x81) {
        // ゝゞヽヾ〃 are marks, 仝々〆〇 and ー letters.
        return (trail >= 0x52 && trail <= 0x55) || (trail >= 0x57 && trail <= 0x5B);
    }
    if (lead == 0x84) {
        return trail < 0x9F;  // Cyrillic; box drawing from 0x9F on
    }
    return lead == 0x82 || lead == 0x83 || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
}

// The name as a Java identifier: characters Java takes in no name become "_", a leading
// digit gets one in front and a reserved name one after it.
std::string JavaIdentifier(std::string_view text) {
    std::string name;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        const auto first = static_cast<unsigned char>(text[pos]);
        const bool kept = length == 1 ? std::isalnum(first) != 0 || first == '_' || first == '$'
                                      : IsNameCharacter(first, static_cast<unsigned char>(text[pos + 1]));
        name += kept ? text.substr(pos, length) : std::string_view("_");
        pos += length;
    }
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        name.insert(0, "_");
    }
    if (IsReservedName(name)) {
        name += '_';
    }
    return name;
}

// The name of a routine's method: a Java identifier that is not the name of a support
// method the class may have.
std::string MethodIdentifier(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kSupportMethods = {
        "formatReal", "leadingNumber", "mod", "read", "readBoolean", "readDouble", "readInteger", "readLong"};
    std::string name = JavaIdentifier(text);
    if (std::find(kSupportMethods.begin(), kSupportMethods.end(), name) != kSupportMethods.end()) {
        name += '_';
    }
    return name;
}

bool IsNoStatement(const COrder& node) {
    return node.kind == ORDER_COMMENT || node.kind == ORDER_CAPTION || node.kind == ORDER_START || !IsKnownKind(node.kind);
}

// break, continue, or a return before the routine's end.
bool IsAbrupt(const COrder* node) {
    if (node == nullptr) {
        return false;
    }
    if (node->kind == ORDER_END) {
        return node->next != nullptr;
    }
    const auto* jump = node->kind == ORDER_JUMP ? dynamic_cast<const COrderJump*>(node) : nullptr;
    return jump != nullptr && (jump->jumpType == JUMP_BREAK || jump->jumpType == JUMP_CONTINUE);
}

const COrder* NextStatement(const COrder& node) {
    const COrder* next = node.next;
    while (next != nullptr && IsNoStatement(*next)) {
        next = next->next;
    }
    return next;
}

const COrder* LastStatementBefore(const COrder& node) {
    const COrder* previous = node.prev;
    while (previous != nullptr && IsNoStatement(*previous)) {
        previous = previous->prev;
    }
    return previous;
}

// javac refuses a statement it cannot reach: one after break, continue or return in the
// same block, one after an if whose two branches both end so, one after a do-while whose
// body always returns. An abrupt statement written "if (true) ..." lets the code after it
// be reached as far as javac can tell, and runs as before.
bool NeedsReachGuard(const COrder& node) {
    const COrder* next = NextStatement(node);
    if (next == nullptr) {
        return false;
    }
    if (next->kind == ORDER_JOIN) {
        const auto* join = dynamic_cast<const COrderJoin*>(next);
        const COrderJoin* otherSide = join != nullptr ? join->partner : nullptr;
        return otherSide != nullptr && IsAbrupt(LastStatementBefore(*otherSide));
    }
    if (next->kind == ORDER_LOOP_END) {
        const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(next);
        return node.kind == ORDER_END && loopEnd != nullptr && loopEnd->head != nullptr &&
               loopEnd->head->kind == ORDER_REPEAT;
    }
    return true;
}

// A condition made of boolean literals only: javac would take the loop for endless (or
// never entered) and the code after (or in) it for unreachable.
bool IsConstantCondition(std::string_view condition) {
    std::string rest(condition);
    for (std::string_view token : {" && ", " || ", "true", "false"}) {
        for (std::size_t found; (found = rest.find(token)) != std::string::npos;) {
            rest.erase(found, token.size());
        }
    }
    return !condition.empty() && rest.empty();
}

}  // namespace

CCodeGenJava::CCodeGenJava(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    typeNames = {"void ", "int ", "long ", "double ", "char ", "String "};
    relationOps = {"==", "<", ">", "<=", ">=", "!="};
    blockOpen = "{";
    blockClose = "}";
    statementEnd = ";";
    trueLiteral = "true";
    falseLiteral = "false";
    commentOpen = "/* ";
    commentClose = " */";
    indentUnit = "    ";
    extension = ".java";
    RefuseGotos();
    NameEverything();
}

void CCodeGenJava::NameEverything() {
    std::vector<const CRoutine*> routines;
    std::vector<std::string_view> routineNames;
    for (const auto& routine : Document().routines) {
        routines.push_back(routine.get());
        routineNames.push_back(routine->name);
    }
    std::unordered_set<std::string> methods;
    const std::vector<std::string> made = UniqueNames(routineNames, MethodIdentifier, methods);
    for (std::size_t i = 0; i < routines.size(); ++i) {
        renamedAny_ = renamedAny_ || made[i] != routineNames[i];
        routineNames_[routines[i]] = made[i];
    }
    // Variables and methods have names of their own kind: only the variables of a routine
    // must differ.
    for (const CRoutine* routine : routines) {
        std::vector<const CVariable*> variables;
        std::vector<std::string_view> names;
        for (const VariableTable* table : {&routine->arguments, &routine->locals}) {
            for (const auto& variable : *table) {
                variables.push_back(variable.get());
                names.push_back(variable->name);
            }
        }
        std::unordered_set<std::string> taken;
        const std::vector<std::string> variableNames = UniqueNames(names, JavaIdentifier, taken);
        auto& byName = variablesByName_[routine];
        for (std::size_t i = 0; i < variables.size(); ++i) {
            renamedAny_ = renamedAny_ || variableNames[i] != names[i];
            const std::string& name = variableNames_[variables[i]] = variableNames[i];
            byName.emplace(name, variables[i]);
        }
    }
}

const std::string& CCodeGenJava::NameOf(const CRoutine& routine) const {
    const auto found = routineNames_.find(&routine);
    return found != routineNames_.end() ? found->second : routine.name;
}

const std::string& CCodeGenJava::NameOf(const CVariable& variable) const {
    const auto found = variableNames_.find(&variable);
    return found != variableNames_.end() ? found->second : variable.name;
}

void CCodeGenJava::RefuseGotos() {
    if (UsesGotos()) {
        GetHost().ShowMessage("Goto文が使われているプログラムは\nJavaで出力することが出来ません。", "終了",
                              MessageIcon::Information);
        aborted = 1;
    }
}

std::string CCodeGenJava::ClassName() const {
    return JavaIdentifier(programName);
}

// ---------------------------------------------------------------------------------------
// Prologue, routine heads, library

void CCodeGenJava::WritePrologue(CodeOutput& out) {
    out.Write("import java.io.*" + statementEnd + "\n\n");
    // Not public: javac then takes the class from a file of any name.
    out.Write("class " + ClassName() + " " + blockOpen + "\n\n");
}

std::string CCodeGenJava::CommentLine(std::string_view text) {
    return CCodeGen::CommentLine(CommentText(text));
}

void CCodeGenJava::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    const bool isMain = routine.name == "main";
    // A subroutine (return type -1) returns nothing.
    const std::string& type = routine.returnType == -1 ? typeNames[0] : TypeWord(routine.returnType);
    const std::string params = isMain ? "String args[]" : JavaArguments(routine);
    SetIndent(1);
    out.Write(indent + "public static " + type + " " + NameOf(routine) + "(" + params + ") " + blockOpen + "\n");
    SetIndent(2);
    if (!routine.locals.empty()) {
        WriteDeclarations(out);
    }
    out.Write("\n");
}

std::string CCodeGenJava::JavaArguments(const CRoutine& routine) const {
    std::string list;
    for (const auto& argument : routine.arguments) {
        if (!list.empty()) {
            list += ",";
        }
        const bool isArray = argument->IsArray();
        list += TypeWord(isArray ? argument->ElementType() : argument->type) +
                NameOf(*argument) + (isArray ? "[]" : "");
    }
    return list;
}

void CCodeGenJava::WriteDeclarations(CodeOutput& out) {
    out.Write("\n" + CommentLine(cp932::Literal("** 変数 **")) + "\n");
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write("\n" + CommentLine(cp932::Literal("-------------------(以下ループ用変数)")));
            continue;
        }
        const std::string& comment = variable->IsLoopIndex() ? std::string("by tamarisk")
                                     : variable->comment.empty()              ? std::string("no comment")
                                                                              : variable->comment;
        if (variable->IsArray()) {
            const std::string& word = TypeWord(variable->ElementType());
            out.Write(indent + word + " [] " + NameOf(*variable) + " = new " + word + "[" +
                      std::to_string(variable->GetCount()) + "]" + statementEnd + CommentLine(comment));
        } else {
            out.Write(indent + TypeWord(variable->type) + NameOf(*variable) + "=0" + statementEnd + CommentLine(comment));
        }
    }
    out.Write(CommentLine(cp932::Literal("-------------------(ここまで)")));
}

std::string CCodeGenJava::ReturnStatement(const CRoutine& routine) {
    const bool returnsNothing = routine.name == "main" || routine.returnType == 0 || routine.returnType == -1;
    return returnsNothing ? "return" : "return retValue";
}

void CCodeGenJava::WriteLibrary(CodeOutput& out) {
    libraryFlags &= ~LIB_RANDOM;  // Math.random needs no support function
    SetIndent(1);
    if (libraryFlags != 0 || usesInput != 0 || usesRealFormat_) {
        WriteSupportHeading(out);
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        WriteRemainder(out);
    }
    if (usesRealFormat_) {
        WriteRealFormatter(out);
    }
    if (usesInput != 0) {
        WriteReadFunctions(out);
    }
    out.Write("\n" + blockClose);
}

void CCodeGenJava::WriteSupportHeading(CodeOutput& out) {
    out.Write("\n\n" + indent + "//////////////////////////\n");
    out.Write(CommentLine(cp932::Literal("補助関数（以下自動生成）")));
}

void CCodeGenJava::WriteRemainder(CodeOutput& out) {
    const std::string body = indent + indentUnit;
    out.Write("\n" + CommentLine(cp932::Literal("** 剰余関数 **")) + "\n" + indent + "public static " + "int " +
              "mod(int a,int b) {\n" + body + "return a%b;\n" + indentUnit + "}\n");
    // C converts real arguments to int on the call; Java must be told.
    out.Write(indent + "public static int mod(double a,double b) {\n" + body + "return mod((int)a,(int)b)" +
              statementEnd + "\n" + indent + "}\n");
}

void CCodeGenJava::WriteRealFormatter(CodeOutput& out) {
    const std::string i2 = indent + indentUnit;
    const std::string i3 = i2 + indentUnit;
    // A real in the form printf gives it: rounded from its exact binary value, halves to
    // even, as the C library rounds (String.format alone rounds a shorter decimal, halves
    // up).
    out.Write("\n" + CommentLine(cp932::Literal("** 書式付き表示 **")) + "\n");
    out.Write(indent + "public static String formatReal(String form, double value) {\n");
    // nan and inf spelled, signed and padded as printf does.
    out.Write(i2 + "if (Double.isNaN(value) || Double.isInfinite(value)) {\n");
    out.Write(i3 + "String sign = Double.doubleToRawLongBits(value) < 0 ? \"-\" : form.startsWith(\"%+\") ? \"+\" : \"\";\n");
    out.Write(i3 + "String width = form.replaceAll(\"[^0-9.]\", \"\").replaceAll(\"[.].*\", \"\");\n");
    out.Write(i3 + "return String.format(\"%\" + width + \"s\", sign + (Double.isNaN(value) ? \"nan\" : \"inf\"));\n" + i2 + "}\n");
    out.Write(i2 + "java.math.BigDecimal exact = new java.math.BigDecimal(value);\n");
    out.Write(i2 + "int point = form.indexOf('.');\n");
    out.Write(i2 + "int digits = point < 0 ? 6 : Integer.parseInt(form.substring(point + 1, form.length() - 1));\n");
    out.Write(i2 + "if (form.endsWith(\"e\")) {\n");
    out.Write(i3 + "exact = exact.round(new java.math.MathContext(digits + 1, java.math.RoundingMode.HALF_EVEN));\n");
    out.Write(i2 + "} else {\n");
    out.Write(i3 + "exact = exact.setScale(digits, java.math.RoundingMode.HALF_EVEN);\n" + i2 + "}\n");
    out.Write(i2 + "String text = String.format(java.util.Locale.ROOT, form, exact);\n");
    // BigDecimal has no negative zero; printf keeps the minus of a negative value that
    // rounds to zero.
    out.Write(i2 + "if (exact.signum() == 0 && Double.doubleToRawLongBits(value) < 0) {\n");
    out.Write(i3 + "text = text.indexOf('+') >= 0 ? text.replaceFirst(\"[+]\", \"-\") : \"-\" + text;\n" + i2 + "}\n");
    out.Write(i2 + "return text;\n" + indent + "}\n");
}

void CCodeGenJava::WriteReadFunctions(CodeOutput& out) {
    const std::string i2 = indent + indentUnit;
    const std::string i3 = i2 + indentUnit;
    out.Write("\n\n" + indent + "//////////////////////////\n");
    out.Write(CommentLine(cp932::Literal("読み込み関数")));
    // One reader serves the whole run: a reader made at each call would keep the rest of
    // the piped input in its buffer, and the next call would find nothing.
    out.Write(indent + "static BufferedReader inputStream\n" + indent +
              "\t = new BufferedReader(new InputStreamReader(System.in))" + statementEnd + "\n");
    out.Write(indent + "public static String read() {\n");
    out.Write(i2 + "try {\n");
    out.Write(i3 + "return inputStream.readLine()" + statementEnd + "\n");
    out.Write(i2 + cp932::Literal("} catch (java.io.IOException e) {// 読み込み時例外処理\n"));
    out.Write(i3 + "System.out.println(\"Could not get input. Sorry.\")" + statementEnd + "\n");
    out.Write(i3 + "System.exit(0)" + statementEnd + "\n" + i3 + "return" + " " + "\"\"" + statementEnd + "\n" + i2 +
              "}\n" + indent + "}\n");
    // The number at the start of the line, after blanks, as the C library's scan takes it:
    // "3.7" gives an integer 3, "2.5 m" a real 2.5; a line without one (or no line) gives 0.
    out.Write(indent + "public static String leadingNumber(String form) {\n");
    out.Write(i2 + "java.util.regex.Matcher number = java.util.regex.Pattern.compile(\"\\\\s*(\" + form + \")\").matcher(read());\n");
    out.Write(i2 + "return number.lookingAt() ? number.group(1) : \"\";\n" + indent + "}\n");
    // Past 32 bits the scan keeps the low bits of the long it read.
    out.Write(indent + "public static int readInteger() { \n" + i2 + "try {\n" + i2 +
              R"(    return (int)Long.parseLong(leadingNumber("[+-]?\\d+")))" + statementEnd + "\n" + i2 +
              "} catch(Exception e) {\n" + i2 + "    return 0" + statementEnd + "\n" + i2 + "}\n" + indent + "}\n");
    out.Write(indent + "public static double readDouble() {\n" + i2 + "try {\n" + i2 +
              R"(    return Double.valueOf(leadingNumber("[+-]?(\\d+[.]?\\d*|[.]\\d+)([eE][+-]?\\d+)?")).doubleValue())" +
              statementEnd + "\n" + i2 + "} catch(Exception e) {\n" + i2 + "    return 0" + statementEnd + "\n" + i2 +
              "}\n" + indent + "}\n");
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenJava::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) {
    using flow::StatementKind;
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    SetIndent(level);
    switch (statement.kind) {
    case StatementKind::Comment:
        WriteLineComments(out, node.text);
        break;
    case StatementKind::End:
        WriteAbrupt(out, node, ReturnStatement(routine));
        break;
    case StatementKind::Assign:
        WriteLine(out, {AssignmentText(routine, node.text), statementEnd});
        break;
    case StatementKind::Display:
        WriteLine(out, {"System.out.println(", DisplayConcatenation(routine, node.text), ")", statementEnd});
        break;
    case StatementKind::Input:
        WriteInput(out, routine, node);
        break;
    case StatementKind::Branch: {
        const auto* condition = dynamic_cast<const COrderCondition*>(&node);
        WriteLine(out, {"if (", condition != nullptr ? RenderCondition(*condition) : std::string(), ") ", blockOpen});
        break;
    }
    case StatementKind::CountedLoop:
        WriteFor(out, node, level, routine);
        break;
    case StatementKind::WhileLoop:
        WriteLine(out, {"while (", LoopCondition(node), ") ", blockOpen});
        break;
    case StatementKind::RepeatLoop:
        out.Write(indent + "do " + blockOpen + "\n");
        break;
    case StatementKind::LoopEnd:  // without its head: closes a block one level out
        out.Write(LoopEndStatement(node, level - 1));
        break;
    case StatementKind::Break:
        WriteAbrupt(out, node, "break");
        break;
    case StatementKind::Continue:
        WriteAbrupt(out, node, "continue");
        break;
    case StatementKind::Direct:
    case StatementKind::Call:
        WriteLine(out, {ConvertedDirectAssignment(routine, DirectText(routine, node.text)), statementEnd});
        break;
    case StatementKind::Goto:   // never here: the program was refused
    case StatementKind::Other:  // the start node and unknown kinds
        break;
    }
}

void CCodeGenJava::WriteLine(CodeOutput& out, std::initializer_list<std::string_view> pieces) {
    out.Write(indent);
    for (std::string_view piece : pieces) {
        out.Write(piece);
    }
    out.Write("\n");
}

void CCodeGenJava::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) {
    out.Write(LoopEndStatement(*loop.end, level));
}

void CCodeGenJava::WriteLineComments(CodeOutput& out, std::string_view text) {
    // javac ends a line at CR LF, LF or a CR alone; neither is ever the second byte of a
    // character.
    for (;;) {
        const auto lineEnd = std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
        const std::size_t end = lineEnd == text.end() ? std::string_view::npos : static_cast<std::size_t>(lineEnd - text.begin());
        const std::string_view line = text.substr(0, end);
        if (line.find("\\u") == std::string_view::npos) {
            WriteLine(out, {"//", line});
        } else {
            WriteLine(out, {"//", CommentText(line)});
        }
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
    }
}

std::string CCodeGenJava::DirectText(const CRoutine& routine, std::string_view text) const {
    if (!renamedAny_) {
        return std::string(text);
    }
    return RenameWords(text, [this, &routine](std::string_view word, bool called) {
        if (called) {
            const CRoutine* callee = RoutineNamed(word);
            return callee != nullptr ? NameOf(*callee) : std::string(word);
        }
        const CVariable* variable = VariableNamed(routine, word);
        return variable != nullptr ? NameOf(*variable) : std::string(word);
    });
}

std::string CCodeGenJava::ConvertedDirectAssignment(const CRoutine& routine, const std::string& text) const {
    const std::size_t end = text.find_last_not_of("; \t");  // the right side's last character
    const std::size_t equals = text.find('=');
    if (end == std::string::npos || equals == std::string::npos || equals == 0 || equals >= end ||
        text[equals + 1] == '=' || text.find(';') < end) {
        return text;  // not one plain assignment
    }
    std::string_view target = std::string_view(text).substr(0, equals);
    target.remove_suffix(target.size() - 1 - std::min(target.size() - 1, target.find_last_not_of(" \t")));
    target.remove_prefix(std::min(target.size(), target.find_first_not_of(" \t")));
    const std::string_view bare = target.substr(0, cp932::Find(target, '['));
    int type = -1;
    const auto names = variablesByName_.find(&routine);
    if (names != variablesByName_.end()) {
        const auto found = names->second.find(bare);
        const CVariable* variable = found != names->second.end() ? found->second : nullptr;
        if (variable != nullptr && variable->IsArray() == (bare.size() < target.size())) {
            type = variable->ElementType();
        }
    }
    if (type != TYPE_INT && type != TYPE_LONG) {
        return text;
    }
    return text.substr(0, equals + 1) + (type == TYPE_INT ? " (int)(" : " (long)(") +
           text.substr(equals + 1, end - equals) + ")" + text.substr(end + 1);
}

void CCodeGenJava::PrintElse(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent + blockClose + " else " + blockOpen + "\n");
}

void CCodeGenJava::PrintBranchEnd(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent + blockClose + "\n");
}

void CCodeGenJava::WriteAbrupt(CodeOutput& out, const COrder& node, std::string_view statement) {
    WriteLine(out, {NeedsReachGuard(node) ? "if (true) " : "", statement, statementEnd});
}

std::string CCodeGenJava::RenderExpression(const CRoutine& routine, std::string_view text) {
    if (const CVariable* variable = LoneVariable(routine, text)) {
        return NameOf(*variable);
    }
    if (codegen::FindItemMarker(text) == std::string_view::npos) {
        return std::string(text);  // numbers and names as typed
    }
    std::string result;
    JavaPrinter(Trees().Read(routine, text), *this).AppendText(result, routine, text);
    return result;
}

const CVariable* CCodeGenJava::LoneVariable(const CRoutine& routine, std::string_view text) const {
    // One variable item with nothing after its identifier's "|".
    const std::string_view payload = codegen::ItemPayload(text);
    if (payload.empty() || cp932::Find(payload, '|') + 1 != payload.size()) {
        return nullptr;
    }
    const CVariable* variable = codegen::PayloadVariable(Reader(routine), payload);
    const bool scalar = variable != nullptr && variable->type >= TYPE_INT && variable->type <= TYPE_BOOL;
    return scalar ? variable : nullptr;
}

std::string_view CCodeGenJava::RealCast(int type) {
    return type == TYPE_INT ? "(int)(" : type == TYPE_LONG ? "(long)(" : "";
}

bool CCodeGenJava::MayGiveReal(const CRoutine& routine, std::string_view text) {
    const ExpressionRenderer renderer(routine);
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (text.substr(0, open).find('.') != std::string_view::npos) {
            return true;  // a real number
        }
        if (open == std::string_view::npos) {
            return false;
        }
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string_view item = text.substr(0, close + expr::kItemMarker.size());
        if (item.starts_with('f') ? renderer.RenderFunction(item, false) != "mod" : renderer.ItemType(item) == TYPE_REAL) {
            return true;  // a real variable, or a Math method's result
        }
        text.remove_prefix(item.size());
    }
}

std::string CCodeGenJava::AssignmentText(const CRoutine& routine, std::string_view text) {
    // The text is the target's item, "=" and the right side. C converts a real right side to
    // an integer target without a word; Java wants the cast written.
    const std::size_t close = text.starts_with("&%v") ? codegen::FindItemMarker(text, 2) : std::string_view::npos;
    const std::size_t equals = close == std::string_view::npos ? close : close + expr::kItemMarker.size();
    if (equals >= text.size() || text[equals] != '=') {
        return RenderExpression(routine, text);
    }
    const expr::ExpressionTree& tree = Trees().Read(routine, text);
    if (!tree.Readable()) {
        return RenderedAssignment(routine, text, equals);
    }
    const JavaPrinter printer(tree, *this);
    std::string result;
    printer.AppendText(result, routine, text);
    const std::string_view cast = RealCast(printer.FirstVariable().ElementType());
    if (!cast.empty() && printer.MayGiveRealAfter(static_cast<std::uint32_t>(equals + 1))) {
        result.insert(printer.FirstItemLength() + 1, cast);
        result += ')';
    }
    return result;
}

std::string CCodeGenJava::RenderedAssignment(const CRoutine& routine, std::string_view text, std::size_t equals) {
    const std::string_view right = text.substr(equals + 1);
    const std::string_view cast = RealCast(ExpressionRenderer(routine).ItemType(text.substr(2, equals - 4)));
    if (cast.empty() || !MayGiveReal(routine, right)) {
        return RenderExpression(routine, text);
    }
    return RenderExpression(routine, text.substr(0, equals + 1)) + std::string(cast) + RenderExpression(routine, right) + ")";
}

std::string CCodeGenJava::DisplayConcatenation(const CRoutine& routine, std::string_view text) {
    std::string result;
    int terms = 0;
    bool valuesFirst = true;  // no text among the first two terms
    const auto nextTerm = [&](bool isValue) {
        if (terms++ > 0) {
            result += " + ";
        }
        valuesFirst = valuesFirst && (isValue || terms > 2);
    };
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open != 0 && !text.empty()) {
            nextTerm(false);
            result += '"';
            AppendJavaLiteral(result, text.substr(0, open));
            result += '"';
        }
        if (open == std::string_view::npos) {
            break;
        }
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        nextTerm(true);
        if (close == std::string_view::npos || close == 0) {
            result += "!error!";  // for the compiler to show
            break;
        }
        const std::string_view item = text.substr(0, close + expr::kItemMarker.size());
        result += DisplayItem(routine, item);
        text.remove_prefix(item.size());
    }
    if (terms == 0) {
        return "\"\"";
    }
    // Two values first would be added up before the text is joined to them.
    if (terms > 1 && valuesFirst) {
        result.insert(0, "\"\" + ");
    }
    return result;
}

std::string CCodeGenJava::DisplayItem(const CRoutine& routine, std::string_view item) {
    const ExpressionRenderer renderer(routine);
    // The item with its opening marker stands in the text just so.
    const std::string_view marked(item.data() - expr::kItemMarker.size(), item.size() + expr::kItemMarker.size());
    const CVariable* lone = LoneVariable(routine, marked);
    const std::string shown = lone != nullptr           ? NameOf(*lone)
                              : item.starts_with('v') ? RenderExpression(routine, marked)
                                                      : renderer.RenderVariable(item, RENDER_PLAIN);  // the error text
    if ((lone != nullptr ? lone->type : renderer.ItemType(item)) != TYPE_REAL) {
        return shown;  // integers show in decimal whatever their format, as in C
    }
    std::string conversion = renderer.RenderVariable(item, RENDER_CONVERSION);
    if (conversion == "%d") {
        return "(int)(" + shown + ")";
    }
    if (conversion == "%X") {
        return "String.format(\"%X\", (int)(" + shown + "))";
    }
    // An unformatted real too: printf shows it as "%f" does, not as Java joins it.
    if (conversion.ends_with('e') || conversion.ends_with('f')) {
        if (conversion.ends_with('e') && conversion.size() > 3) {
            conversion.insert(2, ".");  // the digit count is the precision
        }
        usesRealFormat_ = true;
        return "formatReal(\"" + conversion + "\", " + shown + ")";
    }
    return shown;
}

void CCodeGenJava::WriteInput(CodeOutput& out, const CRoutine& routine, const COrder& node) {
    std::string prompt = "System.out.println(\"";
    AppendJavaLiteral(prompt, node.text2);
    WriteLine(out, {prompt, "\")", statementEnd});
    // The target's type decides the read: its variable is the one the item names.
    const CVariable* lone = LoneVariable(routine, node.text);
    const std::string target = lone != nullptr ? NameOf(*lone) : RenderExpression(routine, node.text);
    const std::string_view item = std::string_view(node.text).substr(std::min(node.text.size(), expr::kItemMarker.size()));
    const int type = lone != nullptr                             ? lone->type
                     : node.text.starts_with(expr::kItemMarker) ? ExpressionRenderer(routine).ItemType(item)
                                                                : -1;
    static constexpr std::array<std::string_view, 7> kReadCalls = {
        "", " = readInteger()", " = readLong()", " = readDouble()", " = read().charAt(0)", " = read()", " = readBoolean()"};
    const std::string_view call = type >= 0 && type < static_cast<int>(kReadCalls.size()) ? kReadCalls[type] : "";
    WriteLine(out, {target, call, statementEnd});
}

void CCodeGenJava::WriteFor(CodeOutput& out, const COrder& node, int level, const CRoutine& routine) {
    static const std::string& counterComment = cp932::Literal("回数カウンタ");
    const auto* head = dynamic_cast<const COrderFor*>(&node);
    if (head == nullptr) {
        return;
    }
    const std::string index = RenderExpression(routine, head->indexRef);
    const std::string count = RenderExpression(routine, head->countText);
    WriteLine(out, {"for (", index, " = 0;", index, "<", count, ";", index, "++) ", blockOpen});
    SetIndent(++level);
    if (!head->counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        const std::string counter = RenderExpression(routine, "&%v" + head->counterName + "|&%");
        out.Write(indent);
        out.Write(counter);
        out.Write(" = ");
        out.Write(index);
        out.Write(";");
        out.Write(CommentLine(counterComment));
    }
}

std::string CCodeGenJava::LoopCondition(const COrder& node) {
    const auto* condition = dynamic_cast<const COrderCondition*>(&node);
    std::string rendered = condition != nullptr ? RenderCondition(*condition) : std::string();
    // Boolean.valueOf makes the condition a value javac does not know beforehand.
    return IsConstantCondition(rendered) ? "Boolean.valueOf(" + rendered + ")" : rendered;
}

std::string CCodeGenJava::LoopEndStatement(const COrder& node, int level) {
    SetIndent(level);
    const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node);
    const COrder* head = loopEnd != nullptr ? loopEnd->head : nullptr;
    std::string text = indent + blockClose;
    if (head != nullptr && head->kind == ORDER_REPEAT) {
        text += " while (!(" + LoopCondition(*head) + "));";
    }
    return text + "\n";
}
