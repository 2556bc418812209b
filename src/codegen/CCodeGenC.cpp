/*
 * Generates a C source from the document's routines. The constructor gives the base generator C's
 * syntax pieces and names every routine and variable as a distinct C identifier, which NameOf
 * reads back. Before the routines come the includes, the macros and the prototypes of routines
 * called before they are written; each routine head writes the signature, the declarations, random
 * seeding and array zeroing, and WriteLibrary writes the support functions afterwards.
 * PrintStatement builds each statement in the shared line_ and writes it whole: expressions go
 * through Trees().Read and CPrinter, and a display becomes a printf whose arguments collect in
 * arguments_ while its format is written.
 */
#include "codegen/CCodeGenC.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "codegen/CPrinter.h"
#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
#include "expr/DisplayFormat.h"
#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "expr/VariableFormat.h"
#include "flow/NodeAs.h"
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



// Appends literal text inside a printf format string: "%" doubled, quote, backslash and
// line ends escaped, so that whatever the learner typed shows as typed. Steps over
// double-byte characters, whose second byte may equal "\" or "%" only in appearance; runs
// of other characters go over whole.
void AppendFormatLiteral(std::string& result, std::string_view text) {
    // Runs of ordinary bytes are copied in one append. For "50%" the loop stops at the "%" at
    // position 2, appends "50" and then "%%", and moves run to 3; the final append then adds
    // nothing.
    std::size_t run = 0;  // the start of the characters not yet appended
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // A byte at or above 0x80 begins a double-byte character: CharLength skips the whole
        // character, so its trail byte is never escaped and it stays in the pending run.
        if (byte >= 0x80) {
            pos += cp932::CharLength(text, pos);
            continue;
        }
        std::string_view escaped;
        switch (byte) {
        case '%':
            escaped = "%%";
            break;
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
            // Any other ASCII byte is kept as it is and stays in the pending run.
            ++pos;
            continue;
        }
        // Flushes the unescaped run up to the special byte, appends its escape, and restarts the
        // run just after the byte.
        result.append(text.substr(run, pos - run)).append(escaped);
        run = ++pos;
    }
    // Appends whatever follows the last escape; empty text appends nothing.
    result.append(text.substr(run));
}

// Names a learner's routine or variable must not have in C: the words of the language
// (up to C23, with GNU's), the object-like macros of the headers the source includes and of
// gcc and tcc on Linux, and the names the generated code defines or calls.
bool IsTakenName(std::string_view name) {
    // Built once on first use; the views point at string literals, which live for the whole run.
    static const std::unordered_set<std::string_view> words = {
        // words of C
        "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128", "_Decimal32", "_Decimal64",
        "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "alignas", "alignof", "asm", "auto",
        "bool", "break", "case", "char", "const", "constexpr", "continue", "default", "do", "double", "else", "enum",
        "extern", "false", "float", "for", "goto", "if", "inline", "int", "long", "nullptr", "register", "restrict",
        "return", "short", "signed", "sizeof", "static", "static_assert", "struct", "switch", "thread_local", "true",
        "typedef", "typeof", "typeof_unqual", "union", "unsigned", "void", "volatile", "while",
        // macros of stdio.h, stdlib.h, math.h and time.h, and the compilers' own
        "BIG_ENDIAN", "BUFSIZ", "BYTE_ORDER", "CLOCKS_PER_SEC", "CLOCK_BOOTTIME", "CLOCK_BOOTTIME_ALARM",
        "CLOCK_MONOTONIC", "CLOCK_MONOTONIC_COARSE", "CLOCK_MONOTONIC_RAW", "CLOCK_PROCESS_CPUTIME_ID",
        "CLOCK_REALTIME", "CLOCK_REALTIME_ALARM", "CLOCK_REALTIME_COARSE", "CLOCK_TAI", "CLOCK_THREAD_CPUTIME_ID", "EOF",
        "EXIT_FAILURE", "EXIT_SUCCESS", "FD_SETSIZE", "FILENAME_MAX", "FOPEN_MAX", "FP_ILOGB0", "FP_ILOGBNAN",
        "FP_INFINITE", "FP_NAN", "FP_NORMAL", "FP_SUBNORMAL", "FP_ZERO", "HUGE_VAL", "HUGE_VALF", "HUGE_VALL",
        "INFINITY", "LITTLE_ENDIAN", "L_ctermid", "L_tmpnam", "MATH_ERREXCEPT", "MATH_ERRNO", "MB_CUR_MAX", "M_1_PI",
        "M_2_PI", "M_2_SQRTPI", "M_E", "M_LN10", "M_LN2", "M_LOG10E", "M_LOG2E", "M_PI", "M_PI_2", "M_PI_4",
        "M_SQRT1_2", "M_SQRT2", "NAN", "NFDBITS", "NULL", "PDP_ENDIAN", "P_tmpdir", "RAND_MAX", "SEEK_CUR",
        "SEEK_END", "SEEK_SET", "TIMER_ABSTIME", "TIME_UTC", "TMP_MAX", "WCONTINUED", "WEXITED", "WNOHANG", "WNOWAIT",
        "WSTOPPED", "WUNTRACED", "alloca", "i386", "linux", "math_errhandling", "offsetof", "stderr", "stdin",
        "stdout", "unix", "va_arg", "va_copy", "va_end", "va_start",
        // defined or called by the generated code
        "FALSE", "TRUE", "_random", "argc", "argv", "fabs", "fgets", "i_init", "main", "printf", "rand", "readChar",
        "readDouble", "readInteger", "readLine", "readLong", "readString", "srand", "sscanf", "this_buf", "time",
        // the function catalogue
        "abs", "acos", "asin", "atan", "cos", "cosh", "exp", "floor", "log", "mod", "pow", "random", "sin", "sinh",
        "sqrt", "tan", "tanh"};
    // Names of the implementation: "_" before a capital or a second "_".
    const bool reserved = name.size() > 1 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'));
    // A single "_" or "_x" is not reserved, but "__x" and "_Abc" are. A name is taken if either
    // test holds.
    return reserved || words.contains(name);
}

