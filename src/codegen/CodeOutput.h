#pragma once
// Where a generator writes a source: the text as the templates are written (CP932, "\n"
// line ends) goes out in its final form, Shift_JIS with CR LF or UTF-8 with LF. Given a
// sink or a target string, the text is encoded piece by piece as it is written, so that a
// source of any size is converted while its piece is still in the cache and never kept
// twice; without one, the text is kept whole and encoded when asked.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "model/Host.h"

class CodeOutput {
public:
    // Keeps the text; Encode() gives it in either form.
    CodeOutput() = default;
    // Passes the text on to sink in the form; Finish() passes on the rest.
    CodeOutput(std::ostream& sink, TextForm form);
    // Appends the text in the form to target once Finish() is called.
    CodeOutput(std::string& target, TextForm form);

    // Called for every few bytes a generator writes, so the usual case is a copy into room
    // the buffer already has.
    void Write(std::string_view text) {
        if (text.size() > buffer_.size() - used_) {
            MakeRoom(text.size());
        }
        std::char_traits<char>::copy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
        if (used_ >= passOnAt_) {
            PassOn(false);
        }
    }
    // With a sink: passes on whatever is left. With a target: appends the whole text.
    void Finish();

    // The bytes of the kept text in the form. Every line end, "\n" or "\r\n" (comments
    // typed with CR LF), becomes the form's line end.
    std::string Encode(TextForm form) const;

private:
    static constexpr std::size_t kPieceBytes = 1 << 16;

    // Passes on the text up to its last line feed (all of it when whole is set): a piece
    // that ends with a line feed never cuts a character or a CR LF pair.
    void PassOn(bool whole);
    // Grows the buffer so that bytes more fit after the text.
    void MakeRoom(std::size_t bytes);
    std::string_view Text() const { return std::string_view(buffer_.data(), used_); }

    // The text not passed on yet is the first used_ bytes; the rest is room.
    std::string buffer_;
    std::size_t used_ = 0;
    // The text is passed on once it is this long: a piece; never without a sink or target.
    std::size_t passOnAt_ = SIZE_MAX;
    std::string piece_;  // room for the encoded piece being passed on, kept for the next
    std::ostream* sink_ = nullptr;
    std::string* target_ = nullptr;
    // The encoded pieces for the target, joined when finished: the target then takes its
    // memory once, at its final size, instead of growing step by step through copies.
    std::vector<std::string> pieces_;
    TextForm form_ = TextForm::Utf8Lf;
};
