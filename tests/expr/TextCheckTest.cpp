/*
 * Exercises the checks on text typed into the dialogs: assignment right sides, repeat counts,
 * display texts, array indexes and picked variables. Each check returns a TextCheck that is either
 * accepted, with the text to store, or refused, with a message. ExpectOutcome compares the one
 * that applies and requires the other to be empty. The checks that take the fixture's renderer see
 * items the way they render, so an unknown variable id is refused by the characters of its
 * rendering. Every message is compared byte for byte with these constants.
 */
#include "RoutineWithVariables.h"

#include "expr/TextCheck.h"

namespace {

using TextChecks = RoutineWithVariables;

// The refused characters appear between the brackets. That makes 19 for assignment; % and ; are
// left out because % has its own message and ; cuts the text.
const std::string kSetA = "使用不可能な記号が使われています\n「\"\\^'&$#!=~|{}`@:?<>」";
// This is set A plus % and ;, which gives the 21 characters counted below.
const std::string kSetB = "使用不可能な記号が使われています\n「\"\\^'&%$#!=~|{}`@:;?<>」";
// There are only five characters, so display text may hold |, ;, = and ! freely.
const std::string kSetC = "使用不可能な記号が使われています\n「\"'%`\\」";
const std::string kPow = "｢**｣はべき乗として使えません。関数の「pow」を使って下さい。\npow(A,B)・・・AのB乗";
const std::string kCaretPow = "｢ ^ ｣はべき乗として使えません。関数の「pow」を使って下さい。\npow(A,B)・・・AのB乗";
const std::string kMod = "｢ % ｣は剰余として使えません。関数の「mod」を使って下さい。\nmod(A,B)・・・A割るBの余り";
const std::string kParens = "括弧の数が合っていません。";

// An expected outcome: the stored text when accepted, else the message.
struct CheckCase {
    std::string typed;
    bool accepted;
    std::string result;
};

// An accepted case must leave the message empty, and a refused one must leave the text empty.
void ExpectOutcome(const TextCheck& check, const CheckCase& c) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(c.accepted ? check.text : check.message, c.result);
    EXPECT_EQ(c.accepted ? check.message : check.text, "");
}

TEST(RefusedSets, HoldTheirCharactersAndShowThemInTheMessage) {
    // Each count matches the characters listed in its message constant: 19, 21 and 5.
    EXPECT_EQ(expr::kAssignmentRefused.size(), 19u);
    EXPECT_EQ(expr::kRepeatCountRefused.size(), 21u);
    EXPECT_EQ(expr::kDisplayRefused.size(), 5u);
    EXPECT_EQ(expr::InvalidCharMessage(expr::kAssignmentRefused), kSetA);
    EXPECT_EQ(expr::InvalidCharMessage(expr::kRepeatCountRefused), kSetB);
    EXPECT_EQ(expr::InvalidCharMessage(expr::kDisplayRefused), kSetC);
}

// The cases fix the order of the checks. An empty text comes first, then the parenthesis balance,
// "**", "^", the refused set, and "%" last. The ";" cut comes before the emptiness and balance
// tests, and only the part before it is stored. The set is still checked on the whole typed text,
// so "1;\"" is refused.
TEST_F(TextChecks, AssignmentChecksInOrderAndStoresLeftEqualsRight) {
    const std::string left = V("3");
    // The stored text is always the left item, "=", and the kept right side.
    const std::string stored = left + "=";
    const CheckCase cases[] = {
        {V("1") + "*2+&%fsqrt&%(" + V("2") + ")", true, stored + V("1") + "*2+&%fsqrt&%(" + V("2") + ")"},
        {"(1+2)*3", true, stored + "(1+2)*3"},
        {")1(", true, stored + ")1("},  // only the counts of parentheses are compared
        {"", false, "右辺に何か入れて下さい。"},
        {"(x+1", false, kParens},
        {"(x**2", false, kParens},  // the balance is checked before the powers
        {"x**2%3", false, kPow},
        {"x^2", false, kCaretPow},
        {"1;2", true, stored + "1"},
        {" \t", false, "右辺に何か入れて下さい。"},
        {";1", false, "右辺に何か入れて下さい。"},  // nothing is left before the cut
        {"(1;)", false, kParens},                 // the cut leaves "(1"
        {"r**2^3", false, kPow},                  // "**" before "^"
        {"1?%2", false, kSetA},                   // the set before "%"
        {"1;\"", false, kSetA},  // what follows the ";" is still looked at
        {"x%2", false, kMod},     // "%" is not in the set: it has its own message
        {"a'b", false, kSetA},
        {"a|b", false, kSetA},
        {V("99") + "+1", false, kSetA},  // an item that cannot be found shows as !No such value!
        // Japanese whose second bytes are "\", "^", "|", "{", "}" and "`" is no refused character.
        {J("ソ+タ+ポ+ボ+マ+チ"), true, stored + J("ソ+タ+ポ+ボ+マ+チ")},
        // A ";" inside an array index does not cut the item in two.
        {V("8", "!&1;&!") + "+1;2", true, stored + V("8", "!&1;&!") + "+1"},
    };
    for (const CheckCase& c : cases) {
        ExpectOutcome(expr::CheckAssignment(renderer, left, c.typed), c);
    }
}

