/*
 * Exercises ExpressionEditModel, which keeps an expression source with marker-delimited items
 * alongside a display. In the display each item is shown by the renderer, or as "(val)" when there
 * is none. The model also keeps a caret and an anchor measured in display bytes. Each case sets a
 * source, places anchor and caret, and applies one key, click, typed text, item insertion or
 * whole-display edit. It then checks the source, display, caret, anchor and the EditResult.
 * Together the cases fix how items act as unbreakable units, how double-byte characters are
 * stepped over whole, how positions map between the two texts, and when an edit is refused because
 * it would form the item marker.
 */
#include "expr/ExpressionEditModel.h"

#include <string>
#include <vector>

#include "RoutineWithVariables.h"

namespace {

using Direction = ExpressionEditModel::Direction;
using Place = ExpressionEditModel::CaretPlace;
using Result = ExpressionEditModel::EditResult;

// The routine of the expression tests plus a variable whose name has the second bytes
// "\", "}" and "|": "ソマポ" is 83 5C 83 7D 83 7C.
class ExpressionEditing : public RoutineWithVariables {
protected:
    // Adds the variable with id 30 to the fixture's routine before any member below is
    // initialised, so somapo renders as its name.
    ExpressionEditing() { routine.AddVariable(J("ソマポ"), TYPE_INT, "", "30"); }

    const std::string x = V("1");                    // shows x
    const std::string r = V("3");                    // shows r
    const std::string bo = V("11");                  // shows ボ (83 7B)
    const std::string somapo = V("30");              // shows ソマポ, 6 bytes
    const std::string element = V("8", Index(V("1")));  // shows a[x]
};

// One value per model entry point a case can drive. The Shift forms extend the selection from the
// anchor instead of moving both ends.
enum class Key { Type, Backspace, Delete, Left, Right, ShiftLeft, ShiftRight, Click, InsertItem, DisplayEdit };

// One key or edit: the text typed, inserted or shown afterwards; the position clicked or
// where the control left its caret.
struct Action {
    Key key;
    std::string text = {};
    std::size_t pos = 0;
};

// Runs one action on the model. Type, Backspace, Delete, InsertItem and DisplayEdit report the
// model's own result. Movement and clicks return nothing, so they are always reported as
// Unchanged.
Result Apply(ExpressionEditModel& model, const Action& action) {
    switch (action.key) {
    case Key::Type:
        return model.Type(action.text);
    case Key::Backspace:
        return model.Backspace();
    case Key::Delete:
        return model.Delete();
    case Key::InsertItem:
        return model.InsertItem(action.text);
    case Key::DisplayEdit:
        return model.ApplyDisplayEdit(action.text, action.pos);
    case Key::Left:
    case Key::ShiftLeft:
        model.MoveLeft(action.key == Key::ShiftLeft);
        break;
    case Key::Right:
    case Key::ShiftRight:
        model.MoveRight(action.key == Key::ShiftRight);
        break;
    case Key::Click:
        model.Click(action.pos);
        break;
    }
    return Result::Unchanged;
}

// Marks a case whose expected anchor equals its expected caret, that is, no selection remains
// after the action.
constexpr std::size_t kSameAsCaret = std::string::npos;

struct EditCase {
    std::string what;
    std::string source;
    bool rendered;  // with the routine's renderer, or none
    // anchor and caret are display byte positions set before the action; a differing pair starts
    // the case with a selection.
    std::size_t anchor;
    std::size_t caret;
    Action action;
    std::string expectedSource;
    std::string expectedDisplay;
    std::size_t expectedCaret;
    Result expectedResult;
    std::size_t expectedAnchor = kSameAsCaret;
};

void RunCases(const std::vector<EditCase>& cases, const ExpressionRenderer& renderer) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh model for each case, so no source, caret or renderer carries over between cases.
        ExpressionEditModel model(c.rendered ? &renderer : nullptr);
        model.SetSource(c.source);
        // The anchor is placed first without extending, then the caret with extending, so the
        // anchor stays where it was put. The asserts end the test if the model moved either one.
        model.SetCaret(c.anchor, Direction::Forward);
        model.SetCaret(c.caret, Direction::Forward, true);
        ASSERT_EQ(model.Anchor(), c.anchor);
        ASSERT_EQ(model.Caret(), c.caret);

