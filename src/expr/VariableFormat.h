#pragma once
// The display format at the end of a variable item, after the "|" or after the array part:
// nothing, or a letter ("d" integer, "x" hexadecimal, "e" exponential, "f" significant
// digits) that "e" and "f" may follow with a digit count stored as the character '0' plus
// the count. It gives the printf conversion a display statement uses and the description
// the chart and the dialogs show.

#include <string>
#include <string_view>

class VariableFormat {
public:
    // suffix: the item's text after the bar or the array part, closing marker included.
    explicit VariableFormat(std::string_view suffix);

    // The printf conversion for a scalar of the type (the item's type, less 7 for an
    // element of an array). Formats that make no sense for the type give the inline error
    // texts of the renderer; name is what an unreadable real format leaves in place.
    std::string Conversion(int type, std::string_view name) const;
    // What follows the variable's name in the plain, described and typed renderings.
    std::string Description(int type, int mode) const;

private:
    enum class Style { None, Integer, Hex, Exponent, Significant, Unknown };

    std::string RealConversion(std::string_view name) const;
    std::string RealDescription() const;
    std::string CharacterConversion() const;
    std::string CharacterDescription(int mode) const;
    // "桁)" after the digit count, or ")" when there is none.
    std::string CountEnd() const;

    Style style_ = Style::None;
    int count_ = -1;  // digit count of "e" and "f"; -1 when none is stored
};
