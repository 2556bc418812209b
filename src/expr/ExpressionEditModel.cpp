/*
 * Keeps an expression's source text and its rendered display in step, with items shown whole and
 * never split. Render rebuilds the display, the item spans and the sorted caret stops from the
 * source, and every edit goes through Replace. Replace maps a display range to the source,
 * widening it to whole items, checks it, edits the source, renders again and puts the caret after
 * the inserted text. ApplyDisplayEdit works out from the control's own edited text which range
 * changed, then hands that range to Replace. SourcePosition and DisplayPosition translate
 * positions in both directions by walking the item spans in order.
 */
#include "expr/ExpressionEditModel.h"

#include <algorithm>
#include <iterator>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/Cp932.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

// How an item shows without a routine, and an item whose closing marker is missing.
constexpr std::string_view kItemWithoutRenderer = "(val)";
constexpr std::string_view kOpenItem = "errer!";

// Marks every character boundary of text (both ends included). Each piece, starting at a
// position of pieceStarts, is scanned from its own start, so that the last byte of one
// piece is never read as the lead byte of a character that goes on into the next.
std::vector<bool> CharBoundaries(std::string_view text, const std::vector<std::size_t>& pieceStarts) {
    std::vector<bool> marks(text.size() + 1, false);
    // The text's end closes the last piece, and sorting lets the starts come in any order; a
    // duplicate start only yields an empty piece that marks nothing.
    std::vector<std::size_t> starts = pieceStarts;
    starts.push_back(text.size());
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string_view piece = text.substr(starts[i], starts[i + 1] - starts[i]);
        // A double-byte character advances pos by two, so its trail byte gets no mark and no
        // comparison can stop between its two bytes.
        for (std::size_t pos = 0; pos < piece.size(); pos += cp932::CharLength(piece, pos)) {
            marks[starts[i] + pos] = true;
        }
    }
    // The end is marked even for an empty text, so FindChange's step-back loops always stop, at
    // the latest at suffix 0 or prefix 0.
    marks[text.size()] = true;
    return marks;
}

// The part in which two displays differ: [begin, oldEnd) of the old one became
// [begin, newEnd) of the new one.
struct DisplayChange {
    std::size_t begin;
    std::size_t oldEnd;
    std::size_t newEnd;
};

// The common prefix and suffix, cut to character boundaries of both texts. The control
// leaves its caret at the end of the changed part, so the suffix never reaches before
// newCaret; that decides which of several equal characters was typed or removed.
DisplayChange FindChange(std::string_view oldText, const std::vector<bool>& oldMarks,
                         std::string_view newText, const std::vector<bool>& newMarks,
                         std::size_t newCaret) {
    // newText.size() - newCaret keeps the common suffix right of the control's caret. Example: old
    // "aa", new "aaa", caret 2: maxSuffix is 1, suffix 1, maxPrefix 1, prefix 1, giving begin 1,
    // oldEnd 1, newEnd 2, so the "a" at position 1 is the typed one.
    const std::size_t maxSuffix = std::min({oldText.size(), newText.size(), newText.size() - newCaret});
    std::size_t suffix = 0;
    while (suffix < maxSuffix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix]) {
        ++suffix;
    }
    // Steps back until the suffix starts on a character boundary in both texts, so no double-byte
    // character is split between the common part and the change.
    while (!(oldMarks[oldText.size() - suffix] && newMarks[newText.size() - suffix])) {
        --suffix;
    }
    // Subtracting the suffix keeps prefix and suffix from overlapping in the shorter text.
    const std::size_t maxPrefix = std::min(oldText.size(), newText.size()) - suffix;
    std::size_t prefix = 0;
    while (prefix < maxPrefix && oldText[prefix] == newText[prefix]) {
        ++prefix;
    }
    while (!(oldMarks[prefix] && newMarks[prefix])) {
        --prefix;
    }
    return {prefix, oldText.size() - suffix, newText.size() - suffix};
}