// The code point of one UTF-8 character.
char32_t CodePoint(std::string_view utf8) {
    // An empty view reads as code point 0.
    const auto lead = static_cast<unsigned char>(utf8.empty() ? 0 : utf8[0]);
    // The length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For "é" (C3 A9), 0xC3 & 0x1F = 3 and (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    // Stops at the end of the view, so a cut-off sequence yields only the bits it holds.
    for (int i = 1; i < length && i < static_cast<int>(utf8.size()); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    return code;
}

// True for a character C takes into a name besides the ASCII letters, digits and "_": the
// ranges of C11's annex D that CP932 reaches, as gcc and tcc take them.
bool IsExtendedNameCharacter(char32_t code) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 24> ranges = {{
        {0x00A8, 0x00A8}, {0x00AA, 0x00AA}, {0x00AD, 0x00AD}, {0x00AF, 0x00AF}, {0x00B2, 0x00B5}, {0x00B7, 0x00BA},
        {0x00BC, 0x00BE}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x167F}, {0x1681, 0x180D}, {0x180F, 0x1FFF},
        {0x200B, 0x200D}, {0x202A, 0x202E}, {0x203F, 0x2040}, {0x2054, 0x2054}, {0x2060, 0x218F}, {0x2460, 0x24FF},
        {0x2776, 0x2793}, {0x2C00, 0x2DFF}, {0x2E80, 0x2FFF}, {0x3004, 0x3007}, {0x3021, 0x303F}, {0x3040, 0xFFFC},
    }};
    // Within the ranges: 0x3030 (wavy dash), the surrogates and the private use area, and
    // a few presentation forms are left out; so is the replacement character, which stands
    // for any byte that is no character.
    if (code == 0x3030 || (code >= 0xD800 && code <= 0xF8FF) || (code >= 0xFD3E && code <= 0xFD3F) ||
        (code >= 0xFDD0 && code <= 0xFDEF) || (code >= 0xFE45 && code <= 0xFE46)) {
        return false;
    }
    // Scans the 24 ranges one by one; only the exclusions above are tested first.
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const auto& range) { return code >= range.first && code <= range.second; });
}

// The name as a C identifier: characters no name holds become "_", a leading digit gets
// one in front and a taken name one after it.
std::string CIdentifier(std::string_view text) {
    std::string name;
    for (std::size_t pos = 0; pos < text.size();) {
        // Walks by CP932 character, so a double-byte character is judged whole and never split.
        const std::size_t length = cp932::CharLength(text, pos);
        const std::string_view character = text.substr(pos, length);
        const auto first = static_cast<unsigned char>(character[0]);
        // ASCII is kept when it is a letter, a digit or "_"; a double-byte character is converted
        // to UTF-8 only to find its code point, and is kept in its CP932 bytes.
        const bool kept = first < 0x80 ? std::isalnum(first) != 0 || first == '_'
                                       : IsExtendedNameCharacter(CodePoint(cp932::ToUtf8(character)));
        // Each dropped character, whatever its length, becomes one "_": "a-b" becomes "a_b".
        name += kept ? character : std::string_view("_");
        pos += length;
    }
    // An empty result becomes "_" and "1st" becomes "_1st", since a C name may not begin with a
    // digit.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        name.insert(0, "_");
    }
    // Checked after the digit step: "int" becomes "int_" and "printf" becomes "printf_".
    if (IsTakenName(name)) {
        name += '_';
    }
    return name;
}

}  // namespace

