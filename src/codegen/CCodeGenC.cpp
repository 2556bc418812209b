#include "codegen/CCodeGenC.h"

#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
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

constexpr std::string_view kLoopIndexComment = "loopindex*";

const std::string& J(std::string_view utf8) {
    return cp932::Literal(utf8);
}

// Appends literal text inside a printf format string: "%" doubled, quote, backslash and
// line ends escaped, so that whatever the learner typed shows as typed. Steps over
// double-byte characters, whose second byte may equal "\" or "%" only in appearance; runs
// of other characters go over whole.
void AppendFormatLiteral(std::string& result, std::string_view text) {
    std::size_t run = 0;  // the start of the characters not yet appended
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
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
            ++pos;
            continue;
        }
        result.append(text.substr(run, pos - run)).append(escaped);
        run = ++pos;
    }
    result.append(text.substr(run));
}

// A real shown as an integer or in hexadecimal is converted first: printf must receive the
// type its conversion reads. An exponent digit count is a precision ("%+.3e").
void FitConversion(int type, std::string& conversion, std::string& argument) {
    if (type == TYPE_LONG && conversion == "%d") {
        conversion = "%ld";
    } else if (type == TYPE_REAL && (conversion == "%d" || conversion == "%X")) {
        argument = "(int)(" + argument + ")";
    } else if (type == TYPE_REAL && conversion.size() > 3 && conversion.starts_with("%+") && conversion.ends_with('e')) {
        conversion.insert(2, ".");
    }
}

// Function items render as C calls them.
class CRenderer : public ExpressionRenderer {
public:
    using ExpressionRenderer::ExpressionRenderer;

    std::string RenderFunction(std::string_view item, bool paren) const override {
        std::string name = ExpressionRenderer::RenderFunction(item, false);
        if (name == "abs") {
            name = "fabs";  // C's abs() takes an int
        } else if (name == "random") {
            name = " _random()";
        }
        return paren ? "(" + name + ")" : name;
    }
};

// The condition of a branch or loop head as C; empty for a node of another class.
std::string ConditionOf(CCodeGenC& generator, const COrder& node) {
    const auto* condition = dynamic_cast<const COrderCondition*>(&node);
    return condition != nullptr ? generator.RenderCondition(*condition) : std::string();
}

}  // namespace

CCodeGenC::CCodeGenC(CTamar2Doc& document, Host& host) : CCodeGen(document, host) {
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
}

std::string CCodeGenC::RenderExpression(const CRoutine& routine, std::string_view text) {
    return renderings_.Get(routine, text, [&routine](std::string_view uncached) { return CRenderer(routine).Render(uncached); });
}

// ---------------------------------------------------------------------------------------
// Prologue, routine heads, library

void CCodeGenC::WritePrologue(CodeOutput& out) {
    out.Write("#include <stdio.h>\n#include <stdlib.h>\n#include <math.h>\n");
    if ((libraryFlags & LIB_RANDOM) != 0) {
        out.Write("#include <time.h>\n");  // time() seeds the random numbers
    }
    if (usesBooleans != 0) {
        out.Write("#define TRUE 1\n#define FALSE 0\n");
    }
    if ((libraryFlags & LIB_RANDOM) != 0) {
        out.Write("double _random();\n");
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        out.Write("int mod(int a,int b);\n");  // defined after the routines that call it
    }
    if (usesInput != 0) {
        out.Write("int readInteger();\ndouble readDouble();\n\n");
        out.Write(indent + CommentLine(J("  読み込み用バッファ  ")));
        out.Write(indent + "char this_buf[256]" + statementEnd + "\n\n");
    }
}

void CCodeGenC::WriteRoutineHead(const CRoutine& routine, CodeOutput& out) {
    const bool isMain = routine.name == "main";
    // A subroutine (return type -1) returns nothing.
    const std::string type = isMain ? "int " : routine.returnType == -1 ? typeNames[0] : TypeWord(routine.returnType);
    const std::string params = isMain ? "int argc,char *argv[]" : ArgumentList(routine);
    SetIndent(1);
    out.Write(indent + type + " " + routine.name + "(" + params + ") " + blockOpen + "\n");
    SetIndent(2);
    bool hasArrays = false;
    if (!routine.locals.empty()) {
        WriteDeclarations(out, hasArrays);
    }
    out.Write("\n");
    if (isMain && (libraryFlags & LIB_RANDOM) != 0) {
        out.Write(CommentLine(J("-- 乱数初期化 --")));
        out.Write(indent + "srand( (unsigned)time( NULL ) );\n\n");
    }
    if (hasArrays) {
        WriteArrayInitialisation(out);
    }
}