        EXPECT_EQ(Apply(model, c.action), c.expectedResult);
        EXPECT_EQ(model.Source(), c.expectedSource);
        EXPECT_EQ(model.Display(), c.expectedDisplay);
        EXPECT_EQ(model.Caret(), c.expectedCaret);
        EXPECT_EQ(model.Anchor(), c.expectedAnchor == kSameAsCaret ? c.expectedCaret : c.expectedAnchor);
    }
}

TEST_F(ExpressionEditing, DisplayShowsLiteralsAndRenderedItems) {
    struct DisplayCase {
        std::string source;
        bool rendered;
        std::string expected;
    };
    // Without a renderer every item, even an empty one, shows as "(val)". An unclosed item shows
    // "errer!" with or without a renderer, and the "+1" after it is not shown.
    const DisplayCase cases[] = {
        {x + "+1", true, "x+1"},
        {x + "+" + r, false, "(val)+(val)"},
        {x + r, true, "xr"},
        {element + "*2", true, "a[x]*2"},
        {J("ソ") + bo + J("マ"), true, J("ソボマ")},
        {V("9", Index(bo)) + J("ポ"), true, J("ポソー[ボ]ポ")},
        // an item without its closing marker takes the rest of the source
        {"a+&%v1|+1", true, "a+errer!"},
        {"a+&%v1|+1", false, "a+errer!"},
        // an empty item shows as rendered, and the text after it still shows
        {"&%&%+" + x, true, "!error!+x"},
        {"&%&%+" + x, false, "(val)+(val)"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.source);
        ExpressionEditModel model(c.rendered ? &renderer : nullptr);
        model.SetSource(c.source);
        EXPECT_EQ(model.Display(), c.expected);
    }
}

TEST_F(ExpressionEditing, ItemSpansInSourceAndDisplay) {
    ExpressionEditModel model(&renderer);
    model.SetSource(J("ソ") + somapo + x + "+&%v3|");
    // ソ &%v30|&% &%v1|&% +&%v3|   /   ソ ソマポ x +errer!
    const std::vector<ExpressionEditModel::ItemSpan> expected = {{2, 10, 2, 8}, {10, 17, 8, 9}, {18, 23, 10, 16}};
    ASSERT_EQ(model.Items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.Items()[i].sourceBegin, expected[i].sourceBegin);
        EXPECT_EQ(model.Items()[i].sourceEnd, expected[i].sourceEnd);
        EXPECT_EQ(model.Items()[i].displayBegin, expected[i].displayBegin);
        EXPECT_EQ(model.Items()[i].displayEnd, expected[i].displayEnd);
    }
}

TEST_F(ExpressionEditing, CaretMovesByCharacterAndJumpsOverItems) {
    const std::string shown = J("ソマポ") + "+1";
    // Right and Left move past a whole item or a whole double-byte character, never stopping
    // inside either. Without a renderer, x is "(val)", five bytes; an empty item is "!error!",
    // seven bytes. With a selection, plain Left or Right only collapses it to its start or end. A
    // click inside an item or on a second byte goes forward to the end of that item or character:
    // display 4, inside ソマポ at 2 to 8, becomes 8.
    RunCases(
        {
            {"Right jumps over a shown name", somapo + "+1", true, 0, 0, {Key::Right}, somapo + "+1", shown, 6, Result::Unchanged},
            {"Left jumps back over it", somapo + "+1", true, 6, 6, {Key::Left}, somapo + "+1", shown, 0, Result::Unchanged},
            {"Right steps over a double-byte literal", J("ソ") + x, true, 0, 0, {Key::Right}, J("ソ") + x, J("ソ") + "x", 2, Result::Unchanged},
            {"Left steps over a double-byte literal after an item", x + J("マ"), true, 3, 3, {Key::Left}, x + J("マ"), "x" + J("マ"), 1, Result::Unchanged},
            {"Right over an array element with an escaped index", element + "+1", true, 0, 0, {Key::Right}, element + "+1", "a[x]+1", 4, Result::Unchanged},
            {"Right over (val) without a renderer", x + "+1", false, 0, 0, {Key::Right}, x + "+1", "(val)+1", 5, Result::Unchanged},
            {"Right over an empty item", "&%&%+1", true, 0, 0, {Key::Right}, "&%&%+1", "!error!+1", 7, Result::Unchanged},
            {"Right at the end stays", "1", true, 1, 1, {Key::Right}, "1", "1", 1, Result::Unchanged},
            {"Left at the start stays", x, true, 0, 0, {Key::Left}, x, "x", 0, Result::Unchanged},
            {"Shift+Right selects a whole item", x + "+1", true, 0, 0, {Key::ShiftRight}, x + "+1", "x+1", 1, Result::Unchanged, 0},
            {"Shift+Left extends over a name", somapo + "+1", true, 7, 6, {Key::ShiftLeft}, somapo + "+1", shown, 0, Result::Unchanged, 7},
            {"Left collapses a selection to its start", "ab" + x, true, 0, 3, {Key::Left}, "ab" + x, "abx", 0, Result::Unchanged},
            {"Right collapses a selection to its end", "ab" + x, true, 3, 0, {Key::Right}, "ab" + x, "abx", 3, Result::Unchanged},
            {"a click inside a name goes to its end", "1+" + somapo, true, 0, 0, {Key::Click, {}, 4}, "1+" + somapo, "1+" + J("ソマポ"), 8, Result::Unchanged},
            {"a click on a second byte goes to the character's end", J("ソマ"), true, 0, 0, {Key::Click, {}, 3}, J("ソマ"), J("ソマ"), 4, Result::Unchanged},
        },
        renderer);
}

