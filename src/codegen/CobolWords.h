#pragma once
// The words COBOL keeps for itself: a learner's variable named like one of them ("sum",
// "count", "time") would not compile, so the COBOL generator renames it.

#include <string_view>

namespace cobol {

// True when the word, in any letter case, is a reserved word or special register of cobc.
bool IsReservedWord(std::string_view word);

}  // namespace cobol