void CCodeGenC::WriteDeclarations(CodeOutput& out, bool& hasArrays) {
    out.Write("\n" + CommentLine(J("-- 変数 --")) + "\n");
    for (const CVariable* variable : declarations) {
        if (variable == nullptr) {
            out.Write("\n" + CommentLine(J("-------------------(以下ループ用変数)")));
            continue;
        }
        const std::string& comment = variable->comment == kLoopIndexComment ? std::string("by tamarisk")
                                     : variable->comment.empty()              ? std::string("no comment")
                                                                              : variable->comment;
        if (variable->IsArray()) {
            out.Write(indent + TypeWord(variable->type - TYPE_ARRAY_OFFSET) + variable->name + "[" +
                      std::to_string(variable->GetCount()) + "]" + statementEnd + CommentLine(comment));
            hasArrays = true;
        } else {
            out.Write(indent + TypeWord(variable->type) + variable->name + "=0" + statementEnd + CommentLine(comment));
        }
    }
    out.Write(CommentLine(J("-------------------(ここまで)")));
}

void CCodeGenC::WriteArrayInitialisation(CodeOutput& out) {
    out.Write(CommentLine(J("-- 配列変数初期化 --")));
    out.Write(indent + "{ int " + "i_init" + statementEnd + "\n");
    for (const CVariable* variable : declarations) {
        if (variable == nullptr || !variable->IsArray()) {
            continue;
        }
        const std::string count = std::to_string(variable->GetCount());
        out.Write(indent + "\tfor(i_init=0;i_init<" + count + ";i_init++)\n");
        out.Write(indent + "\t\t" + variable->name + "[i_init]=0" + statementEnd + "\n");
    }
    out.Write(indent + "}" + "\n");
    out.Write(CommentLine(J("---------(初期化ここまで)")));
    out.Write("\n");
}

std::string CCodeGenC::ReturnStatement(const CRoutine& routine) {
    if (routine.name == "main") {
        return "return 0";
    }
    return routine.returnType == 0 || routine.returnType == -1 ? "return" : "return retValue";
}

void CCodeGenC::WriteLibrary(CodeOutput& out) {
    SetIndent(1);
    const std::string& unit = indentUnit;
    if ((libraryFlags & LIB_RANDOM) != 0) {
        out.Write("\n" + CommentLine(J("** 乱数発生用関数 **")) + "\n" + indent + "double " + "_random() {\n\tdouble a;\n" +
                  indent + unit + "a = rand();\n" + indent + unit + "return a/RAND_MAX;\n" + unit + "}\n");
    }
    if ((libraryFlags & LIB_MOD) != 0) {
        out.Write("\n" + CommentLine(J("** 剰余関数 **")) + "\n" + indent + "int " + "mod(int a,int b) {\n" + indent + unit +
                  "return a%b;\n" + unit + "}\n");
    }
    if (usesInput != 0) {
        WriteReadFunctions(out);
    }
}

void CCodeGenC::WriteReadFunctions(CodeOutput& out) {
    const std::string body = indent + indentUnit;
    out.Write("\n\n" + CommentLine("//////////////////////////"));
    out.Write(CommentLine(J("読み込み関数（以下自動生成）")));
    // At the end of the input the buffer is emptied, so that nothing is read twice; a line
    // that holds no number reads as 0.
    out.Write(indent + "void readLine() {\n");
    out.Write(body + "if (fgets(this_buf,256,stdin)==NULL) this_buf[0]=0" + statementEnd + "\n");
    out.Write(indent + "}" + "\n");
    out.Write(indent + "int readInteger() { \n" + body + "int val=0;\n" + body + "readLine();\n" + body +
              "sscanf( this_buf, \"%d\", &val );\n" + body + "return val" + statementEnd + "\n" + indent + "}\n");
    out.Write(indent + "double readDouble() { \n" + body + "double val=0;\n" + body + "readLine();\n" + body +
              "sscanf( this_buf, \"%lf\", &val );\n" + body + "return val" + statementEnd + "\n" + indent + "}\n");
}