// Exactly one closed item: the opening marker, a payload and the closing marker at the end.
bool IsOneItem(std::string_view text) {
    // The first marker found after the opening one must be the last bytes. Example: "&%a&%b&%"
    // finds a marker at 3, not at 6, so it is refused; "&%&%" finds it at 2, equal to 4 - 2, so
    // the empty item is accepted.
    const std::size_t marker = expr::kItemMarker.size();
    return text.size() >= 2 * marker && text.starts_with(expr::kItemMarker) &&
           cp932::Find(text, expr::kItemMarker, marker) == text.size() - marker;
}

}  // namespace

ExpressionEditModel::ExpressionEditModel(const ExpressionRenderer* renderer) : renderer_(renderer) {
    // Rendering at once gives even an empty source a consistent state: an empty display, no items
    // and the single caret stop 0.
    Render();
}

void ExpressionEditModel::SetRenderer(const ExpressionRenderer* renderer) {
    // The caret and the anchor stand at the same places of the source after the change.
    const std::size_t caretSource = SourcePosition(caret_, Direction::Forward);
    const std::size_t anchorSource = SourcePosition(anchor_, Direction::Forward);
    // The new renderer can show items at other widths, so positions are carried over through the
    // source rather than kept as display offsets.
    renderer_ = renderer;
    Render();
    caret_ = DisplayPosition(caretSource, Direction::Forward);
    anchor_ = DisplayPosition(anchorSource, Direction::Forward);
}

void ExpressionEditModel::SetSource(std::string source) {
    source_ = std::move(source);
    Render();
    // Display positions of the old source mean nothing in the new one, so the caret and the anchor
    // both restart at 0.
    caret_ = anchor_ = 0;
}

std::size_t ExpressionEditModel::SelectionStart() const {
    return std::min(caret_, anchor_);
}

std::size_t ExpressionEditModel::SelectionEnd() const {
    return std::max(caret_, anchor_);
}

