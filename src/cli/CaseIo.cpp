#include "cli/CaseIo.h"

#include "model/Cp932.h"

void CaseIo::Write(std::string_view text) {
    if (overflowed_) {
        return;
    }
    if (text.size() > maxOutputBytes_ - printed_.size()) {
        overflowed_ = true;
        if (onOverflow_) {
            onOverflow_();
        }
        return;
    }
    printed_ += text;
}

std::optional<std::string> CaseIo::ReadLine() {
    if (nextLine_ >= inputLines_.size()) {
        return std::nullopt;
    }
    return inputLines_[nextLine_++];
}

std::string CaseIo::PrintedText() const {
    // Converted whole: a piece of output may end inside a double-byte character.
    return cp932::ToUtf8(printed_);
}
