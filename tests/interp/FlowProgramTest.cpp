// The typed view's structure: statements nested as the chart nests them, with each
// statement's instruction holding its expressions, and goto targets numbered as labels.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "flow/FlowProgram.h"

namespace {

using namespace chain;
using flow::StatementKind;

// The statements as letters: = assignment, D display, I input, ? branch [yes|no],
// F counted, W while and R repeat loop [body], G goto, B break, C continue, E end, # comment.
std::string Shape(const std::vector<flow::FlowStatement>& block) {
    static const std::map<StatementKind, char> letters = {
        {StatementKind::Comment, '#'},    {StatementKind::Assign, '='},    {StatementKind::Call, 'c'},
        {StatementKind::Display, 'D'},    {StatementKind::Input, 'I'},     {StatementKind::Branch, '?'},
        {StatementKind::CountedLoop, 'F'}, {StatementKind::WhileLoop, 'W'}, {StatementKind::RepeatLoop, 'R'},
        {StatementKind::Goto, 'G'},       {StatementKind::Break, 'B'},     {StatementKind::Continue, 'C'},
        {StatementKind::End, 'E'}};
    std::string shape;
    for (const flow::FlowStatement& statement : block) {
        shape += letters.at(statement.kind);
        if (statement.kind == StatementKind::Branch) {
            shape += "[" + Shape(statement.body) + "|" + Shape(statement.otherwise) + "]";
        } else if (!statement.body.empty()) {
            shape += "[" + Shape(statement.body) + "]";
        }
    }
    return shape;
}

TEST(FlowProgram, StatementsNestAsTheChartDoes) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "shape");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer w(main);
    w.Assign(V(x) + "=0").Jump(JUMP_GOTO);
    auto* jump = static_cast<COrderJump*>(w.Last());
    w.For("3", x, [&](Writer& body) {
        body.If({R(V(x), EQ, "1")}, 1, [](Writer& yes, Writer& no) {
            yes.Jump(JUMP_CONTINUE);
            no.Display("x");
        });
    });
    w.Loop(ORDER_REPEAT, {R(V(x), GT, "5")}, 1, [&](Writer& body) { body.Assign(V(x) + "=" + V(x) + "+1").Jump(JUMP_BREAK); });
    w.Input(V(x), "x?");
    jump->target = w.Last();

    const flow::FlowProgram program(document);
    ASSERT_FALSE(program.Problem().has_value());
    const flow::FlowRoutine& routine = *program.Main();
    EXPECT_EQ(Shape(routine.body), "=GF[?[#C|#D]]R[=B]IE");
    EXPECT_EQ(routine.labels.at(w.Last()), 1);
    EXPECT_EQ(routine.labels.size(), 1u);

    // The counted loop's instruction is its test, which gives the counter the index; the
    // repeat loop's is the test at its end.
    const flow::FlowStatement& counted = routine.body[2];
    const flow::Instruction& test = routine.code[static_cast<std::size_t>(counted.instruction)];
    EXPECT_EQ(test.op, flow::Op::JumpUnless);
    EXPECT_TRUE(test.counter.Readable());
    const flow::FlowStatement& repeat = routine.body[3];
    EXPECT_EQ(routine.code[static_cast<std::size_t>(repeat.instruction)].node->kind, ORDER_LOOP_END);
    EXPECT_EQ(routine.code[static_cast<std::size_t>(repeat.instruction)].expression.Print(), "(x:int>5:int):int");
}

}  // namespace