// Fills the syntax pieces the base generator writes code with. Naming runs last, once the base
// constructor has set up Document().
CCodeGenC::CCodeGenC(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
    // Indexed by type code; Signature takes entry 0 ("void ") for a routine with return type -1.
    typeNames = {"void ", "int ", "long ", "double ", "char ", "char* "};
    relationOps = {"==", "<", ">", "<=", ">=", "!="};
    blockOpen = "{";
    blockClose = "}";
    statementEnd = ";";
    trueLiteral = "TRUE";
    falseLiteral = "FALSE";
    commentOpen = "/* ";
    commentClose = " */";
    indentUnit = "    ";
    extension = ".c";
    NameEverything();
}

// Routine names are made first. "main" is exempt from CIdentifier, which would otherwise give it a
// "_" as a taken name.
void CCodeGenC::NameEverything() {
    std::vector<const CRoutine*> routines;
    std::vector<std::string_view> routineNames;
    for (const auto& routine : Document().routines) {
        routines.push_back(routine.get());
        routineNames.push_back(routine->name);
    }
    // Filled by the routine naming, then copied for each routine's variables. A variable therefore
    // never takes a function's name, while different routines may reuse the same variable names.
    std::unordered_set<std::string> globalNames;
    const auto functionName = [](std::string_view name) { return name == "main" ? std::string(name) : CIdentifier(name); };
    // made[i] belongs to routines[i]; both vectors follow the document's routine order.
    const std::vector<std::string> made = UniqueNames(routineNames, functionName, globalNames);
    for (std::size_t i = 0; i < routines.size(); ++i) {
        // Any changed name turns on the lookups in NameOf and the renaming in AppendDirectText.
        renamedAny_ = renamedAny_ || made[i] != routineNames[i];
        routineNames_[routines[i]] = made[i];
    }
    for (const CRoutine* routine : routines) {
        std::vector<const CVariable*> variables;
        std::vector<std::string_view> names;
        // Arguments and locals share one taken set, so no two variables of a routine get the same
        // C name.
        for (const VariableTable* table : {&routine->arguments, &routine->locals}) {
            for (const auto& variable : *table) {
                variables.push_back(variable.get());
                names.push_back(variable->name);
            }
        }
        std::unordered_set<std::string> taken = globalNames;  // a variable would hide a function
        const std::vector<std::string> variableNames = UniqueNames(names, CIdentifier, taken);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            renamedAny_ = renamedAny_ || variableNames[i] != names[i];
            variableNames_[variables[i]] = variableNames[i];
        }
    }
}

// A routine that was not named keeps its own name.
const std::string& CCodeGenC::NameOf(const CRoutine& routine) const {
    const auto found = routineNames_.find(&routine);
    return found != routineNames_.end() ? found->second : routine.name;
}

// Routine names are always looked up, but variable names only when some name was changed.
const std::string& CCodeGenC::NameOf(const CVariable& variable) const {
    if (!renamedAny_) {
        return variable.name;  // every name as the learner gave it: nothing to look up
    }
    const auto found = variableNames_.find(&variable);
    return found != variableNames_.end() ? found->second : variable.name;
}

// Wraps AppendExpression for callers that want a fresh string.
std::string CCodeGenC::RenderExpression(const CRoutine& routine, std::string_view text) {
    std::string result;
    AppendExpression(result, routine, text);
    return result;
}

void CCodeGenC::AppendExpression(std::string& out, const CRoutine& routine, std::string_view text) {
    // The text is read into the run's tree, and CPrinter writes that tree as C.
    CPrinter(Trees().Read(routine, text), *this).AppendText(out, routine, text);
}

// ---------------------------------------------------------------------------------------
// Prologue, routine heads, library

void CCodeGenC::WritePrologue(CodeOutput& out) {
    // These three headers are always included; the others follow what the program uses.
    out.Write("#include <stdio.h>\n#include <stdlib.h>\n#include <math.h>\n");
    // time.h is needed only by the srand(time(NULL)) that WriteRoutineHead writes into main.
    if ((libraryFlags & LIB_RANDOM) != 0) {
        out.Write("#include <time.h>\n");  // time() seeds the random numbers
    }
    if (usesBooleans != 0) {
        out.Write("#define TRUE 1\n#define FALSE 0\n");
    }
    if ((libraryFlags & LIB_RANDOM) != 0) {
        // Declared up front so that a routine can call it before WriteLibrary writes its
        // definition.
        out.Write("double _random();\n");
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        out.Write("int mod(int a,int b);\n");  // defined after the routines that call it
    }
    // Writes prototypes only for routines that are called before they are written.
    WritePrototypes(out);
    // With input, readInteger and readDouble are declared, and so is the 256-byte buffer that
    // readLine's fgets fills.
    if (usesInput != 0) {
        out.Write("int readInteger();\ndouble readDouble();\n\n");
        out.Write(indent + CommentLine(cp932::Literal("  読み込み用バッファ  ")));
        out.Write(indent + "char this_buf[256]" + statementEnd + "\n\n");
    }
}