// ---------------------------------------------------------------------------------------
// Instructions

COrder* CCodeGenC::EmitNodes(CodeOutput& out, COrder* node, int level, const CRoutine& routine) {
    return EmitStructured(out, node, level, routine);
}

void CCodeGenC::EmitNode(CodeOutput& out, COrder& node, int& level, const CRoutine& routine) {
    SetIndent(level);
    if (IsLabelled(node)) {
        out.Write(LabelOf(node));
        out.Write(":\n");
    }
    switch (node.kind) {
    case ORDER_COMMENT:
    case ORDER_CAPTION:
        out.Write(CommentLine(node.text));
        break;
    case ORDER_END:
        WriteStatement(out, ReturnStatement(routine));
        break;
    case ORDER_ASSIGN:
        WriteStatement(out, AssignmentText(routine, node.text));
        break;
    case ORDER_DISPLAY:
        out.Write(indent);
        out.Write(DisplayStatement(routine, node.text));
        out.Write("\n");
        break;
    case ORDER_INPUT:
        out.Write(InputStatements(routine, node));
        break;
    case ORDER_IF:
        WriteHead(out, "if (", ConditionOf(*this, node));
        break;
    case ORDER_FOR:
        out.Write(ForStatement(node, level, routine));
        break;
    case ORDER_WHILE:
        WriteHead(out, "while (", ConditionOf(*this, node));
        ++level;
        break;
    case ORDER_REPEAT:
        out.Write(indent + "do {\n");
        ++level;
        break;
    case ORDER_LOOP_END:
        out.Write(LoopEndStatement(node, level));
        break;
    case ORDER_JUMP:
        out.Write(JumpStatement(node));
        break;
    case ORDER_DIRECT:
    case ORDER_CALL:
        WriteStatement(out, node.text);
        break;
    default:  // the start node, joins (the walk handles them) and unknown kinds
        break;
    }
}

void CCodeGenC::WriteStatement(CodeOutput& out, std::string_view statement) {
    out.Write(indent);
    out.Write(statement);
    out.Write(";\n");
}

void CCodeGenC::WriteHead(CodeOutput& out, std::string_view keyword, std::string_view condition) {
    out.Write(indent);
    out.Write(keyword);
    out.Write(condition);
    out.Write(") {\n");
}

void CCodeGenC::EmitElse(CodeOutput& out, const COrderIf&, int level) {
    SetIndent(level);
    out.Write(indent);
    out.Write("} else {\n");
}

void CCodeGenC::EmitBranchEnd(CodeOutput& out, const COrderIf&, int level) {
    SetIndent(level);
    out.Write(indent);
    out.Write("}\n");
}

std::string CCodeGenC::AssignmentText(const CRoutine& routine, std::string_view text) {
    std::string result;
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            return result.append(text);
        }
        result.append(text.substr(0, open));
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos) {
            return result.append("!error!");
        }
        const std::string_view item = text.substr(0, close);
        // The item with both its markers stands in the text just so: rendered from there.
        const std::size_t marker = expr::kItemMarker.size();
        const std::string_view marked(item.data() - marker, item.size() + 2 * marker);
        result += RenderExpression(routine, marked);
        text.remove_prefix(close + expr::kItemMarker.size());
    }
}

