#include "expr/ConditionText.h"

#include <algorithm>

#include "expr/ExpressionRenderer.h"
#include "model/COrderCondition.h"
#include "model/Cp932.h"

namespace expr {

std::vector<std::string> ConditionLines(const ExpressionRenderer& renderer, const COrderCondition& node) {
    // A damaged count never reaches past the four slots.
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    const std::string& ending = renderer.JapaneseConditions() ? cp932::Literal("時") : cp932::Literal(" の時");
    const std::string& joint = node.andMode != 0 ? cp932::Literal("かつ ") : cp932::Literal("または ");
    std::vector<std::string> lines;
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
        phrase += line;
    }
    return phrase;
}

}  // namespace expr
