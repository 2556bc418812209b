/*
 * Gives each outcome kind its two-character table word, and joins that word with the detail as
 * "word: detail", or just the word when the detail is empty.
 */
#include "cli/GradeOutcome.h"

std::string_view GradeOutcome::Label() const {
    switch (kind) {
    case Kind::Passed:
        return "合格";
    case Kind::Wrong:
        return "誤答";
    case Kind::LimitReached:
        return "上限";
    case Kind::Faulted:
        return "異常";
    case Kind::Refused:
        return "拒否";
    }
    // Reached only by a value outside the enumerators, which gets an empty word.
    return {};
}

std::string GradeOutcome::FullText() const {
    std::string text(Label());
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text;
}
