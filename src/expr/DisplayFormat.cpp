/*
 * Prepares a display item's printf conversion and a display's literal text for printf.
 * ConversionOf asks the renderer for the item's stored conversion and its variable's scalar type
 * and passes both to FitConversion, which adjusts the conversion to the type printf will receive.
 * AppendPrintfLiteral copies literal runs into a format.
 */
#include "expr/DisplayFormat.h"

#include "expr/ExpressionRenderer.h"
#include "model/CVariable.h"

namespace expr {

DisplayConversion ConversionOf(const ExpressionRenderer& renderer, std::string_view item) {
    return FitConversion(renderer.RenderVariable(item, RENDER_CONVERSION), renderer.ItemType(item));
}

DisplayConversion FitConversion(std::string stored, int type) {
    DisplayConversion result{std::move(stored), false};
    std::string& conversion = result.conversion;
    if (type == TYPE_LONG && conversion == "%d") {
        conversion = "%ld";
    } else if (type == TYPE_REAL && (conversion == "%d" || conversion == "%X")) {
        result.realAsInt = true;
    } else if (type == TYPE_REAL && conversion.size() > 3 && conversion.starts_with("%+") && conversion.ends_with('e')) {
        conversion.insert(2, ".");
    }
    return result;
}

void AppendPrintfLiteral(std::string& format, std::string_view text) {
    // A double-byte character's second byte is never 0x25, so "%" is found byte by byte.
    for (;;) {
        const std::size_t percent = text.find('%');
        format.append(text.substr(0, percent));
        if (percent == std::string_view::npos) {
            return;
        }
        format.append("%%");
        text.remove_prefix(percent + 1);
    }
}

}  // namespace expr
