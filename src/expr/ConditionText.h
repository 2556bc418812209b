#pragma once
// A condition as the learner reads it. A condition node (a branch, a while or a
// repeat-until loop head) holds up to four relations joined all by AND or all by OR. The
// chart draws one relation per line: the first line of a branch starts with "もし、",
// each further line with "かつ " (AND) or "または " (OR), and the last line ends with "時"
// (Japanese conditions) or " の時" (symbols). Generators that copy a condition into a
// comment use the same pieces joined into one sentence. Texts are CP932.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class COrderCondition;
class ExpressionRenderer;

namespace expr {

// Relation codes 0 to 5: equal, less, greater, less or equal, greater or equal, not equal.
inline constexpr int kRelationCodes = 6;

// A comparison as it is stored: the left operand's item with both markers, the relation
// code digit, and the right operand (literal text or expression text) up to the end. The
// views look into the text that was split.
struct RelationParts {
    std::string_view left;
    int code = 0;
    std::string_view right;
};

// Reads a stored comparison into its parts; nothing when the text does not start with an
// item closed by its marker, or no code digit 0 to 5 follows the item (a boolean relation,
// a damaged text). left + the code's digit + right gives the text back byte for byte.
std::optional<RelationParts> SplitRelation(std::string_view relation);

// The lines the chart draws for the node's relations, each rendered with the renderer's
// RenderRelation; none for a node without relations.
std::vector<std::string> ConditionLines(const ExpressionRenderer& renderer, const COrderCondition& node);

// The whole condition as one sentence: the lines joined without blanks, so two relations
// in AND mode with symbols read x＜10かつ y＞3 の時. Generators that copy a condition into a
// comment pass a renderer on the program's first routine.
std::string ConditionPhrase(const ExpressionRenderer& renderer, const COrderCondition& node);

}  // namespace expr
