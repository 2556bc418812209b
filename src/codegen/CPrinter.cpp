/*
 * Gives ItemPrinter the C generator's variable names and function spellings, and casts each floor
 * call in an element's index to int.
 */
#include "codegen/CPrinter.h"

#include <cctype>

#include "codegen/CCodeGenC.h"

const std::string& CPrinter::VariableName(const CVariable& variable) const {
    return generator_.NameOf(variable);
}

void CPrinter::AppendFunction(std::string& out, std::string_view name) const {
    if (name == "abs") {
        out += "fabs";
    } else if (name == "random") {
        out += " _random()";
    } else {
        out += name;
    }
}

void CPrinter::CutIndex(std::string& out, std::size_t index) const {
    static constexpr std::string_view kCall = "floor(";
    static constexpr std::string_view kCast = "(int)";
    for (std::size_t at = out.find(kCall, index); at != std::string::npos; at = out.find(kCall, at + kCall.size())) {
        // At the index's first character there is nothing before the call to check, so a blank
        // stands in; "myfloor(" is skipped because 'y' precedes it.
        const auto before = static_cast<unsigned char>(at > index ? out[at - 1] : ' ');
        const bool partOfAName = std::isalnum(before) != 0 || before == '_';
        const bool cast = at >= index + kCast.size() && std::string_view(out).substr(at - kCast.size(), kCast.size()) == kCast;
        if (!partOfAName && !cast) {
            out.insert(at, kCast);
            // Moving past the inserted cast keeps the next search from finding this same floor
            // again.
            at += kCast.size();
        }
    }
}
