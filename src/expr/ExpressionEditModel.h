#pragma once
// What the expression edit control does on text, without any window. The control keeps
// the expression text itself (the source, CP932) and shows its rendering (the display):
// literal text as it is, every item as the routine renders it. Items are indivisible in
// the display: the caret never stands inside one, a deletion that touches one removes the
// whole item from the source, and typed text is never taken into one.
//
// Display positions count CP932 bytes of the display and always lie on character
// boundaries; the caret and the anchor of the selection are display positions. The widget
// converts between them and its own character positions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ExpressionRenderer;

class ExpressionEditModel {
public:
    // Which way the caret was moving: a position inside an item goes to the item's start
    // (Backward) or end (Forward).
    enum class Direction { Backward, Forward };

    // Where a caret position stands, looked at before the key is handled.
    enum class CaretPlace {
        EmptySource,  // there is no text at all
        BeyondEnd,    // past the end of the display
        InsideItem,   // strictly between the first and last character of a shown item
        AtEnd,        // at the end of the display
        BeforeItem,   // an item starts here
        AfterItem,    // an item ends here
        AtStart,      // at the start of a text that starts with a literal
        InLiteral,    // between two literal characters
    };

    // What an edit did.
    enum class EditResult {
        Changed,      // the source changed
        Unchanged,    // nothing to do (Backspace at the start, an empty text typed, ...)
        RefusedMarker,  // the edit would have made the item marker "&%" in the literal text
                        // (typed "&" before "%", or an item removed from between them)
    };

    // One item as shown: its bytes in the source (from the opening "&%" to the end of the
    // closing one) and in the display. An item without its closing marker runs to the end
    // of the source and shows as "errer!"; an empty item "&%&%" is one item like any other
    // and shows as the renderer renders it.
    struct ItemSpan {
        std::size_t sourceBegin = 0;
        std::size_t sourceEnd = 0;
        std::size_t displayBegin = 0;
        std::size_t displayEnd = 0;
    };

    // Items are shown as the renderer renders them, or as "(val)" without a renderer.
    explicit ExpressionEditModel(const ExpressionRenderer* renderer = nullptr);

    void SetRenderer(const ExpressionRenderer* renderer);
    // Replaces the source; the caret goes to the start, nothing is selected.
    void SetSource(std::string source);
    const std::string& Source() const { return source_; }
    const std::string& Display() const { return display_; }
    const std::vector<ItemSpan>& Items() const { return items_; }

    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // The selected part of the display, from its smaller end.
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    std::string SelectedDisplay() const;

    // Puts the caret at a display position (clamped to the display, moved off a trail
    // byte) and snaps it out of an item in the direction; extend keeps the anchor, so that
    // the selection grows, otherwise the anchor follows the caret.
    void SetCaret(std::size_t displayPos, Direction direction, bool extend = false);
    // The arrow keys: one character, an item as a whole. Without extend, an arrow on a
    // selection only collapses it to the side it points to.
    void MoveLeft(bool extend = false);
    void MoveRight(bool extend = false);
    void MoveHome(bool extend = false);
    void MoveEnd(bool extend = false);
    // A click: a position inside an item puts the caret at the item's end.
    void Click(std::size_t displayPos, bool extend = false);
    void SelectAll();

    // Typed text (CP932, one line) replaces the selection, or goes in at the caret; the
    // caret ends after it. Text that would go in after an item without its closing marker
    // would become part of that item, so it is not taken (Unchanged).
    EditResult Type(std::string_view text);
    // Backspace and Delete: the selection, or the character (or whole item) before or
    // after the caret.
    EditResult Backspace();
    EditResult Delete();
    // Inserts an item (with its markers) at the caret, replacing the selection; the caret
    // ends after it. A text that is not exactly one closed item is not taken (Unchanged).
    EditResult InsertItem(std::string_view item);

    // The edit control changed its displayed text on its own (the classic control applies
    // a key first and reports afterwards): the part that differs between the display and
    // newDisplay is taken as replaced. Removed literal characters leave the source, an item
    // the removed part touches leaves it whole, inserted characters go in at the mapped
    // place unless they land inside an item (then the source stays as it was). Then the
    // display is rendered again from the source and the caret set after the inserted text.
    // newCaret, where the control left its caret, tells which of equal characters changed.
    EditResult ApplyDisplayEdit(std::string_view newDisplay, std::size_t newCaret);

    // Position mapping. A display position inside an item maps to the item's start or end
    // by the direction; a source position inside an item likewise.
    std::size_t SourcePosition(std::size_t displayPos, Direction direction) const;
    std::size_t DisplayPosition(std::size_t sourcePos, Direction direction) const;
    CaretPlace Classify(std::size_t displayPos) const;
    // The item whose shown range holds the display position strictly inside; nullptr when
    // none does.
    const ItemSpan* ItemInside(std::size_t displayPos) const;

private:
    // Builds the display, the items and the caret stops from the source.
    void Render();
    void AppendLiteral(std::size_t sourceBegin, std::size_t sourceEnd);
    void AppendItem(std::size_t sourceBegin, std::size_t sourceEnd, std::string shown);
    std::string ShownItem(std::string_view item) const;
    // Replaces the display range [begin, end) and inserts text (CP932 literal, or one item)
    // there: touched items go whole. The caret ends after the inserted text.
    EditResult Replace(std::size_t begin, std::size_t end, std::string_view text, bool textIsItem);
    // Whether text (literal or an item) put at sourcePos would become part of an item
    // without its closing marker.
    bool SwallowedByOpenItem(std::size_t sourcePos) const;
    // Whether replacing source [begin, end) by the literal text makes "&%" in the literal
    // run around it.
    bool MakesMarker(std::size_t begin, std::size_t end, std::string_view text) const;
    std::size_t Snap(std::size_t displayPos, Direction direction) const;
    // The caret stop before or after a caret stop: one literal character, or an item.
    std::size_t PreviousBoundary(std::size_t displayPos) const;
    std::size_t NextBoundary(std::size_t displayPos) const;

    const ExpressionRenderer* renderer_;
    std::string source_;
    std::string display_;
    std::vector<ItemSpan> items_;
    bool lastItemOpen_ = false;  // the last item has no closing marker
    // Every display position the caret may take, ascending: the character boundaries of
    // each literal run (scanned from the run's start) and the two ends of every item.
    std::vector<std::size_t> caretStops_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};
