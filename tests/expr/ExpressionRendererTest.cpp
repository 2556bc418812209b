/*
 * Checks ExpressionRenderer, which walks a text of literal characters and marker-delimited items
 * and renders variables, functions and booleans from the fixture routine's variables. Render gives
 * the plain form, and RenderText applies a mode to each top-level variable. RenderVariable,
 * RenderFunction and RenderBoolean each render a single item, with their own error texts for items
 * they cannot read. Variable lookups go through the routine at each call, and a derived renderer's
 * RenderVariable override is used by the text walk. The free helpers for index escaping,
 * double-byte-aware character search, parenthesis counting and searching outside items are checked
 * at the end.
 */
#include "RoutineWithVariables.h"

namespace {

using ExpressionRendering = RoutineWithVariables;

struct TextCase {
    std::string text;
    std::string expected;
};

TEST_F(ExpressionRendering, PlainTextCopiesLiteralsAndRendersEveryItem) {
    // An unknown boolean letter renders as nothing and an unknown item kind as "(?]". Each
    // unreadable item renders its error text and the walk goes on. A missing closing marker or an
    // empty item instead stops it after "!error!", so the x after "a&%&%" is never shown.
    const TextCase cases[] = {
        {"", ""},
        {"x*(2+1)", "x*(2+1)"},
        {V("1") + "+1", "x+1"},
        {V("1") + "*" + V("3") + "-&%fsqrt&%(" + V("2") + ")", "x*r-sqrt(n)"},
        {"&%bt&%", "true"},
        {"&%bf&%", "false"},
        {"&%bx&%", ""},
        {"&%frandom&%", "random"},
        {V("20") + "+" + V("1"), "arg+x"},  // arguments are found; own variables come first
        {V("8", Index(V("1"))), "a[x]"},
        {V("8", Index("3")), "a[3]"},
        {V("9", Index(V("11"))) + "/2", J("ポソー[ボ]/2")},
        // Literal Japanese whose second bytes are "\", "|", "[" and "^" stays as it is.
        {J("表示ソポー") + V("11") + J("タ"), J("表示ソポー") + J("ボ") + J("タ")},
        // Items that cannot be read render their error text; rendering goes on.
        {V("99") + "+1", "!No such value!+1"},
        {"&%q1&%+1", "(?]+1"},
        {"&%v1&%;", "!Field error!;"},
        {"&%v|&%;", "!Field error!;"},
        {V("8") + "+1", "!array error!+1"},
        {"&%v8|!&3&%+1", "!array error!+1"},
        // A missing closing marker or an empty item ends the rendering.
        {"a+" + std::string("&%v1|+1"), "a+!error!"},
        {"a&%&%" + V("1"), "a!error!"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(renderer.Render(c.text), c.expected);
    }
}

TEST_F(ExpressionRendering, DescribedAndTypedModesApplyToEveryVariableOfTheText) {
    const std::string text = V("1") + "+" + V("9", Index(V("1")) + "f3") + "&%fabs&%";
    // Only the top-level variables take the mode: the index x inside the array element stays
    // plain, and the function stays "abs".
    EXPECT_EQ(renderer.RenderText(text, RENDER_DESCRIBED), J("(x)+(ポソー[x]/有効数字3桁)abs"));
    EXPECT_EQ(renderer.RenderText(text, RENDER_TYPED), J("(整数:x)+(実数配列:ポソー[x]/有効数字3桁)abs"));
}

struct VariableCase {
    std::string item;
    int mode;
    std::string expected;
};

TEST_F(ExpressionRendering, VariableFormatsByTypeAndMode) {
    // RENDER_CONVERSION gives a printf-style conversion, and RENDER_FORMAT gives the stored format
    // letters followed by "&%", or just "&%" when there are none. An f with a count becomes
    // "%+8.<count>f", so f3 gives "%+8.3f". An unreadable format is "(r/error!" when described and
    // falls back to the name for conversion. An item that is not a variable, lacks its bar, names
    // an unknown id, or has an unreadable array index gets the matching error text.
    const VariableCase cases[] = {
        // real r
        {V("3"), RENDER_PLAIN, "r"},
        {V("3"), RENDER_DESCRIBED, "(r)"},
        {V("3"), RENDER_TYPED, J("(実数:r)")},
        {V("3"), RENDER_CONVERSION, "%f"},
        {V("3"), RENDER_FORMAT, "&%"},
        {V("3", "d"), RENDER_PLAIN, "r"},
        {V("3", "d"), RENDER_DESCRIBED, J("(r/整数)")},
        {V("3", "d"), RENDER_CONVERSION, "%d"},
        {V("3", "x"), RENDER_TYPED, J("(実数:r/16進)")},
        {V("3", "x"), RENDER_CONVERSION, "%X"},
        {V("3", "e"), RENDER_DESCRIBED, J("(r/指数表示)")},
        {V("3", "e"), RENDER_CONVERSION, "%+e"},
        {V("3", "f3"), RENDER_DESCRIBED, J("(r/有効数字3桁)")},
        {V("3", "f3"), RENDER_CONVERSION, "%+8.3f"},
        {V("3", "f3"), RENDER_FORMAT, "f3&%"},
        {V("3", "f"), RENDER_DESCRIBED, J("(r/有効数字)")},
        {V("3", "f"), RENDER_CONVERSION, "%+f"},
        // counts 10 and 11 are stored as ":" and ";" and read as numbers
        {V("3", "f:"), RENDER_DESCRIBED, J("(r/有効数字10桁)")},
        {V("3", "f;"), RENDER_CONVERSION, "%+8.11f"},
        {V("3", "f;"), RENDER_FORMAT, "f;&%"},
        {V("3", "q"), RENDER_DESCRIBED, "(r/error!"},
        {V("3", "q"), RENDER_CONVERSION, "r"},
        {V("3", "fz"), RENDER_DESCRIBED, "(r/error!"},
        {"v3|", RENDER_CONVERSION, "%f"},  // no character after the bar
        {"&%v3|&%", RENDER_PLAIN, "r"},     // the opening marker may be given
        // integers describe their format like reals but always convert with %d
        {V("1", "d"), RENDER_DESCRIBED, J("(x/整数)")},
        {V("1", "d"), RENDER_CONVERSION, "%d"},
        {V("2", "e"), RENDER_CONVERSION, "%d"},
        {V("2"), RENDER_TYPED, J("(整数:n)")},
        // character c: its formats show also in the plain rendering, with a full-width ")"
        {V("4"), RENDER_PLAIN, "c"},
        {V("4"), RENDER_DESCRIBED, "(c)"},
        {V("4"), RENDER_CONVERSION, "%c"},
        {V("4", "d"), RENDER_PLAIN, J("c/整数）")},
        {V("4", "d"), RENDER_CONVERSION, "%d"},
        {V("4", "x"), RENDER_TYPED, J("(文字:c/16進）")},
        {V("4", "x"), RENDER_CONVERSION, "%X"},
        {V("4", "e"), RENDER_PLAIN, "c/error!) "},
        {V("4", "e"), RENDER_CONVERSION, "c/error!) "},
        // text, boolean, void
        {V("5"), RENDER_DESCRIBED, "(s)"},
        {V("5"), RENDER_TYPED, J("(文字列:s/文章)")},
        {V("5"), RENDER_CONVERSION, "%s"},
        {V("6"), RENDER_DESCRIBED, "(flag)"},
        {V("6"), RENDER_TYPED, J("(真偽:flag/真偽)")},
        {V("6"), RENDER_CONVERSION, "%d"},
        {V("7"), RENDER_PLAIN, "v/error!) "},
        {V("7"), RENDER_CONVERSION, "v/error!) "},
        {V("10"), RENDER_TYPED, J("(void配列:va/error!) ")},
        // array elements
        {V("8", Index(V("1"))), RENDER_TYPED, J("(整数配列:a[x])")},
        {V("8", Index(V("1"))), RENDER_CONVERSION, "%d"},
        {V("8", Index(V("1"))), RENDER_FORMAT, "&%"},
        {V("9", Index("2") + "e"), RENDER_CONVERSION, "%+e"},
        {V("9", Index(V("11")) + "x"), RENDER_DESCRIBED, J("(ポソー[ボ]/16進)")},
        // another mode number is the plain rendering
        {V("3", "d"), 7, "r"},
        // malformed items
        {"q3|&%", RENDER_PLAIN, "(not value)"},
        {"", RENDER_PLAIN, "(not value)"},
        {"&", RENDER_PLAIN, "(not value)"},
        {"v3", RENDER_TYPED, "!Field error!"},
        {"v99|&%", RENDER_DESCRIBED, "!No such value!"},
        {"v8|3&%", RENDER_PLAIN, "!array error!"},
        {"v8|!&3", RENDER_CONVERSION, "!array error!"},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(c.item + " mode " + std::to_string(c.mode));
        EXPECT_EQ(renderer.RenderVariable(c.item, c.mode), c.expected);
    }
}

TEST_F(ExpressionRendering, RenamingOrDeletingAVariableChangesEveryRendering) {
    const std::string text = V("1") + "+1";
    // The name is read from the routine at each rendering, so renaming through the returned
    // pointer changes the very next Render.
    routine.FindVariableById("1")->name = "count";
    EXPECT_EQ(renderer.Render(text), "count+1");
    routine.locals.Remove("1");
    EXPECT_EQ(renderer.Render(text), "shadow+1");  // the argument of that id is found next
    routine.arguments.Remove("1");
    EXPECT_EQ(renderer.Render(text), "!No such value!+1");
    // With no variable of that id, VariableType gives -1 and FindVariable gives nullptr. An
    // array's type is its element type plus TYPE_ARRAY_OFFSET.
    EXPECT_EQ(renderer.VariableType("1"), -1);
    EXPECT_EQ(renderer.FindVariable("1"), nullptr);
    EXPECT_EQ(renderer.VariableType("9"), TYPE_REAL + TYPE_ARRAY_OFFSET);
}

TEST_F(ExpressionRendering, FunctionAndBooleanItemsAlone) {
    // The second argument wraps the result in parentheses, and the opening marker may be left off.
    // An item of another kind or without its closing marker gives its own error text, and an
    // unknown boolean letter in parentheses gives "()".
    EXPECT_EQ(renderer.RenderFunction("&%fpow&%", false), "pow");
    EXPECT_EQ(renderer.RenderFunction("fpow&%", true), "(pow)");
    EXPECT_EQ(renderer.RenderFunction("&%bt&%", false), "(not func)");
    EXPECT_EQ(renderer.RenderFunction("&%fpow", false), "(f.e. func)");
    EXPECT_EQ(renderer.RenderBoolean("&%bt&%", true), "(true)");
    EXPECT_EQ(renderer.RenderBoolean("bf&%", false), "false");
    EXPECT_EQ(renderer.RenderBoolean("&%bq&%", true), "()");
    EXPECT_EQ(renderer.RenderBoolean("&%fpow&%", false), "(not bool)");
    EXPECT_EQ(renderer.RenderBoolean("&%bt", false), "(f.e. bool)");
}

// A generator derives from the renderer to write items its own way; the text walk and the
// array index go through its overrides.
class MarkingRenderer : public ExpressionRenderer {
public:
    using ExpressionRenderer::ExpressionRenderer;
    // Wraps each variable in angle brackets so the test can see which renderings went through the
    // override.
    std::string RenderVariable(std::string_view item, int mode) const override {
        return "<" + ExpressionRenderer::RenderVariable(item, mode) + ">";
    }
};

TEST_F(ExpressionRendering, DerivedRendererIsUsedForItemsAndIndexes) {
    const MarkingRenderer marking(routine);
    // Both the element and its index variable are marked, so the index is rendered through the
    // same override. The n after "+" is marked by the text walk.
    EXPECT_EQ(marking.Render(V("8", Index(V("1"))) + "+" + V("2")), "<a[<x>]>+<n>");
}

TEST(IndexEscaping, EscapesEveryMarkerAndUnescapesBack) {
    const std::string index = V("1") + "+" + V("2") + J("ソ");
    // Each "&%" of the index becomes "$&", and UnescapeIndex turns each one back.
    const std::string escaped = expr::EscapeIndex(index);
    EXPECT_EQ(escaped, "$&v1|$&+$&v2|$&" + J("ソ"));
    EXPECT_EQ(expr::UnescapeIndex(escaped), index);
    EXPECT_EQ(expr::EscapeIndex("$&%"), "$$&");  // a "$" before a marker stays
    EXPECT_EQ(expr::UnescapeIndex("$$&"), "$&%");
}

TEST(CharacterRules, DoubleByteCharactersAreNeverTakenForTheirSecondByte) {
    // ソ, ポ, タ, ボ, マ end in "\", "|", "^", "{", "}".
    const std::string japanese = J("ソポタボマ表");
    // A character from the set counts only as a single byte. As the second byte of a double-byte
    // character it is skipped, so "|" is found only when it stands alone.
    EXPECT_FALSE(expr::HasInvalidChar(japanese, "\\|^{}"));
    EXPECT_TRUE(expr::HasInvalidChar(japanese + "|", "\\|^{}"));
    EXPECT_TRUE(expr::HasInvalidChar("a\"b", "\""));
    EXPECT_FALSE(expr::HasInvalidChar("", "\""));
    // ParenBalance counts "(" minus ")" among single-byte characters only; the full-width pair
    // around ソ is not counted.
    EXPECT_EQ(expr::ParenBalance("((a)"), 1);
    EXPECT_EQ(expr::ParenBalance(")("), 0);  // counts only, not nesting
    EXPECT_EQ(expr::ParenBalance(J("（ソ）") + ")"), -1);
    // The ";" inside the item is passed over, and the one after it is found at 1 plus the item's
    // length. After an item with no closing marker nothing lies outside items, so the result is
    // npos.
    EXPECT_EQ(expr::FindOutsideItems("1" + V("8", "!&2;&!") + ";3", ';'), 1 + V("8", "!&2;&!").size());
    EXPECT_EQ(expr::FindOutsideItems("1&%v8|;", ';'), std::string::npos);
}

}  // namespace
