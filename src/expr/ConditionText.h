#pragma once
// A condition as the learner reads it. A condition node (a branch, a while or a
// repeat-until loop head) holds up to four relations joined all by AND or all by OR. The
// chart draws one relation per line: the first line of a branch starts with "もし、",
// each further line with "かつ " (AND) or "または " (OR), and the last line ends with "時"
// (Japanese conditions) or " の時" (symbols). Generators that copy a condition into a
// comment use the same pieces joined into one sentence. Texts are CP932.

#include <string>
#include <vector>

class COrderCondition;
class ExpressionRenderer;

namespace expr {

// The lines the chart draws for the node's relations, each rendered with the renderer's
// RenderRelation; none for a node without relations.
std::vector<std::string> ConditionLines(const ExpressionRenderer& renderer, const COrderCondition& node);

// The whole condition as one sentence: the lines joined without blanks, so two relations
// in AND mode with symbols read x＜10かつ y＞3 の時. Generators that copy a condition into a
// comment pass a renderer on the program's first routine.
std::string ConditionPhrase(const ExpressionRenderer& renderer, const COrderCondition& node);

}  // namespace expr