TEST_F(ExpressionEditing, BackspaceAndDeleteRemoveCharactersAndWholeItems) {
    // Backspace and Delete take a whole item when the neighbouring character belongs to one, and a
    // whole two-byte character otherwise. Between two items, Backspace takes the first and Delete
    // the second. A selection removes every literal and item it covers: 1 to 4 over "1+x+2" leaves
    // "12". At the edges nothing changes.
    RunCases(
        {
            {"Backspace after a name removes the item", x + "+1", true, 1, 1, {Key::Backspace}, "+1", "+1", 0, Result::Changed},
            {"the same without a renderer", x + "+1", false, 5, 5, {Key::Backspace}, "+1", "+1", 0, Result::Changed},
            {"Backspace removes an array element item whole", element + "+1", true, 4, 4, {Key::Backspace}, "+1", "+1", 0, Result::Changed},
            {"Backspace removes an item at the end", "1+" + x, true, 3, 3, {Key::Backspace}, "1+", "1+", 2, Result::Changed},
            {"Backspace removes one double-byte literal", J("ソマ") + x, true, 4, 4, {Key::Backspace}, J("ソ") + x, J("ソ") + "x", 2, Result::Changed},
            {"Backspace between adjacent items removes the first", x + r, true, 1, 1, {Key::Backspace}, r, "r", 0, Result::Changed},
            {"Delete between adjacent items removes the second", x + r, true, 1, 1, {Key::Delete}, x, "x", 1, Result::Changed},
            {"Delete before a name removes the item", "1+" + somapo + "+2", true, 2, 2, {Key::Delete}, "1++2", "1++2", 2, Result::Changed},
            {"Delete removes one double-byte literal before an item", J("ポ") + bo, true, 0, 0, {Key::Delete}, bo, J("ボ"), 0, Result::Changed},
            {"Backspace removes an empty item", "&%&%+1", true, 7, 7, {Key::Backspace}, "+1", "+1", 0, Result::Changed},
            {"a selection over an item goes with the item", "1+" + x + "+2", true, 1, 4, {Key::Delete}, "12", "12", 1, Result::Changed},
            {"Backspace at the start", "ab", true, 0, 0, {Key::Backspace}, "ab", "ab", 0, Result::Unchanged},
            {"Delete at the end", x, true, 1, 1, {Key::Delete}, x, "x", 1, Result::Unchanged},
        },
        renderer);
}

