/*
 * Checks how relation texts and whole condition nodes become readable lines. A relation is a left
 * item, one code digit and a right side. SplitRelation takes a relation apart. RenderRelation
 * shows it with comparison symbols, or as a Japanese phrase when the document's japaneseConditions
 * flag is 1. ConditionLines renders each used relation of a COrderCondition as one line, adding
 * opening, joining and closing words chosen by the node's kind and and-mode, and ConditionPhrase
 * joins those lines into one string.
 */
#include "RoutineWithVariables.h"

#include <optional>
#include <vector>

#include "expr/ConditionText.h"
#include "model/COrderCondition.h"

namespace {

using Conditions = RoutineWithVariables;

struct RelationCase {
    std::string relation;
    std::string symbols;
    std::string japanese;
};

TEST_F(Conditions, RelationsWithSymbolsAndJapanesePhrases) {
    const RelationCase cases[] = {
        {V("1") + "1" + "10", J("x＜10"), J("x が 10より小さい")},
        {V("1") + "0" + V("3"), J("x＝r"), J("x が rと等しい")},
        {V("2") + "2" + "-5", J("n＞-5"), J("n が -5より大きい")},
        {V("3") + "3" + "1.5", J("r≦1.5"), J("r が 1.5以下 ")},
        {V("1") + "4" + V("8", Index(V("1"))), J("x≧a[x]"), J("x が a[x]以上 ")},
        {V("11") + "5" + J("ソ"), J("ボ≠ソ"), J("ボ が ソと等しくない")},  // literal kept as typed
        {"&%bt&%", "(true)", "(true)"},
        {"&%bf&%", "(false)", "(false)"},
        {V("99") + "0" + "1", "!No such value!" + J("＝1"), "!No such value!" + J(" が 1と等しい")},
        // texts that cannot be read as a relation
        {"", "??", "??"},
        {"&%b", "??", "??"},
        {"x<10", "??", "??"},
        {V("1"), "??", "??"},
        {V("1") + "7" + "1", "??", "??"},
        {"&%v1|1", "??", "??"},
    };
    for (const RelationCase& c : cases) {
        SCOPED_TRACE(c.relation);
        // The flag is read on each call, so it is set right before each rendering. Boolean items
        // give "(true)" or "(false)" in both forms, and an unknown id shows "!No such value!"
        // while the rest of the relation is still rendered.
        document.japaneseConditions = 0;
        EXPECT_EQ(renderer.RenderRelation(c.relation), c.symbols);
        document.japaneseConditions = 1;
        EXPECT_EQ(renderer.RenderRelation(c.relation), c.japanese);
    }
}

// A relation and its expected parts. SplitRelation looks only at the shape: an item, a digit from
// 0 to 5, then anything up to the end. When left is empty the text must be refused, and code and
// right are not checked.
struct SplitCase {
    std::string relation;
    std::optional<std::string> left;  // nothing: not read as a comparison
    int code;
    std::string right;
};

TEST(SplitRelation, ReadsLeftItemCodeAndRightSideAndGivesTheTextBack) {
    const SplitCase cases[] = {
        {V("1") + "1" + "10", V("1"), 1, "10"},
        {V("1") + "0" + V("3"), V("1"), 0, V("3")},
        {V("12") + "5" + "", V("12"), 5, ""},
        {V("8", Index(V("1"))) + "4" + V("2"), V("8", Index(V("1"))), 4, V("2")},  // array element on the left
        {V("3", "f3") + "2" + "-1.5", V("3", "f3"), 2, "-1.5"},
        {V("1") + "3" + J("ソ") + "5", V("1"), 3, J("ソ") + "5"},  // the right side runs to the end
        {V("1") + "0" + "&%v2|", V("1"), 0, "&%v2|"},         // an open right item stays as it is
        {"&%bt&%", std::nullopt, 0, ""},
        {"&%bf&%0", "&%bf&%", 0, ""},  // the kind of the left item is not looked at
        {V("1"), std::nullopt, 0, ""},
        {V("1") + "6" + "1", std::nullopt, 0, ""},
        {V("1") + "x", std::nullopt, 0, ""},
        {"x" + V("1") + "0" + "1", std::nullopt, 0, ""},
        {"&%v1|1", std::nullopt, 0, ""},
        {"", std::nullopt, 0, ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.relation);
        const std::optional<expr::RelationParts> parts = expr::SplitRelation(c.relation);
        // ASSERT ends the test on a mismatch, so *c.left below is never read when the case expects
        // no parts.
        ASSERT_EQ(parts.has_value(), c.left.has_value());
        if (!parts) {
            continue;
        }
        EXPECT_EQ(parts->left, *c.left);
        EXPECT_EQ(parts->code, c.code);
        EXPECT_EQ(parts->right, c.right);
        // The parts must give back the exact input: left, then the code as one digit, then the
        // right side. For example, left "&%bf&%", code 0 and an empty right rebuild "&%bf&%0".
        EXPECT_EQ(std::string(parts->left) + char('0' + parts->code) + std::string(parts->right), c.relation);
    }
}

TEST_F(Conditions, RoutineOutsideADocumentShowsSymbols) {
    // With no document there is no japaneseConditions flag to read, and the relation falls back to
    // the symbol form.
    routine.document = nullptr;
    EXPECT_EQ(renderer.RenderRelation(V("1") + "1" + "10"), J("x＜10"));
}

// Builds a node of the given kind and and-mode holding the relations in the order given. The
// caller keeps the returned owner alive while it uses references to the node.
std::unique_ptr<COrderCondition> Node(int kind, int andMode, const std::vector<std::string>& relations) {
    auto node = std::make_unique<COrderCondition>();
    node->SetKind(kind);
    node->SetAndMode(andMode);
    for (const std::string& relation : relations) {
        node->AddCondition(relation);
    }
    return node;
}

// Passes each expected line through J, so it compares in the same form as the rendered lines.
std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> lines;
    for (const char* line : utf8) {
        lines.push_back(J(line));
    }
    return lines;
}

