// The typed view's structure: statements nested as the chart nests them, with each
// statement's instruction holding its expressions, and goto targets numbered as labels.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "flow/FlowProgram.h"
#include "model/COrderLoopEnd.h"
#include "model/ChainWalk.h"

namespace {

using namespace chain;
using flow::StatementKind;

// The statements as letters: = assignment, D display, I input, ? branch [yes|no],
// F counted, W while and R repeat loop [body], G goto, B break, C continue, E end, # comment,
// and for generation: d direct code, L a loop end without its head, o any other node.
std::string Shape(flow::StatementBlock block) {
    static const std::map<StatementKind, char> letters = {
        {StatementKind::Comment, '#'},    {StatementKind::Assign, '='},    {StatementKind::Call, 'c'},
        {StatementKind::Display, 'D'},    {StatementKind::Input, 'I'},     {StatementKind::Branch, '?'},
        {StatementKind::CountedLoop, 'F'}, {StatementKind::WhileLoop, 'W'}, {StatementKind::RepeatLoop, 'R'},
        {StatementKind::Goto, 'G'},       {StatementKind::Break, 'B'},     {StatementKind::Continue, 'C'},
        {StatementKind::End, 'E'},        {StatementKind::Direct, 'd'},    {StatementKind::LoopEnd, 'L'},
        {StatementKind::Other, 'o'}};
    std::string shape;
    for (const flow::FlowStatement& statement : block) {
        shape += letters.at(statement.kind);
        if (statement.kind == StatementKind::Branch) {
            shape += "[" + Shape(statement.Body()) + "|" + Shape(statement.Otherwise()) + "]";
        } else if (!statement.Body().empty()) {
            shape += "[" + Shape(statement.Body()) + "]";
        }
    }
    return shape;
}

// The block's statement at index.
const flow::FlowStatement& At(flow::StatementBlock block, int index) {
    auto statement = block.begin();
    std::advance(statement, index);
    return *statement;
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
    const flow::FlowStatement& counted = At(routine.body, 2);
    const flow::Instruction& test = routine.code[static_cast<std::size_t>(counted.instruction)];
    EXPECT_EQ(test.op, flow::Op::JumpUnless);
    EXPECT_TRUE(test.counter.Readable());
    const flow::FlowStatement& repeat = At(routine.body, 3);
    EXPECT_EQ(routine.code[static_cast<std::size_t>(repeat.instruction)].node->kind, ORDER_LOOP_END);
    EXPECT_EQ(routine.code[static_cast<std::size_t>(repeat.instruction)].expression.Print(), "(x:int>5:int):int");
}

// What a run refuses stays in a view built for generation, as the statement it stands for.
TEST(FlowProgram, ForGenerationNothingIsRefused) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "odd");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer w(main);
    w.Plain(ORDER_DIRECT, "x = 1;").Assign("&%vnone|&%=1");
    auto* strayBreak = new COrderJump();
    strayBreak->jumpType = JUMP_BREAK;
    ASSERT_TRUE(InsertAfter(w.Last(), strayBreak));
    auto* strayEnd = new COrderLoopEnd();
    ASSERT_TRUE(InsertAfter(strayBreak, strayEnd));
    Writer(main, strayEnd).Display("x=&%v" + x + "|&%");

    const flow::FlowProgram run(document);
    ASSERT_TRUE(run.Problem().has_value());
    EXPECT_EQ(run.Problem()->kind, flow::FlowProblem::DirectCode);

    const flow::FlowProgram view(document, flow::FlowProgram::Purpose::Generation);
    EXPECT_FALSE(view.Problem().has_value());
    const flow::FlowRoutine& routine = *view.Main();
    EXPECT_EQ(Shape(routine.body), "od=BLDE");
    EXPECT_EQ(At(routine.body, 3).target, nullptr);  // a break out of no loop
    // Only statements: nothing of what a run executes.
    EXPECT_TRUE(routine.code.empty());
    EXPECT_EQ(At(routine.body, 2).instruction, -1);
}