// Set B includes ";", "%" and "^", so a cut or a power is refused outright here. The items' own
// "&", "%", "!" and "|" markers pass, so the set applies only to text outside items.
TEST_F(TextChecks, RepeatCountRefusesItsSetAndKeepsItems) {
    const CheckCase cases[] = {
        {"10", true, "10"},
        {"0", true, "0"},
        {V("1") + "*2", true, V("1") + "*2"},
        {V("8", Index(V("1"))), true, V("8", Index(V("1")))},
        {"10%3", false, kSetB},
        {"1;2", false, kSetB},
        {"x^2", false, kSetB},
        {J("ソ十"), true, J("ソ十")},
    };
    for (const CheckCase& c : cases) {
        ExpectOutcome(expr::CheckRepeatCount(renderer, c.typed), c);
    }
}

// The full-width percent sign is a different character from "%", and a format such as "f;" inside
// an item is kept.
TEST_F(TextChecks, DisplayRefusesItsSetAndKeepsFormattedItems) {
    const CheckCase cases[] = {
        {J("答えは") + V("3", "f3") + J("です"), true, J("答えは") + V("3", "f3") + J("です")},
        {V("3", "f;"), true, V("3", "f;")},
        {J("５０％"), true, J("５０％")},  // the full-width percent sign is allowed
        {J("表示能力"), true, J("表示能力")},
        {"50%", false, kSetC},
        {"it's", false, kSetC},
        {"a\"b", false, kSetC},
        {"`", false, kSetC},
        {"C:\\", false, kSetC},
        {"a|b;c=d!", true, "a|b;c=d!"},
    };
    for (const CheckCase& c : cases) {
        ExpectOutcome(expr::CheckDisplay(renderer, c.typed), c);
    }
}

// This check runs without a renderer. An item typed in the index has its "&%" markers escaped to
// "$&", for example "&%v2|&%+1" becomes "$&v2|$&+1". Any &, %, $, ! or | left outside an item is
// refused, and so is text that is already escaped.
TEST(ArrayIndexChecks, EscapeTheIndexAndRefuseWhatWouldBreakTheItem) {
    const std::string set = "使用不可能な記号が使われています\n「&%$!|」";
    const CheckCase cases[] = {
        {"3", true, "3"},
        {"&%v2|&%+1", true, "$&v2|$&+1"},
        {"&%v2|&%%2", false, set},  // escaped, "$&%" would close the array's item
        {"i&!", false, set},
        {"$&v2|$&", false, set},
        {"a|b", false, set},
        {"", false, "添字が無ければ配列変数は使えません。"},
    };
    for (const CheckCase& c : cases) {
        ExpectOutcome(expr::CheckArrayIndex(c.typed), c);
    }
}

// A refusal comes back as a message, and acceptance as nullopt. An array is refused before the
// integer test applies, so a real array without allowArray gets the array message. With allowArray
// set, reals and real arrays are both accepted.
TEST(PickedVariables, IndexesAndCountersMustBeSingleIntegers) {
    const std::string arrays = "tamarisk内では「配列変数の添字」や「繰り返し」に配列変数を使うことは出来ません。";
    const std::string integers = "配列変数の添字は整数変数でなくてはいけません。";
    struct Case {
        int type;
        bool allowArray;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {TYPE_INT, false, std::nullopt},
        {TYPE_LONG, false, std::nullopt},
        {TYPE_REAL, false, integers},
        {TYPE_CHAR, false, integers},
        {TYPE_INT + TYPE_ARRAY_OFFSET, false, arrays},
        {TYPE_REAL + TYPE_ARRAY_OFFSET, false, arrays},
        {TYPE_REAL + TYPE_ARRAY_OFFSET, true, std::nullopt},
        {TYPE_REAL, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(expr::CheckPickedVariable(c.type, c.allowArray), c.refusal);
    }
}

}  // namespace