TEST_F(ExpressionEditing, TypedTextGoesInAtTheMappedPlace) {
    // Typed text goes into the source at the position mapped from the caret, between items when
    // the caret is between them. The caret ends after the typed text: "2*" typed at 0 before x
    // leaves it at 2. Typing over a selection replaces it, and an empty string is Unchanged.
    RunCases(
        {
            {"after an item", x, true, 1, 1, {Key::Type, "+y"}, x + "+y", "x+y", 3, Result::Changed},
            {"before an item at the start", x, true, 0, 0, {Key::Type, "2*"}, "2*" + x, "2*x", 2, Result::Changed},
            {"between two adjacent items", x + r, true, 1, 1, {Key::Type, "-"}, x + "-" + r, "x-r", 2, Result::Changed},
            {"between double-byte literals", J("ソマ"), true, 2, 2, {Key::Type, "a"}, J("ソ") + "a" + J("マ"), J("ソ") + "a" + J("マ"), 3, Result::Changed},
            {"Japanese after a Japanese name", somapo, true, 6, 6, {Key::Type, J("マ")}, somapo + J("マ"), J("ソマポマ"), 8, Result::Changed},
            {"over a selection that holds an item", "1+" + x + "+2", true, 1, 4, {Key::Type, "-"}, "1-2", "1-2", 2, Result::Changed},
            {"without a renderer", x + "+1", false, 5, 5, {Key::Type, "0"}, x + "0+1", "(val)0+1", 6, Result::Changed},
            {"nothing typed", "ab", true, 1, 1, {Key::Type, ""}, "ab", "ab", 1, Result::Unchanged},
        },
        renderer);
}

TEST_F(ExpressionEditing, InsertedItemsGoInWhole) {
    // InsertItem accepts only text that is exactly one closed item. It places the item at the
    // caret or over the selection and leaves the caret at the item's display end, as a[x] after
    // "2*" ends at 6. An open item or two items are Unchanged, with source and caret kept.
    RunCases(
        {
            {"at the caret", "1+", true, 2, 2, {Key::InsertItem, r}, "1+" + r, "1+r", 3, Result::Changed},
            {"between double-byte literals", J("ソマ"), true, 2, 2, {Key::InsertItem, bo}, J("ソ") + bo + J("マ"), J("ソボマ"), 4, Result::Changed},
            {"replacing a selected item", x + "+1", true, 0, 1, {Key::InsertItem, somapo}, somapo + "+1", J("ソマポ") + "+1", 6, Result::Changed},
            {"an item with an escaped index", "2*", true, 2, 2, {Key::InsertItem, element}, "2*" + element, "2*a[x]", 6, Result::Changed},
            {"not one closed item", "1+", true, 2, 2, {Key::InsertItem, "&%v1|"}, "1+", "1+", 2, Result::Unchanged},
            {"two items at once", "1+", true, 2, 2, {Key::InsertItem, x + r}, "1+", "1+", 2, Result::Unchanged},
        },
        renderer);
}

TEST_F(ExpressionEditing, UnclosedItemShowsErrorAndSwallowsNothing) {
    // The display "1+errer!" runs from 0 to 8, so caret 8 lies after the open item. Typing or
    // inserting there is dropped, while text before it, Backspace on it, or a selection over it
    // still edits the source.
    const std::string open = "1+&%v1|";
    RunCases(
        {
            {"typed after it", open, true, 8, 8, {Key::Type, "2"}, open, "1+errer!", 8, Result::Unchanged},
            {"item inserted after it", open, true, 8, 8, {Key::InsertItem, r}, open, "1+errer!", 8, Result::Unchanged},
            {"typed before it", open, true, 2, 2, {Key::Type, "3"}, "1+3&%v1|", "1+3errer!", 3, Result::Changed},
            {"Backspace removes it", open, true, 8, 8, {Key::Backspace}, "1+", "1+", 2, Result::Changed},
            {"typed over a selection holding it", open, true, 1, 8, {Key::Type, "-2"}, "1-2", "1-2", 3, Result::Changed},
        },
        renderer);
}

