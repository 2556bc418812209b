#pragma once
// What became of one program on one test case.

#include <string>
#include <string_view>

struct GradeOutcome {
    enum class Kind {
        Passed,        // printed what the case expects
        Wrong,         // printed something else: the detail shows the first differing line
        LimitReached,  // ran out of instructions, time or output
        Faulted,       // stopped by an error of the program (an index out of range, a division by zero)
        Refused,       // never ran: the file is damaged or unreadable, or the program holds direct code
    };

    Kind kind = Kind::Passed;
    std::string detail;  // UTF-8; empty when passed

    static GradeOutcome Pass() { return {}; }

    // The word the table shows for the kind, two characters each so that ten cases fit a
    // terminal's line: "合格", "誤答", "上限", "異常", "拒否".
    std::string_view Label() const;
    // The word and the detail: "誤答: 3 行目: 期待「6」、出力「7」".
    std::string FullText() const;
};
