/*
 * Replaces each item of expression text with its rendering and copies the literal text between
 * items unchanged. RenderText finds each opening and closing "&%" pair and hands the item (closing
 * marker included) to RenderItem, which picks the variable, function or boolean renderer by its
 * kind letter. Variables are resolved through the routine, and an array element's index is
 * rendered again through the virtual Render, so an override in a derived class also applies inside
 * indexes. RenderRelation builds one condition relation from the parts SplitRelation yields, using
 * the routine's symbol or phrase tables.
 */
#include "expr/ExpressionRenderer.h"

#include <algorithm>
#include <array>

#include "expr/ConditionText.h"
#include "expr/ExpressionText.h"
#include "expr/VariableFormat.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;
// The highest type code accepted: an array's code is its scalar code plus the offset, so this sets
// both the size of the type-word table and the range RenderVariable checks.
constexpr int kLastTypeCode = TYPE_BOOL + TYPE_ARRAY_OFFSET;

// The type words of the typed rendering, by type code 0 to 13.
const std::string& TypeWord(int type) {
    // at() throws for a code outside the table, which RenderVariable's range check rules out
    // before Prefix is reached.
    static const std::array<const char*, kLastTypeCode + 1> words = {
        "void",     "整数",     "整数",     "実数",     "文字",       "文字列",   "真偽",
        "void配列", "整数配列", "整数配列", "実数配列", "文字配列", "文字列配列", "真偽配列"};
    return cp932::Literal(words.at(type));
}

// Any integer other than the four listed modes falls back to the plain rendering.
int KnownMode(int mode) {
    switch (mode) {
    case RENDER_DESCRIBED:
    case RENDER_TYPED:
    case RENDER_CONVERSION:
    case RENDER_FORMAT:
        return mode;
    default:
        return RENDER_PLAIN;
    }
}

// What stands before the name: "(" when described, "(" type word ":" when typed.
std::string Prefix(int type, int mode) {
    // The plain mode gets no prefix, and so would any other mode here.
    if (mode == RENDER_DESCRIBED) {
        return "(";
    }
    return mode == RENDER_TYPED ? "(" + TypeWord(type) + ":" : std::string();
}

// The payload of a function or boolean item after its kind letter, or nothing when the
// item (with or without its opening marker) is of another kind.
bool TakePayload(std::string_view& item, char letter) {
    // The opening marker is optional, so this accepts both an item as RenderText passes it and a
    // whole item with its opening "&%".
    if (item.starts_with(expr::kItemMarker)) {
        item.remove_prefix(expr::kItemMarker.size());
    }
    if (!item.starts_with(letter)) {
        return false;
    }
    item.remove_prefix(1);
    return true;
}

std::string Enclose(std::string text, bool paren) {
    return paren ? "(" + text + ")" : text;
}

}  // namespace

std::string ExpressionRenderer::Render(std::string_view text) const {
    return RenderText(text, RENDER_PLAIN);
}

// Example: "x=&%va|&%+1" appends "x=", passes "va|&%" to RenderItem, then appends "+1" on the next
// pass, when no marker remains.
std::string ExpressionRenderer::RenderText(std::string_view text, int mode) const {
    std::string result;
    for (;;) {
        const std::size_t open = cp932::Find(text, expr::kItemMarker);
        if (open == npos) {
            return result.append(text);
        }
        result.append(text.substr(0, open));
        text.remove_prefix(open + expr::kItemMarker.size());
        const std::size_t close = cp932::Find(text, expr::kItemMarker);
        // An opening marker with no closing one, or the empty item "&%&%", appends "!error!" and
        // drops the rest of the text.
        if (close == npos || close == 0) {
            return result.append("!error!");
        }
        // The closing marker stays inside the item, so the format suffix a variable renders ends
        // with it.
        const std::size_t itemLength = close + expr::kItemMarker.size();
        result += RenderItem(text.substr(0, itemLength), mode);
        text.remove_prefix(itemLength);
    }
}

std::string ExpressionRenderer::RenderItem(std::string_view item, int mode) const {
    // front() is safe because close is never 0 here.
    switch (item.front()) {
    case 'b':
        return RenderBoolean(item, false);
    case 'f':
        return RenderFunction(item, false);
    case 'v':
        return RenderVariable(item, mode);
    default:
        return "(?]";
    }
}

