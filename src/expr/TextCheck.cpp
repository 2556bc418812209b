/*
 * Each check runs its tests in a fixed order and returns at the first failure with Refuse and its
 * message; otherwise it returns Accept with the text to store. The assignment check tests the raw
 * typed text first. It then renders that text once and cuts the raw text before its first ";"
 * outside items. It tests the cut part again and finally searches the rendered form for refused
 * characters. The repeat-count and display checks share one helper that looks only at the rendered
 * form. The index check looks at the raw text outside items and stores it escaped.
 */
#include "expr/TextCheck.h"

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace expr {
namespace {

constexpr std::string_view kEmptyRightSide = "右辺に何か入れて下さい。";
constexpr std::string_view kUnbalanced = "括弧の数が合っていません。";
constexpr std::string_view kDoubleStar =
    "｢**｣はべき乗として使えません。関数の「pow」を使って下さい。\npow(A,B)・・・AのB乗";
constexpr std::string_view kCaret =
    "｢ ^ ｣はべき乗として使えません。関数の「pow」を使って下さい。\npow(A,B)・・・AのB乗";
constexpr std::string_view kPercent =
    "｢ % ｣は剰余として使えません。関数の「mod」を使って下さい。\nmod(A,B)・・・A割るBの余り";
constexpr std::string_view kArrayNotAllowed =
    "tamarisk内では「配列変数の添字」や「繰り返し」に配列変数を使うことは出来ません。";
constexpr std::string_view kIndexNotInteger = "配列変数の添字は整数変数でなくてはいけません。";

TextCheck Accept(std::string text) {
    return {true, std::move(text), {}};
}

TextCheck Refuse(std::string_view message) {
    return {false, {}, std::string(message)};
}

bool Contains(std::string_view text, std::string_view part) {
    return cp932::Find(text, part) != std::string_view::npos;
}

// Accepts the expression unless its shown form holds a character of set.
TextCheck CheckShownCharacters(const ExpressionRenderer& renderer, std::string_view expression, std::string_view set) {
    // Only the rendered form is searched, so the markers an item is built of never count as typed
    // characters.
    if (HasInvalidChar(renderer.Render(expression), set)) {
        return Refuse(InvalidCharMessage(set));
    }
    return Accept(std::string(expression));
}

}  // namespace

std::string InvalidCharMessage(std::string_view set) {
    return "使用不可能な記号が使われています\n「" + std::string(set) + "」";
}

TextCheck CheckAssignment(const ExpressionRenderer& renderer, std::string_view leftRef, std::string_view expression) {
    if (IsBlank(expression)) {
        return Refuse(kEmptyRightSide);
    }
    if (ParenBalance(expression) != 0) {
        return Refuse(kUnbalanced);
    }
    if (Contains(expression, "**")) {
        return Refuse(kDoubleStar);
    }
    if (Contains(expression, "^")) {
        return Refuse(kCaret);
    }
    // The characters are looked for in all the learner typed, also after the ";". The cut
    // never falls inside an item (an array index may hold a ";"), so no item is broken.
    const std::string shown = renderer.Render(expression);
    // Example: "a+1;b" keeps "a+1". With no ";" outside items, substr takes the whole text.
    expression = expression.substr(0, FindOutsideItems(expression, ';'));
    // What the cut leaves must still be an expression: ";1" or "(1;)" would be stored as
    // an assignment that no compiler takes.
    if (IsBlank(expression)) {
        return Refuse(kEmptyRightSide);
    }
    if (ParenBalance(expression) != 0) {
        return Refuse(kUnbalanced);
    }
    // The set leaves out ";" because shown still holds the text after the cut, and a refused ";"
    // would undo it. "%" is tested apart so that it gets the message that points to mod.
    if (HasInvalidChar(shown, kAssignmentRefused)) {
        return Refuse(InvalidCharMessage(kAssignmentRefused));
    }
    if (Contains(shown, "%")) {
        return Refuse(kPercent);
    }
    // Example: leftRef "x" and typed "a+1;b" store "x=a+1".
    return Accept(std::string(leftRef) + "=" + std::string(expression));
}

TextCheck CheckRepeatCount(const ExpressionRenderer& renderer, std::string_view expression) {
    return CheckShownCharacters(renderer, expression, kRepeatCountRefused);
}

TextCheck CheckDisplay(const ExpressionRenderer& renderer, std::string_view expression) {
    return CheckShownCharacters(renderer, expression, kDisplayRefused);
}

TextCheck CheckArrayIndex(std::string_view expression) {
    // Only an empty text is refused here. A text of blanks goes on to the character test.
    if (expression.empty()) {
        return Refuse(kMissingIndexMessage);
    }
    // Each refused character is looked for outside the items, so the markers of an item inside the
    // index are not refused.
    for (char c : kIndexRefused) {
        if (FindOutsideItems(expression, c) != std::string_view::npos) {
            return Refuse(InvalidCharMessage(kIndexRefused));
        }
    }
    return Accept(EscapeIndex(expression));
}

std::optional<std::string> CheckPickedVariable(int type, bool allowArray) {
    // With allowArray every type is accepted. Without it, an array is refused before the integer
    // test, so an int array gets the array message.
    if (allowArray) {
        return std::nullopt;
    }
    if (IsArrayType(type)) {
        return std::string(kArrayNotAllowed);
    }
    if (type != TYPE_INT && type != TYPE_LONG) {
        return std::string(kIndexNotInteger);
    }
    return std::nullopt;
}

}  // namespace expr