std::string CCodeGenC::DisplayStatement(const CRoutine& routine, std::string_view text) {
    const ExpressionRenderer renderer(routine);
    std::string format;
    std::string arguments;
    for (;;) {
        const std::size_t open = codegen::FindItemMarker(text);
        if (open == std::string_view::npos) {
            AppendFormatLiteral(format, text);
            break;
        }
        AppendFormatLiteral(format, text.substr(0, open));
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = codegen::FindItemMarker(text);
        if (close == std::string_view::npos || close == 0) {
            break;  // the display is cut at an item without its closing marker
        }
        const std::string_view item = text.substr(0, close + expr::kItemMarker.size());
        const DisplayItem& shown = displayItems_.Get(routine, item, [&renderer](std::string_view uncached) {
            DisplayItem made{renderer.RenderVariable(uncached, RENDER_PLAIN), renderer.RenderVariable(uncached, RENDER_CONVERSION)};
            FitConversion(renderer.ItemType(uncached), made.conversion, made.argument);
            return made;
        });
        format += shown.conversion;
        arguments.append(shown.argument).append(",");
        text.remove_prefix(item.size());
    }
    std::string statement;
    statement.reserve(format.size() + arguments.size() + 16);
    statement.append("printf(\"").append(format).append("\\n\"");
    if (!arguments.empty()) {
        arguments.pop_back();
        statement.append(",").append(arguments);
    }
    return statement.append(");");
}

std::string CCodeGenC::InputStatements(const CRoutine& routine, const COrder& node) {
    std::string text = indent + "printf(\"";
    AppendFormatLiteral(text, node.text2);
    return text.append("\\n\");\n").append(ReadStatement(routine, node));
}

std::string CCodeGenC::ReadStatement(const CRoutine& routine, const COrder& node) {
    const std::string target = RenderExpression(routine, node.text);
    const CVariable* variable = inputVariables_.Get(
        routine, target, [&routine](std::string_view name) { return routine.FindVariableByName(name); });
    if (variable == nullptr) {
        return indent + target + ";\n";  // the rendering's error text, for the compiler to show
    }
    switch (variable->IsArray() ? variable->type - TYPE_ARRAY_OFFSET : variable->type) {
    case TYPE_INT:
        return indent + target + " = readInteger();\n";
    case TYPE_LONG:
        return indent + target + " = readLong();\n";
    case TYPE_REAL:
        return indent + target + " = readDouble();\n";
    case TYPE_CHAR:
        return indent + target + " = readChar();\n";
    case TYPE_TEXT:
        return indent + "readString(" + target + ");\n";
    case TYPE_BOOL:
        return indent + "fgets(this_buf,256,stdin);\n" + indent + "if (this_buf == NULL) " + target + "=" + falseLiteral +
               ";\n" + indent + "else " + target + "=" + trueLiteral + ";\n";
    default:
        return {};
    }
}

std::string CCodeGenC::ForStatement(const COrder& node, int& level, const CRoutine& routine) {
    static const std::string& counterComment = J("回数カウンタ");
    const auto* head = dynamic_cast<const COrderFor*>(&node);
    if (head == nullptr) {
        return {};
    }
    const COrderFor& loop = *head;
    const std::string index = RenderExpression(routine, loop.indexRef);
    const std::string count = RenderExpression(routine, loop.countText);
    std::string text = indent + "for " + "(" + index + " = 0;" + index + "<" + count + ";" + index + "++)" + " {\n";
    SetIndent(++level);
    if (!loop.counterName.empty()) {
        // The counter is named by its identifier; an unknown one renders as the error text.
        const std::string counter = RenderExpression(routine, "&%v" + loop.counterName + "|&%");
        text += indent + counter + " = " + index + ";" + CommentLine(counterComment);
    }
    return text;
}

std::string CCodeGenC::LoopEndStatement(const COrder& node, int& level) {
    SetIndent(--level);
    const auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node);
    const COrder* head = loopEnd != nullptr ? loopEnd->head : nullptr;
    std::string text = indent + "}";
    if (head != nullptr && head->kind == ORDER_REPEAT) {
        text += " while (!(" + ConditionOf(*this, *head) + "));";
    }
    return text + "\n";
}

std::string CCodeGenC::JumpStatement(const COrder& node) {
    const auto* jumpNode = dynamic_cast<const COrderJump*>(&node);
    if (jumpNode == nullptr) {
        return {};
    }
    const COrderJump& jump = *jumpNode;
    switch (jump.jumpType) {
    case JUMP_GOTO:
        return indent + "goto " + (jump.target != nullptr ? LabelOf(*jump.target) : std::string("!error!")) + ";\n";
    case JUMP_BREAK:
        return indent + "break;\n";
    case JUMP_CONTINUE:
        return indent + "continue;\n";
    default:
        return {};
    }
}
