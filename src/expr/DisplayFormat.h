#pragma once
// What a display instruction prints, as the C program's printf prints it: the display text
// split into its literal runs and its variable items, and for each item the printf
// conversion and how its value reaches printf. The C generator writes its printf from this,
// and the interpreter prints with the very same conversions, so both print the same bytes.

#include <string>
#include <string_view>

#include "expr/ExpressionText.h"

class ExpressionRenderer;

namespace expr {

// Walks the display text: literal(text) for each run of literal text (also an empty one at
// the end), item(text) for each variable item, given without its opening marker and with
// its closing one. A text that opens an item without closing it (or an empty item) is cut
// there, as the C program's display is.
template <class Literal, class Item>
void SplitDisplay(std::string_view text, Literal&& literal, Item&& item) {
    for (;;) {
        const std::size_t open = FindItemMarker(text);
        if (open == std::string_view::npos) {
            literal(text);
            return;
        }
        literal(text.substr(0, open));
        text.remove_prefix(open + kItemMarker.size());
        const std::size_t close = FindItemMarker(text);
        if (close == std::string_view::npos || close == 0) {
            return;
        }
        const std::size_t length = close + kItemMarker.size();
        item(text.substr(0, length));
        text.remove_prefix(length);
    }
}

// How one item of a display is printed.
struct DisplayConversion {
    std::string conversion;  // the printf conversion ("%d", "%ld", "%+8.3f", "%+.2e", ...)
    bool realAsInt = false;  // a real shown as an integer or in hexadecimal: printf gets (int)(value)
};

// The conversion of the item (without its opening marker) in the renderer's routine: the
// item's stored format as the renderer's conversion mode gives it, fitted to the type printf
// receives: a long's "%d" reads a long, a real shown as an integer is cut to an int first,
// and an exponent's digit count is a precision.
DisplayConversion ConversionOf(const ExpressionRenderer& renderer, std::string_view item);
// The same from the item's stored conversion and the scalar type of its variable (an
// array's element type; -1 for none), for a caller that knows the variable already.
DisplayConversion FitConversion(std::string stored, int type);

// Appends literal text to a printf format as printf must see it: "%" doubled.
void AppendPrintfLiteral(std::string& format, std::string_view text);

}  // namespace expr