// The statements hold the nodes a printer needs: a branch's joins, a loop's end, a jump's
// target (a break's is its loop's end).
TEST(FlowProgram, StatementsHoldTheirJoinsEndsAndTargets) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "links");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer w(main);
    w.Assign(V(x) + "=0");
    COrder* target = w.Last();
    COrderIf* branch = nullptr;
    w.If({R(V(x), EQ, "1")}, 1, [&](Writer& yes, Writer&) {
        branch = static_cast<COrderIf*>(yes.Last()->prev);
        yes.Jump(JUMP_GOTO, target);
    });
    COrder* breakJump = nullptr;
    w.Loop(ORDER_WHILE, {R(V(x), LT, "3")}, 1, [&](Writer& body) {
        body.Jump(JUMP_BREAK);
        breakJump = body.Last();
    });
    COrder* loopEnd = w.Last();

    const flow::FlowProgram view(document, flow::FlowProgram::Purpose::Generation);
    const flow::FlowRoutine& routine = *view.Main();
    ASSERT_EQ(Shape(routine.body), "o=?[#G|#]W[B]E");
    const flow::FlowStatement& branchStatement = At(routine.body, 2);
    ASSERT_EQ(branchStatement.node, branch);
    EXPECT_EQ(branchStatement.end, ChainEditor::YesJoin(*branch));
    EXPECT_EQ(branchStatement.otherEnd, ChainEditor::NoJoin(*branch));
    EXPECT_EQ(At(branchStatement.Body(), 1).target, target);
    EXPECT_EQ(At(routine.body, 3).end, loopEnd);
    EXPECT_EQ(At(At(routine.body, 3).Body(), 0).node, breakJump);
    EXPECT_EQ(At(At(routine.body, 3).Body(), 0).target, loopEnd);
    EXPECT_EQ(routine.FirstJumpTo(*target), At(branchStatement.Body(), 1).node);
}

}  // namespace

// Generators number nodes in file order, where a branch's NO chain comes before its YES
// chain, though the view holds the YES chain first; each statement carries the numbers of
// its node and its ends as the routine gives them.
TEST(FlowProgram, StatementsCarryTheNumbersOfFileOrder) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "numbers");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer w(main);
    COrderIf* branch = nullptr;
    COrder* yesTarget = nullptr;
    COrder* noTarget = nullptr;
    w.If({R(V(x), EQ, "1")}, 1, [&](Writer& yes, Writer& no) {
        yes.Assign(V(x) + "=1");
        yesTarget = yes.Last();
        no.Assign(V(x) + "=2");
        noTarget = no.Last();
    });
    branch = static_cast<COrderIf*>(main.head->next);
    w.Loop(ORDER_WHILE, {R(V(x), LT, "3")}, 1, [&](Writer& body) { body.Jump(JUMP_BREAK); });
    COrder* loopEnd = w.Last();
    w.Jump(JUMP_GOTO, yesTarget).Jump(JUMP_GOTO, noTarget).Jump(JUMP_GOTO, ChainEditor::YesJoin(*branch));

    const flow::FlowProgram view(document, flow::FlowProgram::Purpose::Generation);
    const flow::FlowRoutine& routine = *view.Main();
    // file order: start, IF (uses up 1), x=2 (2), NO join, x=1 (3), YES join (4), while (5),
    // break, loop end (6)
    EXPECT_EQ(routine.NumberOf(*noTarget), 2);
    EXPECT_EQ(routine.NumberOf(*yesTarget), 3);
    EXPECT_EQ(routine.NumberOf(*ChainEditor::YesJoin(*branch)), 4);
    EXPECT_EQ(routine.NumberOf(*loopEnd), 6);

    for (const flow::FlowStatement& statement : routine.statements) {
        EXPECT_EQ(statement.number, routine.NumberOf(*statement.node));
        EXPECT_EQ(statement.jumpedTo, routine.FirstJumpTo(*statement.node) != nullptr);
        EXPECT_EQ(statement.IsLabelled(), routine.IsLabelled(*statement.node));
    }
    const flow::FlowStatement& branchStatement = At(routine.body, 1);
    EXPECT_EQ(branchStatement.endNumber, 4);
    EXPECT_TRUE(branchStatement.IsEndLabelled());
    EXPECT_FALSE(branchStatement.IsOtherEndLabelled());
    const flow::FlowStatement& loop = At(routine.body, 2);
    EXPECT_EQ(loop.number, 5);
    EXPECT_EQ(loop.endNumber, 6);
    EXPECT_TRUE(loop.endJumpedTo);  // the break's
    EXPECT_FALSE(loop.IsEndLabelled());
}

// A join in the routine's own chain ends its statements; the nodes after it are still
// numbered as the file orders them.
TEST(FlowProgram, NodesPastAStrayJoinAreNumbered) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "stray");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer w(main);
    w.Assign(V(x) + "=1").Jump(JUMP_GOTO);
    auto* jump = static_cast<COrderJump*>(w.Last());
    auto* join = new COrderJoin();
    ASSERT_TRUE(InsertAfter(jump, join));
    Writer(main, join).Assign(V(x) + "=2").Jump(JUMP_GOTO, main.head->next);
    jump->target = join->next;

    const flow::FlowProgram view(document, flow::FlowProgram::Purpose::Generation);
    const flow::FlowRoutine& routine = *view.Main();
    EXPECT_EQ(Shape(routine.body), "o=G");
    EXPECT_EQ(routine.NumberOf(*jump->target), 2);
    EXPECT_EQ(routine.FirstJumpTo(*jump->target), jump);
    // The jump past the join labels a statement before it.
    const flow::FlowStatement& assign = At(routine.body, 1);
    EXPECT_TRUE(assign.IsLabelled());
    EXPECT_EQ(assign.number, 1);
}