std::string CCodeGenC::Signature(const CRoutine& routine) const {
    // main always gets the fixed signature "int main(int argc,char *argv[])"; other routines get
    // their own type and arguments.
    const bool isMain = routine.name == "main";
    // A subroutine (return type -1) returns nothing.
    const std::string type = isMain ? "int " : routine.returnType == -1 ? typeNames[0] : TypeWord(routine.returnType);
    const std::string params = isMain ? "int argc,char *argv[]" : ArgumentList(routine);
    return type + " " + NameOf(routine) + "(" + params + ")";
}

// Walks the routines in writing order. For each one, its call and direct nodes are checked for
// routines not yet written; only those get a prototype. If A, B and C are written in that order, A
// calling C makes C's prototype, while C calling A needs none.
void CCodeGenC::WritePrototypes(CodeOutput& out) {
    std::unordered_set<const CRoutine*> written;
    std::unordered_set<const CRoutine*> calledEarly;
    const std::vector<const CRoutine*> order = RoutinesInWritingOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CRoutine* routine = order[i];
        // Marked written before its own nodes are scanned, so a routine that calls itself needs no
        // prototype.
        written.insert(routine);
        // Only a text that holds the name of a routine written later may call one early:
        // the words of the rest need no look.
        const auto namesLater = [&](std::string_view text) {
            // A cheap substring test: a name found inside a longer word only lets RenameWords do
            // the real check.
            return std::any_of(order.begin() + static_cast<std::ptrdiff_t>(i) + 1, order.end(),
                               [text](const CRoutine* later) { return text.find(later->name) != std::string_view::npos; });
        };
        if (i + 1 == order.size()) {
            break;  // no routine is written after the last: none of its calls is early
        }
        ForEachInFileOrder(routine->head, [&](COrder* node) {
            if ((node->kind != ORDER_CALL && node->kind != ORDER_DIRECT) || !namesLater(node->text)) {
                return;
            }
            // RenameWords serves only to list the called words: every word is returned unchanged,
            // and the renamed text is dropped.
            RenameWords(node->text, [&](std::string_view word, bool called) {
                const CRoutine* callee = called ? Document().FindRoutine(word) : nullptr;
                if (callee != nullptr && callee->name != "main" && !written.contains(callee)) {
                    calledEarly.insert(callee);
                }
                return std::string(word);
            });
        });
    }
    // Prototypes follow the writing order, not the order in which the early calls were found.
    for (const CRoutine* routine : RoutinesInWritingOrder()) {
        if (calledEarly.contains(routine)) {
            out.Write(Signature(*routine) + statementEnd + "\n");
        }
    }
}

// The signature is written at indent level 1 and the body at level 2.
void CCodeGenC::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    const bool isMain = routine.name == "main";
    SetIndent(1);
    out.Write(indent + Signature(routine) + " " + blockOpen + "\n");
    SetIndent(2);
    bool hasArrays = false;
    if (!routine.locals.empty()) {
        // WriteDeclarations sets hasArrays when it declares an array, so array zeroing is written
        // only when needed.
        WriteDeclarations(out, hasArrays);
    }
    out.Write("\n");
    // Only main seeds the random numbers, and only when the program uses them.
    if (isMain && (libraryFlags & LIB_RANDOM) != 0) {
        out.Write(CommentLine(cp932::Literal("-- 乱数初期化 --")));
        out.Write(indent + "srand( (unsigned)time( NULL ) );\n\n");
    }
    // The zeroing follows the seeding, as the last part of the head.
    if (hasArrays) {
        WriteArrayInitialisation(out);
    }
}

// Gives text such as "int n,double x[]": an array argument is written as its element type and name
// with "[]", with no size.
std::string CCodeGenC::ArgumentList(const CRoutine& routine) const {
    std::string list;
    for (const auto& argument : routine.arguments) {
        if (!list.empty()) {
            list += ",";
        }
        if (argument->IsArray()) {
            list += TypeWord(argument->ElementType()) + NameOf(*argument) + "[]";
        } else {
            list += TypeWord(argument->type) + NameOf(*argument);
        }
    }
    return list;
}

