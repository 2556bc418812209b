#include "codegen/CobolNumbers.h"

#include <algorithm>

namespace codegen {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// cobc reads numeric literals of at most kLiteralDigits digits, and computes right with
// those of at most kIntegerDigits before the point.
constexpr long kLiteralDigits = 36;
constexpr long kIntegerDigits = 18;

// A real of C's text (whole digits, fraction digits, decimal exponent) as a COBOL literal:
// its value in decimal ("1.5e-3" is 0.0015), with a digit on both sides of the point. A value
// too long for that is written as cobc's floating-point literal (whose mantissa must hold a
// point), which cobc computes with right but compares wrongly with an item.
std::string RealLiteral(std::string_view whole, std::string_view fraction, std::string_view exponent) {
    const std::string mantissa = (whole.empty() ? "0" : std::string(whole)) + "." + (fraction.empty() ? "0" : std::string(fraction));
    if (exponent.empty()) {
        return mantissa;
    }
    const std::string_view exponentDigits = exponent.substr(exponent[0] == '+' || exponent[0] == '-' ? 1 : 0);
    const long shift = exponentDigits.size() > 4 ? 100000 : std::stol(std::string(exponentDigits));
    const std::string digits = std::string(whole) + std::string(fraction);
    // Where the point stands among the digits once the exponent has moved it.
    const long point = static_cast<long>(whole.size()) + (exponent[0] == '-' ? -shift : shift);
    const long integerDigits = std::max<long>(point, 1);
    const long decimalDigits = std::max<long>(static_cast<long>(digits.size()) - point, 0);
    if (integerDigits > kIntegerDigits || integerDigits + decimalDigits > kLiteralDigits) {
        return mantissa + "E" + std::string(exponent);
    }
    // The digits padded with zeros up to the point, wherever it now stands.
    std::string padded = digits;
    padded.append(static_cast<std::size_t>(std::max<long>(point - static_cast<long>(digits.size()), 0)), '0');
    padded.insert(0, static_cast<std::size_t>(std::max<long>(-point, 0)), '0');
    const std::size_t at = static_cast<std::size_t>(std::max<long>(point, 0));
    std::string integer = padded.substr(0, at);
    std::string decimals = padded.substr(at);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    decimals.erase(std::min(decimals.find_last_not_of('0') + 1, decimals.size()));
    return (integer.empty() ? "0" : integer) + "." + (decimals.empty() ? "0" : decimals);
}

}  // namespace

// The number C reads at pos: an integer, decimal, octal (a leading 0) or hexadecimal ("0x"),
// is written in decimal, a real as RealLiteral writes it.
CobolNumber ReadCobolNumber(std::string_view text, std::size_t pos) {
    const auto digitAt = [&](std::size_t at) { return at < text.size() && IsDigit(text[at]); };
    if (!digitAt(pos) && !(text[pos] == '.' && digitAt(pos + 1))) {
        return {};
    }
    const std::size_t start = pos;
    if (text.substr(pos, 2) == "0x" || text.substr(pos, 2) == "0X") {
        const std::size_t end = std::min(text.find_first_not_of("0123456789abcdefABCDEF", pos + 2), text.size());
        if (end > pos + 2 && end - pos - 2 <= 15) {
            const unsigned long long value = std::stoull(std::string(text.substr(pos + 2, end - pos - 2)), nullptr, 16);
            return {end - start, std::to_string(value), true};
        }
    }
    while (digitAt(pos)) {
        ++pos;
    }
    const std::string_view whole = text.substr(start, pos - start);
    std::string fraction;
    const bool hasPoint = pos < text.size() && text[pos] == '.';
    if (hasPoint) {
        const std::size_t digits = ++pos;
        while (digitAt(pos)) {
            ++pos;
        }
        fraction = text.substr(digits, pos - digits);
    }
    std::string_view exponent;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t sign = pos + 1 < text.size() && (text[pos + 1] == '+' || text[pos + 1] == '-') ? 1 : 0;
        if (digitAt(pos + 1 + sign)) {
            std::size_t end = pos + 1 + sign;
            while (digitAt(end)) {
                ++end;
            }
            exponent = text.substr(pos + 1, end - pos - 1);
            pos = end;
        }
    }
    if (!hasPoint && exponent.empty()) {
        const bool octal = whole.size() > 1 && whole[0] == '0' && whole.find_first_of("89") == std::string_view::npos &&
                           whole.size() <= 21;
        return {pos - start, octal ? std::to_string(std::stoull(std::string(whole), nullptr, 8)) : std::string(whole), true};
    }
    return {pos - start, RealLiteral(whole, fraction, exponent), false};
}

}  // namespace codegen