std::string ExpressionRenderer::RenderVariable(std::string_view item, int mode) const {
    mode = KnownMode(mode);
    // A leading '&' means the item still has its opening marker; min keeps remove_prefix within a
    // shorter view.
    if (item.starts_with('&')) {
        item.remove_prefix(std::min<std::size_t>(2, item.size()));
    }
    if (!item.starts_with('v')) {
        return "(not value)";
    }
    item.remove_prefix(1);
    const std::size_t bar = cp932::Find(item, '|');
    // An empty identifier (bar at 0) is as malformed as a missing bar.
    if (bar == npos || bar == 0) {
        return "!Field error!";
    }
    const CVariable* variable = FindVariable(item.substr(0, bar));
    // An unknown identifier yields -1, so the range check below covers both a missing variable and
    // a stored type code outside the table.
    const int fullType = variable != nullptr ? variable->type : -1;
    if (fullType < 0 || fullType > kLastTypeCode) {
        return "!No such value!";
    }
    std::string name = variable->name;
    std::string_view suffix = item.substr(bar + 1);
    int type = fullType;
    // For an array, TakeIndex moves the index into the name and advances suffix past it, and type
    // drops to the element type for the format. Prefix still receives fullType, so the typed mode
    // shows the array's type word before the element's name.
    if (IsArrayType(type)) {
        if (!TakeIndex(suffix, name)) {
            return "!array error!";
        }
        type -= TYPE_ARRAY_OFFSET;
    }
    // The format mode returns the suffix as stored after any index, closing marker included.
    if (mode == RENDER_FORMAT) {
        return std::string(suffix);
    }
    const VariableFormat format(suffix);
    if (mode == RENDER_CONVERSION) {
        return format.Conversion(type, name);
    }
    return Prefix(fullType, mode) + name + format.Description(type, mode);
}

bool ExpressionRenderer::TakeIndex(std::string_view& suffix, std::string& name) const {
    // Example: suffix "!&i&!d1&%" gives open 0 and close 3, so name becomes "t[i]" and suffix
    // "d1&%".
    if (!suffix.starts_with('!')) {
        return false;
    }
    const std::size_t open = cp932::Find(suffix, "!&");
    const std::size_t close = open == npos ? npos : cp932::Find(suffix, "&!", open + 2);
    if (close == npos) {
        return false;
    }
    // The index holds no "&!" and unescaping cannot make one, so an array item inside it
    // renders "!array error!" and this recursion is never more than one level deep.
    const std::string_view index = suffix.substr(open + 2, close - open - 2);
    // The index is always rendered plainly, whatever the outer mode.
    name += "[" + Render(expr::UnescapeIndex(index)) + "]";
    suffix.remove_prefix(close + 2);
    return true;
}

std::string ExpressionRenderer::RenderFunction(std::string_view item, bool paren) const {
    // Example: "fsqrt&%" renders "sqrt", and "(sqrt)" when paren is set.
    if (!TakePayload(item, 'f')) {
        return "(not func)";
    }
    const std::size_t close = cp932::Find(item, expr::kItemMarker);
    if (close == npos) {
        return "(f.e. func)";
    }
    return Enclose(std::string(item.substr(0, close)), paren);
}

std::string ExpressionRenderer::RenderBoolean(std::string_view item, bool paren) const {
    if (!TakePayload(item, 'b')) {
        return "(not bool)";
    }
    if (cp932::Find(item, expr::kItemMarker) == npos) {
        return "(f.e. bool)";
    }
    // The payload must match exactly with its closing marker, so any other payload that still
    // holds a marker renders empty, or "()" when enclosed.
    const std::string word = item == "t&%" ? "true" : item == "f&%" ? "false" : "";
    return Enclose(word, paren);
}

std::string ExpressionRenderer::RenderRelation(std::string_view relation) const {
    // Four characters is the shortest text for which index 2 below is safe to read.
    if (relation.size() < 4) {
        return "??";
    }
    // Only the first and third characters are checked: '&' then 'b' marks a boolean constant,
    // which is rendered enclosed in parentheses.
    if (relation[0] == '&' && relation[2] == 'b') {
        return RenderBoolean(relation, true);
    }
    // A comparison: the left variable item, one code digit, then a literal or an item.
    const std::optional<expr::RelationParts> parts = expr::SplitRelation(relation);
    if (!parts) {
        return "??";
    }
    const std::string left = Render(parts->left);
    const int code = parts->code;
    // A right operand without any item is a literal and is copied as it stands; otherwise it is
    // rendered like the left one.
    const std::string right =
        cp932::Find(parts->right, expr::kItemMarker) == npos ? std::string(parts->right) : Render(parts->right);
    if (JapaneseConditions()) {
        return left + cp932::Literal(" が ") + right + routine_.relationPhrases[code];
    }
    return left + routine_.relationSymbols[code] + right;
}

bool ExpressionRenderer::JapaneseConditions() const {
    // A routine without a document falls back to symbols.
    return routine_.document != nullptr && routine_.document->japaneseConditions != 0;
}

int ExpressionRenderer::VariableType(std::string_view id) const {
    const CVariable* variable = FindVariable(id);
    return variable != nullptr ? variable->type : -1;
}

int ExpressionRenderer::ItemType(std::string_view item) const {
    const std::size_t bar = cp932::Find(item, '|');
    // The item must start directly with 'v', without the opening marker that RenderVariable
    // accepts.
    if (!item.starts_with('v') || bar == std::string_view::npos) {
        return -1;
    }
    // The identifier runs from after 'v' up to the bar; an unknown one gives -1 to ElementTypeOf.
    const int type = VariableType(item.substr(1, bar - 1));
    return ElementTypeOf(type);
}

const CVariable* ExpressionRenderer::FindVariable(std::string_view id) const {
    return routine_.FindVariableById(id);
}
