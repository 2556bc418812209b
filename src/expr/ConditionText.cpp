/*
 * Turns the stored relations of a condition node into display lines or one phrase, and splits a
 * stored relation into its parts.
 */
#include "expr/ConditionText.h"

#include <algorithm>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/COrderCondition.h"
#include "model/Cp932.h"

namespace expr {

// A relation is the left item wrapped in kItemMarker on both sides, one code digit, then the right
// side; any other shape gives nullopt.
std::optional<RelationParts> SplitRelation(std::string_view relation) {
    if (!relation.starts_with(kItemMarker)) {
        return std::nullopt;
    }
    // The closing marker is searched only after the opening one, with the CP932-aware find.
    const std::size_t close = cp932::Find(relation.substr(kItemMarker.size()), kItemMarker);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t leftLength = kItemMarker.size() + close + kItemMarker.size();
    if (leftLength >= relation.size()) {
        return std::nullopt;
    }
    // A character that is not a digit turns into a value outside 0 to kRelationCodes-1 and is
    // refused.
    const int code = relation[leftLength] - '0';
    if (code < 0 || code >= kRelationCodes) {
        return std::nullopt;
    }
    return RelationParts{relation.substr(0, leftLength), code, relation.substr(leftLength + 1)};
}

std::vector<std::string> ConditionLines(const ExpressionRenderer& renderer, const COrderCondition& node) {
    // A damaged count never reaches past the four slots.
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    const std::string& ending = renderer.JapaneseConditions() ? cp932::Literal("時") : cp932::Literal(" の時");
    const std::string& joint = node.andMode != 0 ? cp932::Literal("かつ ") : cp932::Literal("または ");
    std::vector<std::string> lines;
    // Example: three AND relations in a branch give the leading phrase on line one, the AND joint
    // on lines two and three, and the ending on line three alone.
    std::string prefix = node.kind == ORDER_IF ? cp932::Literal("もし、") : std::string();
    for (int i = 0; i < count; ++i) {
        lines.push_back(prefix + renderer.RenderRelation(node.conditions[i]));
        prefix = joint;
    }
    if (!lines.empty()) {
        lines.back() += ending;
    }
    return lines;
}

std::string ConditionPhrase(const ExpressionRenderer& renderer, const COrderCondition& node) {
    std::string phrase;
    for (const std::string& line : ConditionLines(renderer, node)) {
        // Lines are joined with no separator.
        phrase += line;
    }
    return phrase;
}

}  // namespace expr