// A null entry in declarations is not a variable: it marks where the loop variables begin and
// writes a separator comment.
void CCodeGenC::WriteDeclarations(CodeOutput& out, bool& hasArrays) {
    out.Write("\n" + CommentLine(cp932::Literal("-- 変数 --")) + "\n");
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write("\n" + CommentLine(cp932::Literal("-------------------(以下ループ用変数)")));
            continue;
        }
        // A loop index gets a fixed comment; otherwise the variable's own comment is used, or "no
        // comment" when it has none.
        const std::string& comment = variable->IsLoopIndex() ? std::string("by tamarisk")
                                     : variable->comment.empty()              ? std::string("no comment")
                                                                              : variable->comment;
        if (variable->IsArray()) {
            // An array is declared with its count and no initializer; WriteArrayInitialisation
            // zeroes it. A scalar starts at "=0".
            out.Write(indent + TypeWord(variable->ElementType()) + NameOf(*variable) + "[" +
                      std::to_string(variable->GetCount()) + "]" + statementEnd + CommentLine(comment));
            hasArrays = true;
        } else {
            out.Write(indent + TypeWord(variable->type) + NameOf(*variable) + "=0" + statementEnd + CommentLine(comment));
        }
    }
    out.Write(CommentLine(cp932::Literal("-------------------(ここまで)")));
}

void CCodeGenC::WriteArrayInitialisation(CodeOutput& out) {
    out.Write(CommentLine(cp932::Literal("-- 配列変数初期化 --")));
    // A single block declares i_init for all the zeroing loops. i_init is a taken name, so no
    // variable can be renamed onto it.
    out.Write(indent + "{ int " + "i_init" + statementEnd + "\n");
    for (const CVariable* variable : declarations) {
        if (variable == nullptr || !variable->IsArray()) {
            continue;
        }
        const std::string count = std::to_string(variable->GetCount());
        // Zeroes each array from index 0 to count - 1.
        out.Write(indent + "\tfor(i_init=0;i_init<" + count + ";i_init++)\n");
        out.Write(indent + "\t\t" + NameOf(*variable) + "[i_init]=0" + statementEnd + "\n");
    }
    out.Write(indent + "}" + "\n");
    out.Write(CommentLine(cp932::Literal("---------(初期化ここまで)")));
    out.Write("\n");
}

std::string CCodeGenC::ReturnStatement(const CRoutine& routine) {
    // main always returns 0.
    if (routine.name == "main") {
        return "return 0";
    }
    // Return types 0 and -1 give a bare return.
    if (routine.returnType == 0 || routine.returnType == -1) {
        return "return";
    }
    // Any other routine returns its variable retValue under its C name, or "retValue" as it stands
    // when the routine has none.
    const CVariable* result = VariableNamed(routine, "retValue");
    return "return " + (result != nullptr ? NameOf(*result) : std::string("retValue"));
}

void CCodeGenC::WriteLibrary(CodeOutput& out) {
    SetIndent(1);
    const std::string& unit = indentUnit;
    if ((libraryFlags & LIB_RANDOM) != 0) {
        // a is a double, so a/RAND_MAX is not integer division: the result lies between 0 and 1,
        // about 0.5 when rand() gives RAND_MAX/2.
        out.Write("\n" + CommentLine(cp932::Literal("** 乱数発生用関数 **")) + "\n" + indent + "double " + "_random() {\n\tdouble a;\n" +
                  indent + unit + "a = rand();\n" + indent + unit + "return a/RAND_MAX;\n" + unit + "}\n");
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        // mod is C's "%": mod(-7,3) gives -1, since the sign follows a.
        out.Write("\n" + CommentLine(cp932::Literal("** 剰余関数 **")) + "\n" + indent + "int " + "mod(int a,int b) {\n" + indent + unit +
                  "return a%b;\n" + unit + "}\n");
    }
    if (usesInput != 0) {
        WriteReadFunctions(out);
    }
}

void CCodeGenC::WriteReadFunctions(CodeOutput& out) {
    // Function bodies sit one indent unit deeper than their heads.
    const std::string body = indent + indentUnit;
    out.Write("\n\n" + CommentLine("//////////////////////////"));
    out.Write(CommentLine(cp932::Literal("読み込み関数（以下自動生成）")));
    // At the end of the input the buffer is emptied, so that nothing is read twice; a line
    // that holds no number reads as 0.
    out.Write(indent + "void readLine() {\n");
    // fgets reads at most 255 bytes plus the terminator, which fits the 256-byte buffer declared
    // in the prologue.
    out.Write(body + "if (fgets(this_buf,256,stdin)==NULL) this_buf[0]=0" + statementEnd + "\n");
    out.Write(indent + "}" + "\n");
    // val starts at 0, and sscanf leaves it so when the line holds no number.
    out.Write(indent + "int readInteger() { \n" + body + "int val=0;\n" + body + "readLine();\n" + body +
              "sscanf( this_buf, \"%d\", &val );\n" + body + "return val" + statementEnd + "\n" + indent + "}\n");
    out.Write(indent + "double readDouble() { \n" + body + "double val=0;\n" + body + "readLine();\n" + body +
              "sscanf( this_buf, \"%lf\", &val );\n" + body + "return val" + statementEnd + "\n" + indent + "}\n");
}

// ---------------------------------------------------------------------------------------
// Instructions