TEST_F(ExpressionEditing, EditsNeverMakeTheItemMarker) {
    // An edit is refused with RefusedMarker when the new source would hold "&" directly followed
    // by "%" among literal characters. Source, caret and anchor then stay as they were, as the
    // selection case with anchor 1 and caret 3 shows.
    RunCases(
        {
            {"& typed before a literal %", "a%", true, 1, 1, {Key::Type, "&"}, "a%", "a%", 1, Result::RefusedMarker},
            {"% typed after a literal &", "a&", true, 2, 2, {Key::Type, "%"}, "a&", "a&", 2, Result::RefusedMarker},
            {"the marker typed", "", true, 0, 0, {Key::Type, "(&%)"}, "", "", 0, Result::RefusedMarker},
            {"& typed after an item before a literal %", x + "%", true, 1, 1, {Key::Type, "&"}, x + "%", "x%", 1, Result::RefusedMarker},
            {"an item removed from between & and %", "&" + x + "%", true, 2, 2, {Key::Backspace}, "&" + x + "%", "&x%", 2, Result::RefusedMarker},
            {"a selection removed from between & and %", "&ab%", true, 1, 3, {Key::Delete}, "&ab%", "&ab%", 3, Result::RefusedMarker, 1},
            // next to an item's own markers the characters are harmless
            {"& typed just before an item", x, true, 0, 0, {Key::Type, "&"}, "&" + x, "&x", 1, Result::Changed},
            {"% typed just after an item", x, true, 1, 1, {Key::Type, "%"}, x + "%", "x%", 2, Result::Changed},
            {"an item inserted between & and %", "a&b%", true, 2, 3, {Key::InsertItem, x}, "a&" + x + "%", "a&x%", 3, Result::Changed},
        },
        renderer);
}

TEST_F(ExpressionEditing, DisplayEditsSynchroniseTheSource) {
    const std::string shown = J("ソマポ") + "+1";
    // ApplyDisplayEdit compares the new display with the current one and carries the difference
    // into the source; pos is where the control left its caret. A change inside a name is undone
    // and the caret is put back, here to 6. A removal that touches any part of a name removes the
    // whole item. When a literal matches the name next to it, the item is kept and the literal is
    // what is added or removed. An unchanged display only moves the caret to pos, as 3 becomes 2
    // in the last case.
    RunCases(
        {
            {"a character added at the end", x + "+1", true, 3, 3, {Key::DisplayEdit, "x+12", 4}, x + "+12", "x+12", 4, Result::Changed},
            {"a character typed inside a name is not taken", somapo + "+1", true, 6, 6, {Key::DisplayEdit, J("ソマ") + "a" + J("ポ") + "+1", 5}, somapo + "+1", shown, 6, Result::Unchanged},
            {"a character removed from a name removes the item", somapo + "+1", true, 6, 6, {Key::DisplayEdit, J("ソポ") + "+1", 2}, "+1", "+1", 0, Result::Changed},
            {"a removal over a literal and part of a name", "1+" + somapo + "+2", true, 8, 8, {Key::DisplayEdit, "1" + J("ポ") + "+2", 1}, "1+2", "1+2", 1, Result::Changed},
            {"a literal like the name before it removed", x + "x", true, 2, 2, {Key::DisplayEdit, "x", 1}, x, "x", 1, Result::Changed},
            {"a literal like the name after it typed", x, true, 0, 0, {Key::DisplayEdit, "xx", 1}, "x" + x, "xx", 1, Result::Changed},
            {"a double-byte character typed between two", J("ソポ"), true, 2, 2, {Key::DisplayEdit, J("ソマポ"), 4}, J("ソマポ"), J("ソマポ"), 4, Result::Changed},
            {"one double-byte character replaced by another", J("ソ") + x, true, 2, 2, {Key::DisplayEdit, J("マ") + "x", 2}, J("マ") + x, J("マ") + "x", 2, Result::Changed},
            // ゾ (83 5D) shares its first byte with ソ: the change starts at the name's
            // start, not inside it, so the name goes and the new character stays
            {"a name's first character replaced", somapo + "+1", true, 6, 6, {Key::DisplayEdit, J("ゾマポ") + "+1", 2}, J("ゾ") + "+1", J("ゾ") + "+1", 2, Result::Changed},
            {"the marker typed", "a", true, 1, 1, {Key::DisplayEdit, "a&%", 3}, "a", "a", 1, Result::RefusedMarker},
            {"nothing changed", x + "+1", true, 3, 3, {Key::DisplayEdit, "x+1", 2}, x + "+1", "x+1", 2, Result::Unchanged},
        },
        renderer);
}

