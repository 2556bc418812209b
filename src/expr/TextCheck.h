#pragma once
// The checks the instruction dialogs apply when the learner confirms typed text, kept here
// so that the dialogs and the tests share them. Each check returns either the text to
// store or the exact message to show; the dialog shows the message in a box and stays
// open. Typed text is expression text (CP932); the checks that look for characters look at
// the text as the edit control shows it, with every item rendered, because the items
// themselves are built of "&", "%", "|" and "!". Messages are UTF-8, as the host takes them.

#include <optional>
#include <string>
#include <string_view>

class ExpressionRenderer;

// The outcome of one check.
struct TextCheck {
    bool accepted = false;
    std::string text;     // accepted: what the dialog stores (CP932 expression text)
    std::string message;  // refused: what the dialog shows (UTF-8)
};

namespace expr {

// Characters refused in the right side of an assignment ("%" and ";" are handled apart).
inline constexpr std::string_view kAssignmentRefused = "\"\\^'&$#!=~|{}`@:?<>";
// Characters refused in the repeat count of a counted loop.
inline constexpr std::string_view kRepeatCountRefused = "\"\\^'&%$#!=~|{}`@:;?<>";
// Characters refused in the literal text of an array index: they would close or cut the
// variable item the index stands in once it is escaped ("$&" followed by "%" reads "&%").
inline constexpr std::string_view kIndexRefused = "&%$!|";
// Characters refused in a display text.
inline constexpr std::string_view kDisplayRefused = "\"'%`\\";

// The message for a refused character: it shows the whole set.
std::string InvalidCharMessage(std::string_view set);

// The assignment dialog's OK: the right side must not be empty, its parentheses must
// balance, "**" and "^" are no powers; it is cut before its first ";"; then no character
// of kAssignmentRefused and no "%" may show. The stored text is leftRef "=" right side.
TextCheck CheckAssignment(const ExpressionRenderer& renderer, std::string_view leftRef, std::string_view expression);

// The repeat-count dialog's OK (which is enabled only for a count that is not empty): no
// character of kRepeatCountRefused may show. The stored text is the count.
TextCheck CheckRepeatCount(const ExpressionRenderer& renderer, std::string_view expression);

// The display dialog's OK: no character of kDisplayRefused may show. The stored text is
// the display text.
TextCheck CheckDisplay(const ExpressionRenderer& renderer, std::string_view expression);

// The one-line text dialog's OK for an array index: not empty, and no character of
// kIndexRefused typed outside the items. The stored text is the index escaped for use
// inside the array's variable item.
TextCheck CheckArrayIndex(std::string_view expression);

// The variable picker's rule for a variable chosen as an array index or a loop counter
// (allowArray false): it must be a single integer. The refusal message, or nothing when
// the variable of that type code may be chosen.
std::optional<std::string> CheckPickedVariable(int type, bool allowArray);

// Shown when the learner gives no index for an array variable.
inline constexpr std::string_view kMissingIndexMessage = "添字が無ければ配列変数は使えません。";

}  // namespace expr
