/*
 * The constructor reads the format suffix once into a style and an optional digit count.
 * Conversion and Description then switch on the type code and hand reals and chars to the real and
 * character helpers. Text and bool get fixed answers. An unreadable suffix ends as Style::Unknown,
 * which each helper turns into an inline error text or the name rather than failing.
 */
#include "expr/VariableFormat.h"

#include "expr/ExpressionRenderer.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace {

// The format dialog stores counts 1 to 11 as '0' + count, so 10 and 11 come out as ":"
// and ";"; they are read back as numbers. -1: not a count character.
int CountOf(char c) {
    // The accepted range is '0' to ';', giving 0 to 11. For example, ':' reads 10 and any other
    // character reads -1.
    return (c >= '0' && c <= '0' + 11) ? c - '0' : -1;
}

}  // namespace

VariableFormat::VariableFormat(std::string_view suffix) {
    // An empty or one-character suffix reads as '&', the closing marker, meaning no letter or no
    // count. "e" alone leaves count_ at -1.
    const char letter = suffix.empty() ? '&' : suffix[0];
    const char digit = suffix.size() > 1 ? suffix[1] : '&';
    switch (letter) {
    case '&':
        style_ = Style::None;
        return;
    case 'd':
        style_ = Style::Integer;
        return;
    case 'x':
        style_ = Style::Hex;
        return;
    case 'e':
    case 'f':
        break;
    default:
        style_ = Style::Unknown;
        return;
    }
    style_ = letter == 'e' ? Style::Exponent : Style::Significant;
    if (digit != '&') {
        count_ = CountOf(digit);
        // Example: "eZ" gives -1 from CountOf, so the style becomes Unknown with no count.
        if (count_ < 0) {
            style_ = Style::Unknown;  // a count that is not one is as unreadable as a wrong letter
        }
    }
}

std::string VariableFormat::Conversion(int type, std::string_view name) const {
    switch (type) {
    case TYPE_INT:
    case TYPE_LONG:
    case TYPE_BOOL:
        return "%d";
    case TYPE_REAL:
        return RealConversion(name);
    case TYPE_CHAR:
        return CharacterConversion();
    case TYPE_TEXT:
        return "%s";
    default:
        return std::string(name) + "/error!) ";
    }
}

std::string VariableFormat::Description(int type, int mode) const {
    switch (type) {
    case TYPE_INT:
    case TYPE_LONG:
    case TYPE_REAL:
        // Int and long share the real description, so "d" on an int reads as the integer
        // description. Plain mode gives nothing.
        return mode == RENDER_PLAIN ? std::string() : RealDescription();
    case TYPE_CHAR:
        return CharacterDescription(mode);
    case TYPE_TEXT:
        return mode == RENDER_DESCRIBED ? ")" : mode == RENDER_TYPED ? cp932::Literal("/文章)") : "";
    case TYPE_BOOL:
        return mode == RENDER_DESCRIBED ? ")" : mode == RENDER_TYPED ? cp932::Literal("/真偽)") : "";
    default:
        return "/error!) ";
    }
}

std::string VariableFormat::RealConversion(std::string_view name) const {
    // With no count the string is empty. "e3" gives "%+3e", "e" gives "%+e", "f3" gives "%+8.3f"
    // and "f" gives "%+f".
    const std::string count = count_ < 0 ? std::string() : std::to_string(count_);
    switch (style_) {
    case Style::None:
        return "%f";
    case Style::Integer:
        return "%d";
    case Style::Hex:
        return "%X";
    case Style::Exponent:
        return "%+" + count + "e";
    case Style::Significant:
        return count_ < 0 ? "%+f" : "%+8." + count + "f";
    case Style::Unknown:
        break;
    }
    // An unreadable format prints the name that was passed in, in place of a conversion.
    return std::string(name);
}

std::string VariableFormat::RealDescription() const {
    switch (style_) {
    case Style::None:
        return ")";
    case Style::Integer:
        return cp932::Literal("/整数)");
    case Style::Hex:
        return cp932::Literal("/16進)");
    case Style::Exponent:
        return cp932::Literal("/指数表示") + CountEnd();
    case Style::Significant:
        return cp932::Literal("/有効数字") + CountEnd();
    case Style::Unknown:
        break;
    }
    return "/error!";
}

std::string VariableFormat::CharacterConversion() const {
    switch (style_) {
    case Style::None:
        return "%c";
    case Style::Integer:
        return "%d";
    case Style::Hex:
        return "%X";
    // Exponent, Significant and Unknown have no character conversion and give the error text.
    default:
        return "c/error!) ";
    }
}

std::string VariableFormat::CharacterDescription(int mode) const {
    switch (style_) {
    case Style::None:
        return mode == RENDER_PLAIN ? "" : ")";
    case Style::Integer:
        return cp932::Literal("/整数）");  // full-width closing parenthesis, also when plain
    case Style::Hex:
        return cp932::Literal("/16進）");
    default:
        return "/error!) ";
    }
}

std::string VariableFormat::CountEnd() const {
    // Example: count 3 gives "3" followed by the digit-word literal, while no count gives ")".
    return count_ < 0 ? std::string(")") : std::to_string(count_) + cp932::Literal("桁)");
}