std::string ExpressionEditModel::SelectedDisplay() const {
    return display_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void ExpressionEditModel::SetCaret(std::size_t displayPos, Direction direction, bool extend) {
    // Snap clamps the position, moves it off a trail byte and out of an item in the given
    // direction before it becomes the caret.
    caret_ = Snap(displayPos, direction);
    if (!extend) {
        anchor_ = caret_;
    }
}

void ExpressionEditModel::MoveLeft(bool extend) {
    if (!extend && HasSelection()) {
        caret_ = anchor_ = SelectionStart();
        return;
    }
    // From the end of an item the previous caret stop is the item's start, so one press passes the
    // whole item.
    SetCaret(PreviousBoundary(caret_), Direction::Backward, extend);
}

void ExpressionEditModel::MoveRight(bool extend) {
    if (!extend && HasSelection()) {
        caret_ = anchor_ = SelectionEnd();
        return;
    }
    SetCaret(NextBoundary(caret_), Direction::Forward, extend);
}

void ExpressionEditModel::MoveHome(bool extend) {
    SetCaret(0, Direction::Backward, extend);
}

void ExpressionEditModel::MoveEnd(bool extend) {
    SetCaret(display_.size(), Direction::Forward, extend);
}

void ExpressionEditModel::Click(std::size_t displayPos, bool extend) {
    SetCaret(displayPos, Direction::Forward, extend);
}

void ExpressionEditModel::SelectAll() {
    anchor_ = 0;
    caret_ = display_.size();
}

ExpressionEditModel::EditResult ExpressionEditModel::Type(std::string_view text) {
    if (text.empty()) {
        return EditResult::Unchanged;
    }
    // textIsItem is false here, so typed text is checked by MakesMarker and can be refused as
    // making a marker.
    return Replace(SelectionStart(), SelectionEnd(), text, false);
}

ExpressionEditModel::EditResult ExpressionEditModel::Backspace() {
    if (HasSelection()) {
        return Replace(SelectionStart(), SelectionEnd(), {}, false);
    }
    // At display 0 PreviousBoundary gives 0, so the range is empty and Replace reports Unchanged.
    return Replace(PreviousBoundary(caret_), caret_, {}, false);
}

ExpressionEditModel::EditResult ExpressionEditModel::Delete() {
    if (HasSelection()) {
        return Replace(SelectionStart(), SelectionEnd(), {}, false);
    }
    // At the display's end NextBoundary gives the end itself, so nothing is removed.
    return Replace(caret_, NextBoundary(caret_), {}, false);
}

ExpressionEditModel::EditResult ExpressionEditModel::InsertItem(std::string_view item) {
    if (!IsOneItem(item)) {
        return EditResult::Unchanged;
    }
    // textIsItem true skips MakesMarker, whose check would otherwise refuse the item's own
    // markers.
    return Replace(SelectionStart(), SelectionEnd(), item, true);
}

ExpressionEditModel::EditResult ExpressionEditModel::ApplyDisplayEdit(std::string_view newDisplay,
                                                                       std::size_t newCaret) {
    // A caret beyond the new text would give FindChange a negative bound, so it is clamped first.
    newCaret = std::min(newCaret, newDisplay.size());
    std::vector<std::size_t> pieceStarts = {0};
    // Item ends become piece starts, so each literal after an item is scanned from its own first
    // byte and not through the item's rendered bytes.
    for (const ItemSpan& item : items_) {
        pieceStarts.push_back(item.displayBegin);
        pieceStarts.push_back(item.displayEnd);
    }
    const DisplayChange change = FindChange(display_, CharBoundaries(display_, pieceStarts), newDisplay,
                                            CharBoundaries(newDisplay, {0}), newCaret);
    const std::string_view inserted = newDisplay.substr(change.begin, change.newEnd - change.begin);
    // The texts are equal: only the caret moved.
    if (change.oldEnd == change.begin && inserted.empty()) {
        SetCaret(newCaret, Direction::Forward);
        return EditResult::Unchanged;
    }
    // A change starting strictly inside an item's shown text can only have been typed into the
    // item.
    if (!inserted.empty() && ItemInside(change.begin) != nullptr) {
        // Typed into a shown item: the item stays as it is, and so does the rest.
        SetCaret(change.begin, Direction::Forward);
        return EditResult::Unchanged;
    }
    // Replace widens the old range to whole items, so a removal that touches an item takes the
    // item out of the source completely.
    return Replace(change.begin, change.oldEnd, inserted, false);
}

// Literal bytes map one to one, so a position keeps its offset from the end of the last item
// before it. Example: an item at source [2, 8) shown at display [2, 5): display 6 maps to 8 + (6 -
// 5) = 9, and display 3 maps to 2 backward or 8 forward.
std::size_t ExpressionEditModel::SourcePosition(std::size_t displayPos, Direction direction) const {
    displayPos = std::min(displayPos, display_.size());
    std::size_t literalSource = 0;
    std::size_t literalDisplay = 0;
    for (const ItemSpan& item : items_) {
        // A position at an item's start still belongs to the literal before it.
        if (displayPos <= item.displayBegin) {
            break;
        }
        if (displayPos < item.displayEnd) {
            return direction == Direction::Backward ? item.sourceBegin : item.sourceEnd;
        }
        literalSource = item.sourceEnd;
        literalDisplay = item.displayEnd;
    }
    return literalSource + (displayPos - literalDisplay);
}

std::size_t ExpressionEditModel::DisplayPosition(std::size_t sourcePos, Direction direction) const {
    // The mirror of SourcePosition: with the item above, source 9 maps to 5 + (9 - 8) = 6 and
    // source 4 to 2 backward or 5 forward.
    sourcePos = std::min(sourcePos, source_.size());
    std::size_t literalSource = 0;
    std::size_t literalDisplay = 0;
    for (const ItemSpan& item : items_) {
        if (sourcePos <= item.sourceBegin) {
            break;
        }
        if (sourcePos < item.sourceEnd) {
            return direction == Direction::Backward ? item.displayBegin : item.displayEnd;
        }
        literalSource = item.sourceEnd;
        literalDisplay = item.displayEnd;
    }
    return literalDisplay + (sourcePos - literalSource);
}

ExpressionEditModel::CaretPlace ExpressionEditModel::Classify(std::size_t displayPos) const {
    const auto itemStartsAt = [displayPos](const ItemSpan& item) { return item.displayBegin == displayPos; };
    const auto itemEndsAt = [displayPos](const ItemSpan& item) { return item.displayEnd == displayPos; };
    // The checks run in this order, so a position where one item ends and the next starts reports
    // BeforeItem, and 0 before an item reports BeforeItem rather than AtStart.
    if (source_.empty()) {
        return CaretPlace::EmptySource;
    }
    if (displayPos > display_.size()) {
        return CaretPlace::BeyondEnd;
    }
    if (ItemInside(displayPos) != nullptr) {
        return CaretPlace::InsideItem;
    }
    if (displayPos == display_.size()) {
        return CaretPlace::AtEnd;
    }
    if (std::any_of(items_.begin(), items_.end(), itemStartsAt)) {
        return CaretPlace::BeforeItem;
    }
    if (std::any_of(items_.begin(), items_.end(), itemEndsAt)) {
        return CaretPlace::AfterItem;
    }
    return displayPos == 0 ? CaretPlace::AtStart : CaretPlace::InLiteral;
}

const ExpressionEditModel::ItemSpan* ExpressionEditModel::ItemInside(std::size_t displayPos) const {
    for (const ItemSpan& item : items_) {
        // Both bounds are strict: an item's two ends lie outside it and are caret stops.
        if (item.displayBegin < displayPos && displayPos < item.displayEnd) {
            return &item;
        }
    }
    return nullptr;
}

void ExpressionEditModel::Render() {
    display_.clear();
    items_.clear();
    // Stop 0 is always present; each literal and item appends stops after it, so the list stays
    // ascending.
    caretStops_.assign(1, 0);
    lastItemOpen_ = false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = cp932::Find(source_, expr::kItemMarker, pos);
        AppendLiteral(pos, open == npos ? source_.size() : open);
        if (open == npos) {
            return;
        }
        const std::size_t close = cp932::Find(source_, expr::kItemMarker, open + expr::kItemMarker.size());
        // Without a closing marker the rest of the source becomes one item shown as kOpenItem, and
        // lastItemOpen_ makes Replace refuse text put after it.
        if (close == npos) {
            lastItemOpen_ = true;
            AppendItem(open, source_.size(), std::string(kOpenItem));
            return;
        }
        pos = close + expr::kItemMarker.size();
        // The item spans from its opening marker to the end of its closing one.
        AppendItem(open, pos, ShownItem(std::string_view(source_).substr(open, pos - open)));
    }
}