void CCodeGenC::PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) {
    using flow::StatementKind;
    // Every statement starts with its label, if any, and the indent set to its level.
    const COrder& node = *statement.node;
    const CRoutine& routine = CurrentRoutine();
    WriteLabel(out, statement.number, statement.IsLabelled(), level);
    // Each statement is made in the one line kept for the run and written whole.
    line_.clear();
    switch (statement.kind) {
    case StatementKind::Comment:
        AppendCommentLine(line_, node.text);
        break;
    case StatementKind::End:
        // An end node becomes the routine's return statement.
        line_.append(indent).append(ReturnStatement(routine)).append(";\n");
        break;
    case StatementKind::Assign:
        line_.append(indent);
        AppendAssignment(line_, routine, node.text);
        line_.append(";\n");
        break;
    case StatementKind::Display:
        line_.append(indent);
        AppendDisplay(line_, routine, node.text);
        line_ += '\n';
        break;
    case StatementKind::Input:
        AppendInput(line_, routine, node);
        break;
    case StatementKind::Branch:
        // Opens a block; PrintElse and PrintBranchEnd write the rest of the branch.
        AppendHead(line_, "if (", node);
        break;
    case StatementKind::CountedLoop:
        // AppendFor raises the indent itself for the counter line inside the loop.
        AppendFor(line_, node, level, routine);
        break;
    case StatementKind::WhileLoop:
        AppendHead(line_, "while (", node);
        break;
    case StatementKind::RepeatLoop:
        // The block is closed by AppendLoopEnd, which adds the negated condition.
        line_.append(indent).append("do {\n");
        break;
    case StatementKind::LoopEnd:  // without its head: closes a block one level out
        AppendLoopEnd(line_, node, level - 1);
        break;
    case StatementKind::Goto:
    case StatementKind::Break:
    case StatementKind::Continue:
        // Goto, break and continue share one writer, which tells them apart by the statement's
        // kind.
        AppendJump(line_, statement);
        break;
    case StatementKind::Direct:
    case StatementKind::Call:
        line_.append(indent);
        // Calls and direct code are written as typed, with routine and variable names changed to
        // their C names.
        AppendDirectText(line_, routine, node.text);
        line_.append(";\n");
        break;
    case StatementKind::Other:  // the start node and unknown kinds: a label at most
        break;
    }
    // Written once, even when empty, so a label written above it stands alone.
    out.Write(line_);
}

void CCodeGenC::WriteLabel(CodeOutput& out, int number, bool labelled, int level) {
    // The indent is set even without a label, since the statements that follow use it.
    SetIndent(level);
    if (labelled) {
        out.Write(LabelNumbered(number));
        out.Write(":\n");
    }
}

void CCodeGenC::PrintSideJoin(CodeOutput& out, const flow::FlowStatement& branch, bool otherwise, int level) {
    // The branch's statement holds its joins' marks: the view's table is not asked.
    if (otherwise) {
        // The else side and the then side of a branch carry their own end numbers and label marks.
        WriteLabel(out, branch.otherEndNumber, branch.IsOtherEndLabelled(), level);
    } else {
        WriteLabel(out, branch.endNumber, branch.IsEndLabelled(), level);
    }
}

void CCodeGenC::PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) {
    line_.clear();
    // Closes the block at the loop's own level, from the loop's end node.
    AppendLoopEnd(line_, *loop.end, level);
    out.Write(line_);
}

void CCodeGenC::AppendHead(std::string& out, std::string_view keyword, const COrder& node) {
    out.append(indent).append(keyword);
    // Writes nothing for a node that holds no condition, which leaves "if ()" for the compiler to
    // reject.
    AppendCondition(out, node);
    out.append(") {\n");
}

void CCodeGenC::AppendCondition(std::string& out, const COrder& node) {
    const auto* condition = flow::NodeAs<COrderCondition, COrderIf>(&node);
    if (condition == nullptr) {
        return;  // a node of another class: no condition
    }
    // The stored count is clamped to 0..kMaxConditions, so the loop never reads past the
    // conditions array.
    const int count = std::clamp(condition->conditionCount, 0, COrderCondition::kMaxConditions);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // A node uses a single join mode, so no parentheses are needed: three relations in OR
            // mode give "a || b || c".
            out += condition->andMode != 0 ? " && " : " || ";
        }
        AppendRelation(out, condition->conditions[i]);
    }
}

void CCodeGenC::PrintElse(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent);
    out.Write("} else {\n");
}

void CCodeGenC::PrintBranchEnd(CodeOutput& out, const flow::FlowStatement&, int level) {
    SetIndent(level);
    out.Write(indent);
    out.Write("}\n");
}

std::string CCodeGenC::AssignmentText(const CRoutine& routine, std::string_view text) {
    std::string result;
    AppendAssignment(result, routine, text);
    return result;
}