TEST_F(Conditions, BranchLinesStartWithMoshiAndJoinWithTheAndWord) {
    const auto owner = Node(ORDER_IF, 1, {V("1") + "1" + "10", V("2") + "2" + "3"});
    const COrderCondition& branch = *owner;
    // For an if node with and-mode 1, the first line starts with もし、, each later line starts with
    // かつ, and the last line ends with " の時". ConditionPhrase joins the lines with nothing between
    // them.
    EXPECT_EQ(expr::ConditionLines(renderer, branch), Lines({"もし、x＜10", "かつ n＞3 の時"}));
    EXPECT_EQ(expr::ConditionPhrase(renderer, branch), J("もし、x＜10かつ n＞3 の時"));
    document.japaneseConditions = 1;
    // In Japanese mode the ending is "時" without " の", so the phrase differs from the symbol form
    // in more than the relations.
    EXPECT_EQ(expr::ConditionPhrase(renderer, branch), J("もし、x が 10より小さいかつ n が 3より大きい時"));
}

TEST_F(Conditions, LoopLinesHaveNoMoshiAndJoinWithTheOrWord) {
    const auto loop = Node(ORDER_WHILE, 0, {V("1") + "0" + "1", V("1") + "0" + "2", "&%bt&%", V("3") + "5" + V("2")});
    // A while node with and-mode 0 gets no もし、 and joins with または. A repeat node with one relation
    // in Japanese mode gives a single line ending in 時.
    EXPECT_EQ(expr::ConditionLines(renderer, *loop), Lines({"x＝1", "または x＝2", "または (true)", "または r≠n の時"}));
    document.japaneseConditions = 1;
    const auto repeat = Node(ORDER_REPEAT, 1, {V("1") + "4" + "10"});
    EXPECT_EQ(expr::ConditionLines(renderer, *repeat), Lines({"x が 10以上 時"}));
}

TEST_F(Conditions, OnlyTheUsedSlotsAreShownAndADamagedCountStaysInside) {
    const auto owner = Node(ORDER_IF, 1, {V("1") + "1" + "1", V("1") + "1" + "2", V("1") + "1" + "3"});
    COrderCondition& node = *owner;
    // The count is written directly, to act as a damaged value: the lines follow this count, not
    // the number of relations added.
    node.conditionCount = 2;
    EXPECT_EQ(expr::ConditionLines(renderer, node).size(), 2u);
    node.conditionCount = 0;
    EXPECT_TRUE(expr::ConditionLines(renderer, node).empty());
    EXPECT_EQ(expr::ConditionPhrase(renderer, node), "");
    node.conditionCount = 9;
    const std::vector<std::string> lines = expr::ConditionLines(renderer, node);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], J("かつ ?? の時"));  // the fourth slot was never filled
    node.conditionCount = -3;
    EXPECT_TRUE(expr::ConditionLines(renderer, node).empty());
}

}  // namespace
