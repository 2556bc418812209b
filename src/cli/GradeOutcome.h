#pragma once
// What became of one program on one test case.

#include <cstddef>
#include <string>
#include <string_view>

struct GradeOutcome {
    enum class Kind {
        Passed,        // printed what the case expects
        Wrong,         // printed something else: line is the first differing line
        LimitReached,  // ran out of instructions, time or output
        Faulted,       // stopped by an error of the program (an index out of range, a division by zero)
        Refused,       // never ran: the file is damaged or unreadable, or the program holds direct code
    };

    Kind kind = Kind::Passed;
    std::string detail;     // UTF-8; empty when passed
    std::size_t line = 0;   // for Wrong

    static GradeOutcome Pass() { return {}; }

    // The word the table shows for the kind: "合格", "不一致", "上限", "異常終了", "拒否".
    std::string_view Label() const;
    // The word, and for a wrong output the line: "不一致 (3 行目)".
    std::string ShortText() const;
    // The word and the detail: "不一致: 3 行目: 期待「6」、出力「7」".
    std::string FullText() const;
};