// Reads the whole text into one tree; a readable tree is printed at once.
void CCodeGenC::AppendAssignment(std::string& out, const CRoutine& routine, std::string_view text) {
    const expr::ExpressionTree& tree = Trees().Read(routine, text);
    const CPrinter printer(tree, *this);
    if (tree.Readable()) {
        printer.AppendText(out, routine, text);
        return;
    }
    // Item by item: a damaged item gives its error text and the rest of the text follows.
    for (;;) {
        // Text before an item marker is copied as it stands.
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            out.append(text);
            return;
        }
        out.append(text.substr(0, open));
        // The closing marker is searched for after the opening one, so the opening marker is never
        // mistaken for it.
        const std::size_t close = codegen::FindItemMarker(text, open + expr::kItemMarker.size());
        if (close == std::string_view::npos) {
            // An unclosed item ends the text: "!error!" replaces it and anything after it.
            out.append("!error!");
            return;
        }
        const std::size_t end = close + expr::kItemMarker.size();
        // For "a+&%vB|&%", "a+" is copied, the marked item is rendered, and the remaining text is
        // empty, so the next turn appends nothing and returns.
        printer.AppendRendered(out, routine, text.substr(open, end - open));
        text.remove_prefix(end);
    }
}

void CCodeGenC::AppendDirectText(std::string& out, const CRoutine& routine, std::string_view text) const {
    // When no name was changed, the text needs no renaming.
    if (!renamedAny_) {
        out.append(text);
        return;
    }
    out += RenameWords(text, [this, &routine](std::string_view word, bool called) {
        // A word used as a call is looked up among the routines, and any other word among this
        // routine's variables; words matching neither stay as they are.
        if (called) {
            const CRoutine* callee = RoutineNamed(word);
            return callee != nullptr ? NameOf(*callee) : std::string(word);
        }
        const CVariable* variable = VariableNamed(routine, word);
        return variable != nullptr ? NameOf(*variable) : std::string(word);
    });
}

std::string CCodeGenC::DisplayStatement(const CRoutine& routine, std::string_view text) {
    std::string statement;
    AppendDisplay(statement, routine, text);
    return statement;
}

void CCodeGenC::AppendDisplay(std::string& out, const CRoutine& routine, std::string_view text) {
    // The format and the arguments are built side by side: an item whose conversion is %d gives
    // printf("x=%d\n",x);
    out.append("printf(\"");
    // The arguments are made after the format, in a string of their own that the format's
    // end joins: the format is written first.
    arguments_.clear();
    expr::SplitDisplay(
        text, [&out](std::string_view literal) { AppendFormatLiteral(out, literal); },
        [&](std::string_view item) {
            // An item that does not begin with "v" is not a variable item: it gets the renderer's
            // conversion, and its rendering goes in as the argument.
            if (!item.starts_with('v')) {
                const ExpressionRenderer renderer(routine);
                out += expr::ConversionOf(renderer, item).conversion;
                arguments_.append(",").append(renderer.RenderVariable(item, RENDER_PLAIN));  // the error text
                return;
            }
            // The item with its opening marker stands in the text just so.
            const std::string_view marked(item.data() - expr::kItemMarker.size(), item.size() + expr::kItemMarker.size());
            const expr::ExpressionTree& tree = Trees().Read(routine, marked);
            const expr::DisplayConversion shown = DisplayConversionOf(routine, tree, item);
            out += shown.conversion;
            // A real shown with an integer conversion is cast: ",(int)(x)".
            arguments_.append(shown.realAsInt ? ",(int)(" : ",");
            CPrinter(tree, *this).AppendText(arguments_, routine, marked);
            if (shown.realAsInt) {
                arguments_ += ')';
            }
        });
    // Every display ends with a line feed; the arguments follow the format's closing quote.
    out.append("\\n\"").append(arguments_).append(");");
}

expr::DisplayConversion CCodeGenC::DisplayConversionOf(const CRoutine& routine, const expr::ExpressionTree& tree,
                                                       std::string_view item) {
    // A variable or element the reader read is of an arithmetic type and has its format
    // after the bar, or after the index of an element: the format alone gives its conversion.
    if (tree.IsLvalue()) {
        const CVariable& variable = *tree.Root().variable;
        // The format starts after the first "|" of the item.
        std::string_view suffix = item.substr(std::min(item.size(), cp932::Find(item, '|') + 1));
        if (variable.IsArray()) {
            // For an element, the index runs from "!&" to the next "&!", and the format follows
            // that "&!".
            const std::size_t close = cp932::Find(suffix, "&!", cp932::Find(suffix, "!&") + 2);
            suffix.remove_prefix(std::min(suffix.size(), close + 2));
        }
        // An empty conversion drops through to the renderer's own conversion below.
        std::string conversion = VariableFormat(suffix).Conversion(variable.ElementType(), {});
        if (!conversion.empty()) {  // empty: a real's unknown format, which the rendering names
            return expr::FitConversion(std::move(conversion), variable.ElementType());
        }
    }
    return expr::ConversionOf(ExpressionRenderer(routine), item);
}

