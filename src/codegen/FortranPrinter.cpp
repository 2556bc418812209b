/*
 * Turns the reader's tree into Fortran text by overriding the base printer's hooks for numbers,
 * library calls, variables and routine names; other tokens print as the base printer gives them.
 * Constants is static and works on plain text, and Number runs each constant through it.
 */
#include "codegen/FortranPrinter.h"

#include "codegen/CCodeGenFortran.h"
#include "codegen/IntegerLiterals.h"
#include "model/Cp932.h"

namespace {

using expr::ExprNode;
using expr::LibraryFunction;

bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The conversion Fortran needs around each argument of the function: its intrinsics of
// reals take no integer (C converts them on the call), mod takes the ints C makes of its
// arguments; none for abs, which takes either, and random, which takes nothing.
std::string_view ArgumentConversion(LibraryFunction function) {
    switch (function) {
    case LibraryFunction::Fabs:
    case LibraryFunction::Random:
        return {};
    case LibraryFunction::Mod:
        return "int";
    default:
        return "dble";
    }
}

}  // namespace

std::string FortranPrinter::Constants(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 8);
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    for (std::size_t pos = 0; pos < text.size();) {
        // A digit, or a point before one, starts a number, unless it follows a name byte: the 2 of
        // "x2" stays part of the name.
        const bool startsNumber = isDigit(pos) || (text[pos] == '.' && isDigit(pos + 1));
        if (!startsNumber || (pos > 0 && IsNameByte(text[pos - 1]))) {
            // Other text is copied one whole CP932 character at a time.
            const std::size_t length = cp932::CharLength(text, pos);
            result.append(text.substr(pos, length));
            pos += length;
            continue;
        }
        // "017" becomes 15 and "0x1F" becomes 31.
        if (const std::size_t length = codegen::OctalOrHexLength(text.substr(pos)); length > 0) {
            result += codegen::DecimalOf(text.substr(pos, length));
            pos += length;
            continue;
        }
        std::size_t end = pos;
        while (isDigit(end)) {
            ++end;
        }
        bool isReal = false;
        if (end < text.size() && text[end] == '.') {
            isReal = true;
            ++end;
            while (isDigit(end)) {
                ++end;
            }
        }
        result.append(text.substr(pos, end - pos));
        std::size_t exponent = end;
        if (exponent < text.size() && (text[exponent] == 'e' || text[exponent] == 'E')) {
            ++exponent;
            if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
                ++exponent;
            }
            if (isDigit(exponent)) {
                while (isDigit(exponent)) {
                    ++exponent;
                }
                // The exponent keeps its sign and digits after a "d": "1.5e-3" is 1.5d-3 and "1e3"
                // is 1d3, a double as C reads it.
                result.append("d").append(text.substr(end + 1, exponent - end - 1));
                pos = exponent;
                continue;
            }
        }
        // A real without exponent gets "d0" ("2." is 2.d0), an integer such as "42" stays, and an
        // "e" with no digit after it is copied next as text.
        if (isReal) {
            result.append("d0");
        }
        pos = end;
    }
    return result;
}

std::string FortranPrinter::LibraryCall(std::int32_t node) const {
    const ExprNode& call = Node(node);
    // random takes no argument, so its name gets an empty argument list.
    if (call.function == LibraryFunction::Random) {
        return Walk(node) + "()";
    }
    const std::string_view conversion = ArgumentConversion(call.function);
    if (conversion.empty()) {
        return Walk(node);
    }
    // Each argument is wrapped with the blanks around it; the comma and the closing
    // parenthesis follow the wrapped argument.
    std::string text = Tokens(node, call.firstToken, Node(call.a).firstToken);
    std::int32_t at = call.firstToken;
    for (const std::int32_t argument : {call.a, call.b}) {
        if (argument < 0) {
            continue;
        }
        const std::int32_t after = Node(argument).lastToken + 1;
        text.append(conversion).append("(").append(Print(argument)).append(Blanks(after)).append(")").append(Spelling(after));
        at = after + 1;
    }
    // Whatever follows the last argument's comma or parenthesis, up to the call's end, is copied.
    return text + Tokens(node, at, call.lastToken + 1);
}

std::string FortranPrinter::Number(std::int32_t constant) const {
    return Constants(SourcePrinter::Number(constant));
}

std::string FortranPrinter::Variable(std::int32_t node) const {
    // Every variable in the tree needs an entry in names_.
    const std::string& name = names_.find(Node(node).variable)->second;
    return IsElementItem(node) ? name + "[" + Index(node) + "]" : name;
}

std::string FortranPrinter::RoutineName(std::int32_t call) const {
    return CCodeGenFortran::FortranName(SourcePrinter::RoutineName(call));
}