void ExpressionEditModel::AppendLiteral(std::size_t sourceBegin, std::size_t sourceEnd) {
    const std::string_view literal = std::string_view(source_).substr(sourceBegin, sourceEnd - sourceBegin);
    const std::size_t displayBegin = display_.size();
    for (std::size_t pos = 0; pos < literal.size();) {
        pos += cp932::CharLength(literal, pos);
        // Each character's end is a stop; its start is already there as 0 or the previous end.
        // Example: "ab" at display 3 adds 4 and 5.
        caretStops_.push_back(displayBegin + pos);
    }
    display_.append(literal);
}

void ExpressionEditModel::AppendItem(std::size_t sourceBegin, std::size_t sourceEnd, std::string shown) {
    ItemSpan item{sourceBegin, sourceEnd, display_.size(), display_.size() + shown.size()};
    display_ += shown;
    items_.push_back(item);
    // An item shown as empty text ends where the last stop already stands, and a duplicate would
    // upset the binary searches.
    if (caretStops_.back() != item.displayEnd) {
        caretStops_.push_back(item.displayEnd);
    }
}

std::string ExpressionEditModel::ShownItem(std::string_view item) const {
    return renderer_ != nullptr ? renderer_->Render(item) : std::string(kItemWithoutRenderer);
}