void CCodeGenC::AppendInput(std::string& out, const CRoutine& routine, const COrder& node) {
    // The prompt is printed on a line of its own before the read.
    out.append(indent).append("printf(\"");
    AppendFormatLiteral(out, node.text2);
    out.append("\\n\");\n");
    AppendRead(out, routine, node);
}

void CCodeGenC::AppendRead(std::string& out, const CRoutine& routine, const COrder& node) {
    const expr::ExpressionTree& tree = Trees().Read(routine, node.text);
    std::string target;
    // The target is rendered first; the rendering's error text stands in when the item cannot be
    // read.
    CPrinter(tree, *this).AppendText(target, routine, node.text);
    // The target's type decides the read: its variable is the one the item names, which
    // the tree holds when the reader read it.
    int type = -1;
    // Text without a leading item marker keeps type -1, which writes the rendered target as a bare
    // statement.
    if (node.text.starts_with(expr::kItemMarker)) {
        const std::string_view item = std::string_view(node.text).substr(expr::kItemMarker.size());
        // The element type covers both arrays and scalars; the renderer types an item the tree did
        // not read.
        type = tree.IsLvalue() ? tree.Root().variable->ElementType() : ExpressionRenderer(routine).ItemType(item);
    }
    switch (type) {
    case TYPE_INT:
        out.append(indent).append(target).append(" = readInteger();\n");
        break;
    case TYPE_LONG:
        out.append(indent).append(target).append(" = readLong();\n");
        break;
    case TYPE_REAL:
        out.append(indent).append(target).append(" = readDouble();\n");
        break;
    case TYPE_CHAR:
        out.append(indent).append(target).append(" = readChar();\n");
        break;
    case TYPE_TEXT:
        out.append(indent).append("readString(").append(target).append(");\n");
        break;
    case TYPE_BOOL:
        out.append(indent).append("fgets(this_buf,256,stdin);\n");
        // A bool target is set from the buffer test after the line is read.
        out.append(indent).append("if (this_buf == NULL) ").append(target).append("=").append(falseLiteral).append(";\n");
        out.append(indent).append("else ").append(target).append("=").append(trueLiteral).append(";\n");
        break;
    case -1:
        out.append(indent).append(target).append(";\n");  // the rendering's error text, for the compiler to show
        break;
    default:
        break;
    }
}

void CCodeGenC::AppendFor(std::string& out, const COrder& node, int level, const CRoutine& routine) {
    // A reference to the literal, taken once and kept for every later call.
    static const std::string& counterComment = cp932::Literal("回数カウンタ");
    const auto* head = flow::NodeAs<COrderFor>(&node);
    if (head == nullptr) {
        return;
    }
    const COrderFor& loop = *head;
    std::string index;
    // The index is rendered once and used three times in the loop head.
    AppendExpression(index, routine, loop.indexRef);
    // Counts from 0 to count - 1: a count of 5 gives "for (i = 0;i<5;i++) {".
    out.append(indent).append("for (").append(index).append(" = 0;").append(index).append("<");
    AppendExpression(out, routine, loop.countText);
    out.append(";").append(index).append("++) {\n");
    // Raises the indent so that the counter line sits inside the loop body.
    SetIndent(++level);
    if (!loop.counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        counterItem_.assign("&%v").append(loop.counterName).append("|&%");
        out.append(indent);
        AppendExpression(out, routine, counterItem_);
        out.append(" = ").append(index).append(";");
        AppendCommentLine(out, counterComment);
    }
}

void CCodeGenC::AppendLoopEnd(std::string& out, const COrder& node, int level) {
    SetIndent(level);
    const auto* loopEnd = flow::NodeAs<COrderLoopEnd>(&node);
    // An end node without its head closes a plain block.
    const COrder* head = loopEnd != nullptr ? loopEnd->head : nullptr;
    out.append(indent).append("}");
    // A repeat loop runs until its condition holds: "until i>=10" becomes "} while (!(i>=10));".
    if (head != nullptr && head->kind == ORDER_REPEAT) {
        out.append(" while (!(");
        AppendCondition(out, *head);
        out.append("));");
    }
    out += '\n';
}

void CCodeGenC::AppendJump(std::string& out, const flow::FlowStatement& jump) {
    out.append(indent);
    switch (jump.kind) {
    case flow::StatementKind::Goto:
        // A jump without a target writes "goto !error!;" so that the compiler reports it.
        out.append("goto ").append(jump.target != nullptr ? LabelNumbered(jump.targetNumber) : "!error!").append(";\n");
        break;
    case flow::StatementKind::Break:
        out.append("break;\n");
        break;
    // Every kind besides goto and break becomes continue.
    default:
        out.append("continue;\n");
        break;
    }
}