TEST_F(ExpressionEditing, PositionsMapBetweenDisplayAndSource) {
    ExpressionEditModel model(&renderer);
    model.SetSource("1+" + somapo + "+2");  // "1+&%v30|&%+2" shown as "1+ソマポ+2"
    struct MapCase {
        std::size_t from;
        std::size_t backward;
        std::size_t forward;
    };
    // The item covers source 2 to 10 and display 2 to 8. A display position inside it maps
    // Backward to source 2 and Forward to source 10. Later positions shift by two, and 99 is
    // clamped to the source end at 12.
    const MapCase toSource[] = {{0, 0, 0}, {2, 2, 2}, {4, 2, 10}, {7, 2, 10}, {8, 10, 10}, {9, 11, 11}, {10, 12, 12}, {99, 12, 12}};
    for (const MapCase& c : toSource) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(model.SourcePosition(c.from, Direction::Backward), c.backward);
        EXPECT_EQ(model.SourcePosition(c.from, Direction::Forward), c.forward);
    }
    // Source positions inside the item, such as 3 or 9, map Backward to the item's display start 2
    // and Forward to its display end 8.
    const MapCase toDisplay[] = {{2, 2, 2}, {3, 2, 8}, {9, 2, 8}, {10, 8, 8}, {12, 10, 10}};
    for (const MapCase& c : toDisplay) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(model.DisplayPosition(c.from, Direction::Backward), c.backward);
        EXPECT_EQ(model.DisplayPosition(c.from, Direction::Forward), c.forward);
    }
}

TEST_F(ExpressionEditing, ClassifiesCaretPlaces) {
    ExpressionEditModel model(&renderer);
    model.SetSource("1" + x + somapo + J("ソ"));  // "1xソマポソ": x at 1-2, ソマポ at 2-8
    // Next to an item, the item wins: 2 lies between x and ソマポ and is BeforeItem. Position 9, on
    // the second byte of the last ソ, is InLiteral, and anything past the 10-byte display is
    // BeyondEnd.
    const std::pair<std::size_t, Place> cases[] = {
        {0, Place::AtStart},   {1, Place::BeforeItem}, {2, Place::BeforeItem}, {5, Place::InsideItem},
        {8, Place::AfterItem}, {9, Place::InLiteral},  {10, Place::AtEnd},     {11, Place::BeyondEnd},
    };
    for (const auto& [pos, place] : cases) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(model.Classify(pos), place);
    }
    model.SetSource(x + "+" + r);
    // The same precedence holds at the ends: BeforeItem beats AtStart at 0, and AtEnd beats
    // AfterItem at 3. Only an empty source gives EmptySource.
    EXPECT_EQ(model.Classify(0), Place::BeforeItem);
    EXPECT_EQ(model.Classify(1), Place::AfterItem);
    EXPECT_EQ(model.Classify(2), Place::BeforeItem);
    EXPECT_EQ(model.Classify(3), Place::AtEnd);
    model.SetSource("");
    EXPECT_EQ(model.Classify(0), Place::EmptySource);
}

TEST_F(ExpressionEditing, SelectionHomeEndAndRendererChange) {
    // Without a renderer, x shows as "(val)", so the display "(val)+1" is 7 bytes.
    ExpressionEditModel model;
    model.SetSource(x + "+1");
    model.MoveEnd();
    EXPECT_EQ(model.Caret(), 7u);
    model.MoveHome(true);
    EXPECT_EQ(model.SelectedDisplay(), "(val)+1");
    // A click at 3 is inside "(val)", so it goes to that item's end at 5 and drops the selection.
    model.Click(3);
    EXPECT_EQ(model.Caret(), 5u);
    EXPECT_FALSE(model.HasSelection());
    model.SelectAll();
    EXPECT_EQ(model.SelectionStart(), 0u);
    EXPECT_EQ(model.SelectionEnd(), 7u);

    // The caret keeps its place in the source when items are shown otherwise.
    model.SetCaret(5, Direction::Forward);
    model.SetCaret(6, Direction::Forward, true);
    // Positions are kept through the source. Display 5 and 6 are source 7 and 8, just after the
    // item and after "+", and in the new display "x+1" these become 1 and 2.
    model.SetRenderer(&renderer);
    EXPECT_EQ(model.Display(), "x+1");
    EXPECT_EQ(model.Anchor(), 1u);
    EXPECT_EQ(model.Caret(), 2u);

    // Setting a new source puts caret and anchor back at 0.
    model.SetSource(r);
    EXPECT_EQ(model.Display(), "r");
    EXPECT_EQ(model.Caret(), 0u);
    EXPECT_FALSE(model.HasSelection());
}

}  // namespace
