#pragma once
// Where a generator writes a source: the text as the templates are written (CP932, "\n"
// line ends) goes out in its final form, Shift_JIS with CR LF or UTF-8 with LF. With a
// sink, the text is passed on piece by piece as it is written, so that a source of any size
// needs little memory; without one, the text is kept whole.

#include <iosfwd>
#include <string>
#include <string_view>

#include "model/Host.h"

class CodeOutput {
public:
    // Keeps the text; Text() and Encode() give it.
    CodeOutput() = default;
    // Passes the text on to sink in the form; Finish() passes on the rest.
    CodeOutput(std::ostream& sink, TextForm form) : sink_(&sink), form_(form) {}

    void Write(std::string_view text) {
        text_.append(text);
        if (sink_ != nullptr && text_.size() >= kPieceBytes) {
            PassOn(false);
        }
    }
    // With a sink: passes on whatever is left.
    void Finish() { PassOn(true); }

    const std::string& Text() const { return text_; }
    // The bytes of the text in the form. Every line end, "\n" or "\r\n" (comments typed
    // with CR LF), becomes the form's line end.
    std::string Encode(TextForm form) const;

private:
    static constexpr std::size_t kPieceBytes = 1 << 16;

    // Passes on the text up to its last line feed (all of it when whole is set): a piece
    // that ends with a line feed never cuts a character or a CR LF pair.
    void PassOn(bool whole);

    std::string text_;
    std::string piece_;  // room for the encoded piece being passed on, kept for the next
    std::ostream* sink_ = nullptr;
    TextForm form_ = TextForm::Utf8Lf;
};
