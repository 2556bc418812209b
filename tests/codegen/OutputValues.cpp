#include "codegen/OutputValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A sign or point right after a letter or digit is part of the text around it ("a-b", "7-3"
// print as they stand); a digit always starts a number, so that "v7" and "v 7" agree.
bool StartsNumber(std::string_view output, std::size_t at) {
    if (IsDigit(output[at]) || at == 0) {
        return true;
    }
    const unsigned char before = static_cast<unsigned char>(output[at - 1]);
    return !(std::isalnum(before) || before == '_' || before == '.');
}

// The length of the number starting at at, or 0 when none starts there.
std::size_t NumberLength(std::string_view output, std::size_t at, int& fractionDigits, int& exponent) {
    std::size_t end = at;
    if (end < output.size() && (output[end] == '+' || output[end] == '-')) {
        ++end;
    }
    std::size_t digits = 0;
    while (end < output.size() && IsDigit(output[end])) {
        ++end;
        ++digits;
    }
    fractionDigits = 0;
    if (end < output.size() && output[end] == '.') {
        std::size_t fractionEnd = end + 1;
        while (fractionEnd < output.size() && IsDigit(output[fractionEnd])) {
            ++fractionEnd;
        }
        fractionDigits = static_cast<int>(fractionEnd - end - 1);
        if (digits > 0 || fractionDigits > 0) {
            end = fractionEnd;
            digits += static_cast<std::size_t>(fractionDigits);
        }
    }
    if (digits == 0) {
        return 0;
    }
    exponent = 0;
    if (end < output.size() && (output[end] == 'e' || output[end] == 'E' || output[end] == 'd' || output[end] == 'D')) {
        std::size_t exponentEnd = end + 1;
        if (exponentEnd < output.size() && (output[exponentEnd] == '+' || output[exponentEnd] == '-')) {
            ++exponentEnd;
        }
        const std::size_t exponentDigits = exponentEnd;
        while (exponentEnd < output.size() && IsDigit(output[exponentEnd])) {
            ++exponentEnd;
        }
        if (exponentEnd > exponentDigits) {
            exponent = std::atoi(std::string(output.substr(end + 1, exponentEnd - end - 1)).c_str());
            end = exponentEnd;
        }
    }
    return end - at;
}

OutputToken NumberToken(std::string_view text, int fractionDigits, int exponent) {
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), 'd', 'e');
    std::replace(plain.begin(), plain.end(), 'D', 'e');
    OutputToken token{true, std::string(text), std::strtod(plain.c_str(), nullptr), 0};
    // A whole number printed without point or exponent is exact (an integer, or a real cut
    // to one on purpose); otherwise the printing rounds to its last digit.
    const bool whole = text.find_first_of(".eEdD") == std::string_view::npos;
    token.precision = whole ? 0 : 0.5 * std::pow(10.0, exponent - fractionDigits);
    return token;
}

bool SameToken(const OutputToken& a, const OutputToken& b) {
    if (a.isNumber != b.isNumber) {
        return false;
    }
    if (!a.isNumber) {
        return a.text == b.text;
    }
    // Each printing is within its own half unit of the true value, so the two are within
    // the sum of those of each other.
    const double tolerance = (a.precision + b.precision) * (1 + 1e-9) + 1e-12 * std::fabs(a.value);
    return std::fabs(a.value - b.value) <= tolerance;
}

std::string Describe(const std::vector<OutputToken>& tokens, std::size_t from, std::size_t to) {
    std::ostringstream text;
    for (std::size_t i = from; i < std::min(to, tokens.size()); ++i) {
        text << (tokens[i].isNumber ? " #" : " ") << "[" << tokens[i].text << "]";
    }
    if (to < tokens.size()) {
        text << " ...";
    }
    return text.str();
}

}  // namespace

std::vector<OutputToken> OutputTokens(std::string_view output) {
    std::vector<OutputToken> tokens;
    std::string word;
    const auto endWord = [&] {
        if (!word.empty()) {
            tokens.push_back({false, word, 0, 0});
            word.clear();
        }
    };
    std::size_t at = 0;
    while (at < output.size()) {
        if (IsBlank(output[at])) {
            endWord();
            ++at;
            continue;
        }
        int fractionDigits = 0;
        int exponent = 0;
        const std::size_t length = StartsNumber(output, at) ? NumberLength(output, at, fractionDigits, exponent) : 0;
        if (length == 0) {
            word += output[at++];
            continue;
        }
        endWord();
        tokens.push_back(NumberToken(output.substr(at, length), fractionDigits, exponent));
        at += length;
    }
    endWord();
    return tokens;
}

::testing::AssertionResult SameValues(std::string_view expected, std::string_view actual) {
    const std::vector<OutputToken> want = OutputTokens(expected);
    const std::vector<OutputToken> got = OutputTokens(actual);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && SameToken(want[i], got[i])) {
        ++i;
    }
    if (i == want.size() && i == got.size()) {
        return ::testing::AssertionSuccess();
    }
    const std::size_t from = i < 3 ? 0 : i - 3;
    return ::testing::AssertionFailure() << "outputs differ at token " << i << "\n  expected:" << Describe(want, from, i + 5)
                                         << "\n  actual:  " << Describe(got, from, i + 5) << "\n--- expected ---\n"
                                         << expected << "--- actual ---\n"
                                         << actual;
}