ExpressionEditModel::EditResult ExpressionEditModel::Replace(std::size_t begin, std::size_t end,
                                                             std::string_view text, bool textIsItem) {
    // Backward for the start and Forward for the end widen a range that touches an item to the
    // whole item. With the item above, display [3, 6) becomes source [2, 9).
    const std::size_t sourceBegin = SourcePosition(begin, Direction::Backward);
    const std::size_t sourceEnd = SourcePosition(end, Direction::Forward);
    if (sourceBegin == sourceEnd && text.empty()) {
        return EditResult::Unchanged;
    }
    // Any text at or after an open item's start would land inside that item.
    if (!text.empty() && SwallowedByOpenItem(sourceBegin)) {
        return EditResult::Unchanged;
    }
    if (!textIsItem && MakesMarker(sourceBegin, sourceEnd, text)) {
        return EditResult::RefusedMarker;
    }
    // The source changes only after every check passed; a refused edit leaves source, display and
    // caret as they were.
    source_.replace(sourceBegin, sourceEnd - sourceBegin, text);
    Render();
    // Forward so that a position after an inserted item lands at its display end.
    caret_ = anchor_ = DisplayPosition(sourceBegin + text.size(), Direction::Forward);
    return EditResult::Changed;
}

bool ExpressionEditModel::SwallowedByOpenItem(std::size_t sourcePos) const {
    // items_.back() exists whenever lastItemOpen_ is set, since Render sets it just before
    // appending that item; the open item ends at the source's end.
    return lastItemOpen_ && sourcePos >= items_.back().sourceEnd;
}

bool ExpressionEditModel::MakesMarker(std::size_t begin, std::size_t end, std::string_view text) const {
    // The literal run that will hold the text: from the end of the last item before the
    // replaced range to the start of the first item after it. An inserted item needs no
    // such check: it separates the literal on its left from the one on its right, and
    // each of them is a part of a literal run that holds no marker already.
    std::size_t runBegin = 0;
    std::size_t runEnd = source_.size();
    // Items come in source order: each one ending at or before begin moves the run's start, and
    // the first one starting at or after end closes the run. Example: literal "a%" with "&" typed
    // at 1 gives the run "a&%", which holds a marker and is refused.
    for (const ItemSpan& item : items_) {
        if (item.sourceEnd <= begin) {
            runBegin = item.sourceEnd;
        } else if (item.sourceBegin >= end) {
            runEnd = item.sourceBegin;
            break;
        }
    }
    std::string run = source_.substr(runBegin, begin - runBegin);
    run.append(text);
    run.append(source_, end, runEnd - end);
    return cp932::Find(run, expr::kItemMarker) != npos;
}

std::size_t ExpressionEditModel::Snap(std::size_t displayPos, Direction direction) const {
    // Clamping first means a click past the text lands at its end.
    displayPos = std::min(displayPos, display_.size());
    if (const ItemSpan* item = ItemInside(displayPos)) {
        return direction == Direction::Backward ? item->displayBegin : item->displayEnd;
    }
    // Outside items, a position that is no caret stop is the second byte of a literal
    // character.
    const auto next = std::lower_bound(caretStops_.begin(), caretStops_.end(), displayPos);
    // The last caret stop is always the display's end, and displayPos was clamped to it, so next
    // never passes the end of the list.
    if (*next == displayPos || direction == Direction::Forward) {
        return *next;
    }
    // Backward takes the stop just below, the start of the character whose trail byte displayPos
    // was.
    return *std::prev(next);
}

std::size_t ExpressionEditModel::PreviousBoundary(std::size_t displayPos) const {
    // The stop strictly below displayPos. Example: stops {0, 1, 3, 4}: 3 gives 1, 2 gives 1, 0
    // gives 0.
    const auto at = std::lower_bound(caretStops_.begin(), caretStops_.end(), displayPos);
    return at == caretStops_.begin() ? 0 : *std::prev(at);
}

std::size_t ExpressionEditModel::NextBoundary(std::size_t displayPos) const {
    // The stop strictly above displayPos; with stops {0, 1, 3, 4}, 1 gives 3, and 4 gives the
    // display's end.
    const auto after = std::upper_bound(caretStops_.begin(), caretStops_.end(), displayPos);
    return after == caretStops_.end() ? display_.size() : *after;
}
