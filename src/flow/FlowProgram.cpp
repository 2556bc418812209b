#include "flow/FlowProgram.h"

#include <algorithm>

#include "expr/ConditionText.h"
#include "expr/DisplayFormat.h"
#include "expr/ExpressionReader.h"
#include "expr/ExpressionRenderer.h"
#include "flow/NodeAs.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/OrderKind.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"

namespace flow {

namespace {

using expr::ExprOp;
using expr::ValueType;

// Room for the statements of a routine of common size, before the first growth.
constexpr std::size_t kFirstStatements = 1024;

struct Refusal {
    FlowProblem problem;
};

// True for a conversion the display's printf takes with one value of the type: "%" and an
// optional "+", width, precision and "l", then d, X, f or e.
bool TakesValue(std::string_view conversion, ValueType type, bool realAsInt) {
    std::size_t pos = 1;
    if (!conversion.starts_with('%')) {
        return false;
    }
    pos += conversion.substr(pos).starts_with('+') ? 1 : 0;
    while (pos < conversion.size() && (std::isdigit(static_cast<unsigned char>(conversion[pos])) != 0 || conversion[pos] == '.')) {
        ++pos;
    }
    const std::string_view letters = conversion.substr(pos);
    if (realAsInt) {
        return type == ValueType::Real && (letters == "d" || letters == "X");
    }
    switch (type) {
    case ValueType::Int:
        return letters == "d" || letters == "X";
    case ValueType::Long:
        return letters == "ld";
    case ValueType::Real:
        return letters == "f" || letters == "e";
    default:
        return false;
    }
}

bool CallsRandom(const expr::ExpressionTree& tree) {
    return std::any_of(tree.nodes.begin(), tree.nodes.end(), [](const expr::ExprNode& node) {
        return node.op == ExprOp::Function && node.function == expr::LibraryFunction::Random;
    });
}

// Writes one routine's statements and instructions, walking its chain once.
class RoutineBuilder {
public:
    RoutineBuilder(const CRoutine& routine, FlowRoutine& flow, bool& usesRandom, bool generating)
        : routine_(routine), flow_(flow), reader_(routine), usesRandom_(usesRandom), generating_(generating) {}

    void Build() {
        if (!generating_) {
            NoteVariables();
        }
        if (Chain(routine_.head) != nullptr) {
            fileOrderInStatements_ = false;  // a join ends the routine's own chain
        }
        Emit(Op::Return, nullptr, false);  // a chain without its end node
        flow_.body = {flow_.statements.data(), flow_.statements.data() + flow_.statements.size()};
        if (generating_) {
            NumberNodes();
        } else {
            ResolveGotos();
            ResolveFigures();
        }
    }

private:
    // The variables by slot, and a function routine's result.
    void NoteVariables() {
        for (const VariableTable* table : {&routine_.arguments, &routine_.locals}) {
            for (const auto& variable : *table) {
                flow_.variables.push_back(variable.get());
            }
        }
        if (routine_.returnType > 0 && routine_.name != "main") {
            const CVariable* result = routine_.FindVariableByName("retValue");
            if (result == nullptr || result->IsArray()) {
                Refuse(*routine_.head, "a function routine without retValue");
            } else {
                flow_.resultSlot = expr::ExpressionReader::SlotOf(routine_, *result);
            }
        }
    }

    struct OpenLoop {
        const COrder* head;
        std::int32_t again;  // where the next pass starts: a test, or the body of a repeat loop
        std::vector<std::int32_t> breaks;
        std::vector<std::int32_t> continues;
        std::int32_t exitTest = -1;  // the test that leaves the loop
        std::size_t statement = 0;   // the loop's statement
    };

    // Refuses the program for a run; for generation, what is refused stays as it stands.
    void Refuse(const COrder& node, std::string detail) const {
        if (!generating_) {
            throw Refusal{{FlowProblem::Unreadable, &node, &routine_, std::move(detail)}};
        }
    }

    std::int32_t Here() const { return static_cast<std::int32_t>(flow_.code.size()); }
    // Appends the instruction; the reference holds until the next one is appended. For
    // generation nothing is kept.
    Instruction& Emit(Instruction instruction) {
        if (generating_) {
            return unkept_;  // what the caller sets in it is dropped with it
        }
        flow_.code.push_back(std::move(instruction));
        return flow_.code.back();
    }
    // Appends an instruction of no expression; for generation nothing is made.
    Instruction& Emit(Op op, const COrder* node, bool figure = true) {
        return generating_ ? unkept_ : Emit(Make(op, node, figure));
    }
    // The instruction at jumps to to.
    void JumpFrom(std::int32_t at, std::int32_t to) {
        if (!generating_) {
            flow_.code[static_cast<std::size_t>(at)].to = to;
        }
    }
    static Instruction Make(Op op, const COrder* node, bool figure = true, expr::ExpressionTree expression = {}) {
        Instruction instruction;
        instruction.op = op;
        instruction.node = node;
        instruction.figure = figure;
        instruction.expression = std::move(expression);
        return instruction;
    }

    // The expression read; for generation nothing is read.
    expr::ExpressionTree Read(const COrder& node, std::string_view text) {
        if (generating_) {
            return {};
        }
        expr::ExpressionTree tree = reader_.Read(text);
        if (!tree.Readable()) {
            Refuse(node, tree.error);
        }
        usesRandom_ = usesRandom_ || CallsRandom(tree);
        return tree;
    }
    expr::ExpressionTree ReadValue(const COrder& node, std::string_view text) {
        expr::ExpressionTree tree = Read(node, text);
        if (!generating_ && tree.Root().type == ValueType::Void) {
            Refuse(node, "a subroutine call where a value belongs");
        }
        return tree;
    }
    expr::ExpressionTree ReadTarget(const COrder& node, std::string_view text) {
        expr::ExpressionTree tree = Read(node, text);
        if (!tree.IsLvalue()) {
            Refuse(node, "no variable to store into");
        }
        return tree;
    }
    expr::ExpressionTree ReadCondition(const COrder& node) {
        if (generating_) {
            return {};
        }
        const auto* condition = NodeAs<COrderCondition, COrderIf>(&node);
        if (condition == nullptr) {
            Refuse(node, "a condition node of another class");
            return {};
        }
        return ReadValue(node, expr::ExpressionReader::ConditionExpression(*condition));
    }

    // The chain from node on; returns the join it stops at (null at the routine's end).
    const COrder* Chain(const COrder* node) {
        const std::size_t outerLoops = chainLoops_;
        chainLoops_ = loops_.size();
        const COrder* join = ChainFrom(node);
        CloseUnendedLoops();
        chainLoops_ = outerLoops;
        return join;
    }

    // The loops the chain opened and did not end end with it.
    void CloseUnendedLoops() {
        while (loops_.size() > chainLoops_) {
            Refuse(*loops_.back().head, "a loop without its end");
            CloseLoop(loops_.back());
            loops_.pop_back();
        }
    }

    const COrder* ChainFrom(const COrder* node) {
        while (node != nullptr) {
            if (!generating_) {
                starts_.emplace(node, Here());  // where a goto to the node or a breakpoint goes
            }
            switch (node->kind) {
            case ORDER_JOIN:
                return node;
            case ORDER_END:
                AddStatement(StatementKind::End, *node);
                Emit(Op::Return, node);
                break;
            case ORDER_ASSIGN:
            case ORDER_CALL:
                AddStatement(node->kind == ORDER_ASSIGN ? StatementKind::Assign : StatementKind::Call, *node);
                if (!generating_) {
                    Emit(Make(Op::Evaluate, node, true, Read(*node, node->text)));
                }
                break;
            case ORDER_DISPLAY:
                AddStatement(StatementKind::Display, *node);
                Display(*node);
                break;
            case ORDER_INPUT:
                AddStatement(StatementKind::Input, *node);
                Input(*node);
                break;
            case ORDER_IF:
                if (NodeAs<COrderIf>(node) == nullptr) {
                    Unusual(*node, "a branch node of another class");
                    break;
                }
                node = Branch(static_cast<const COrderIf&>(*node));
                continue;
            case ORDER_FOR:
                if (NodeAs<COrderFor>(node) == nullptr) {
                    Unusual(*node, "a counted loop node of another class");
                    break;
                }
                CountedLoop(static_cast<const COrderFor&>(*node));
                break;
            case ORDER_WHILE: {
                AddStatement(StatementKind::WhileLoop, *node);
                const std::int32_t test = Here();
                if (!generating_) {
                    Emit(Make(Op::JumpUnless, node, true, ReadCondition(*node)));
                }
                OpenLoopAt(*node, test, test);
                break;
            }
            case ORDER_REPEAT:
                AddStatement(StatementKind::RepeatLoop, *node).instruction = -1;  // its test is its end's
                OpenLoopAt(*node, Here(), -1);
                break;
            case ORDER_LOOP_END:
                LoopEnd(*node);
                break;
            case ORDER_JUMP:
                if (NodeAs<COrderJump>(node) == nullptr) {
                    Unusual(*node, "a jump node of another class");
                    break;
                }
                Jump(static_cast<const COrderJump&>(*node));
                break;
            case ORDER_COMMENT:
            case ORDER_CAPTION:
                AddStatement(StatementKind::Comment, *node).instruction = -1;
                break;
            case ORDER_DIRECT:  // a run refuses direct code before any routine is built
                AddStatement(StatementKind::Direct, *node).instruction = -1;
                break;
            default:  // start, unassigned kinds
                if (generating_) {
                    AddStatement(StatementKind::Other, *node).instruction = -1;
                }
                break;
            }
            node = node->next;
        }
        return nullptr;
    }

    // A node the chain cannot hold as what its kind says: refused for a run, a statement of
    // no kind for generation.
    void Unusual(const COrder& node, std::string detail) {
        Refuse(node, std::move(detail));
        AddStatement(StatementKind::Other, node).instruction = -1;
        fileOrderInStatements_ = false;  // its statement does not tell what numbering its kind takes
    }

    // A statement of the node after the last one, its instruction the next one. The
    // reference holds until the next statement is added.
    FlowStatement& AddStatement(StatementKind kind, const COrder& node) {
        // The array grows four times at a step: a large routine's statements are copied, and
        // fresh memory is met, fewer times than by doubling (pages never written cost nothing).
        if (flow_.statements.size() == flow_.statements.capacity()) {
            flow_.statements.reserve(std::max<std::size_t>(kFirstStatements, 4 * flow_.statements.capacity()));
        }
        FlowStatement& statement = flow_.statements.emplace_back();
        statement.kind = kind;
        statement.node = &node;
        statement.instruction = generating_ ? -1 : Here();
        return statement;
    }
    std::size_t LastStatement() const { return flow_.statements.size() - 1; }
    FlowStatement& StatementAt(std::size_t at) { return flow_.statements[at]; }
    // The statement at ends with the last one added: the statements after it are its blocks'.
    void CloseStatement(std::size_t at) {
        StatementAt(at).extent = static_cast<std::int32_t>(flow_.statements.size() - at);
    }

    // The statements added until the loop's end are its body.
    void OpenLoopAt(const COrder& head, std::int32_t again, std::int32_t exitTest) {
        loops_.push_back({&head, again, {}, {}, exitTest, LastStatement()});
    }
    // The loop's statement ends with its body.
    void CloseLoop(const OpenLoop& loop) {
        CloseStatement(loop.statement);
        StatementAt(loop.statement).bodyExtent = StatementAt(loop.statement).extent - 1;
    }

    void Display(const COrder& node) {
        if (generating_) {
            return;
        }
        Instruction display = Make(Op::Display, &node);
        const ExpressionRenderer renderer(routine_);
        std::string literal;
        std::string_view last;  // the literal text after the last item, printed as it stands
        expr::SplitDisplay(
            node.text,
            [&](std::string_view text) {
                expr::AppendPrintfLiteral(literal, text);
                last = text;
            },
            [&](std::string_view item) {
                expr::DisplayConversion conversion = expr::ConversionOf(renderer, item);
                DisplayPiece piece{std::move(literal), ReadValue(node, std::string(expr::kItemMarker) + std::string(item)), conversion.realAsInt};
                if (!piece.value.IsLvalue() || !TakesValue(conversion.conversion, piece.value.Root().type, conversion.realAsInt)) {
                    Refuse(node, "a display item printf cannot print: " + conversion.conversion);
                }
                piece.format += conversion.conversion;
                display.pieces.push_back(std::move(piece));
                literal.clear();
            });
        display.pieces.push_back({std::string(last) + "\n", {}, false});
        Emit(std::move(display));
    }

    void Input(const COrder& node) {
        if (generating_) {
            return;
        }
        Instruction input = Make(Op::Input, &node, true, ReadTarget(node, node.text));
        input.prompt = node.text2 + "\n";
        const ValueType type = input.expression.Root().type;
        if (type == ValueType::Long) {
            Refuse(node, "input into a long, which the C program cannot read");
        }
        input.readsReal = type == ValueType::Real;
        Emit(std::move(input));
    }

    // The branch's test, its YES chain, a jump past the NO chain, the NO chain; returns the
    // node after the branch, or null when a chain ends the routine before it meets the other.
    const COrder* Branch(const COrderIf& node) {
        const COrderIf* branch = &node;
        AddStatement(StatementKind::Branch, node);
        const std::size_t statement = LastStatement();
        const std::int32_t test = Here();
        if (!generating_) {
            Emit(Make(Op::JumpUnless, &node, true, ReadCondition(node)));
        }
        const COrder* yesJoin = Chain(node.next);
        StatementAt(statement).bodyExtent = static_cast<std::int32_t>(flow_.statements.size() - statement - 1);
        const std::int32_t pastNo = Here();
        Emit(Op::Jump, yesJoin, false);
        JumpFrom(test, Here());
        const COrder* noJoin = Chain(branch->noBranch);
        JumpFrom(pastNo, Here());
        CloseStatement(statement);
        StatementAt(statement).end = yesJoin;
        StatementAt(statement).otherEnd = noJoin;
        if (yesJoin == nullptr || noJoin == nullptr || !IsJoinOfSide(*yesJoin, false) || !IsJoinOfSide(*noJoin, true)) {
            fileOrderInStatements_ = false;
        }
        if (yesJoin == nullptr || noJoin == nullptr) {
            Refuse(node, "a branch whose chains do not meet");
            return nullptr;
        }
        return yesJoin->next;
    }

    // i = 0 unseen; then the test i<count, which gives the counter i when it holds.
    void CountedLoop(const COrderFor& node) {
        const COrderFor* loop = &node;
        const std::string& index = loop->indexRef;
        FlowStatement& statement = AddStatement(StatementKind::CountedLoop, node);
        if (generating_) {
            OpenLoopAt(node, -1, -1);
            return;
        }
        statement.instruction = Here() + 1;  // the test; the index's start comes before it
        ReadTarget(node, index);
        Emit(Make(Op::Evaluate, &node, false, Read(node, index + "=0")));
        Instruction test = Make(Op::JumpUnless, &node, true, ReadValue(node, index + "<" + loop->countText));
        if (!loop->counterName.empty()) {
            test.counter = Read(node, "&%v" + loop->counterName + "|&%=" + index);
        }
        const std::int32_t testAt = Here();
        Emit(std::move(test));
        OpenLoopAt(node, testAt, testAt);
    }

    void LoopEnd(const COrder& node) {
        const auto* end = NodeAs<COrderLoopEnd>(&node);
        if (end == nullptr || loops_.size() <= chainLoops_ || loops_.back().head != end->head) {
            Refuse(node, "a loop end without its head");
            AddStatement(StatementKind::LoopEnd, node).instruction = -1;
            return;
        }
        OpenLoop loop = std::move(loops_.back());
        loops_.pop_back();
        CloseLoop(loop);
        StatementAt(loop.statement).end = &node;
        if (generating_) {
            return;
        }
        const std::int32_t next = Here();
        switch (loop.head->kind) {
        case ORDER_FOR: {
            const auto& head = static_cast<const COrderFor&>(*loop.head);
            Emit(Make(Op::Evaluate, &node, true, Read(node, head.indexRef + "=" + head.indexRef + "+1")));
            Emit(Make(Op::Jump, &node, false)).to = loop.again;
            break;
        }
        case ORDER_WHILE:
            Emit(Make(Op::Jump, &node)).to = loop.again;
            break;
        default:  // a repeat loop: again while the condition does not hold
            StatementAt(loop.statement).instruction = next;
            Emit(Make(Op::JumpUnless, &node, true, ReadCondition(*loop.head))).to = loop.again;
            break;
        }
        for (const std::int32_t at : loop.continues) {
            JumpFrom(at, next);
        }
        for (const std::int32_t at : loop.breaks) {
            JumpFrom(at, Here());
        }
        if (loop.exitTest >= 0) {
            JumpFrom(loop.exitTest, Here());
        }
    }

    void Jump(const COrderJump& node) {
        const COrderJump* jump = &node;
        static constexpr StatementKind kinds[] = {StatementKind::Goto, StatementKind::Break, StatementKind::Continue};
        AddStatement(kinds[std::clamp(jump->jumpType, 0, 2)], node).target = jump->target;
        if (generating_) {
            return;
        }
        const std::int32_t at = Here();
        Emit(Op::Jump, &node);
        if (jump->jumpType == JUMP_GOTO) {
            gotos_.emplace_back(at, jump->target);
        } else if (loops_.empty()) {
            Refuse(node, "leaving or continuing outside a loop");
        } else {
            (jump->jumpType == JUMP_BREAK ? loops_.back().breaks : loops_.back().continues).push_back(at);
        }
    }

    // Every goto's instruction goes to its target's first; the targets are numbered as
    // labels in the order of the gotos in the chain.
    void ResolveGotos() {
        for (const auto& [at, target] : gotos_) {
            const auto start = starts_.find(target);
            Instruction& jump = flow_.code[static_cast<std::size_t>(at)];
            if (start == starts_.end()) {
                Refuse(*jump.node, "a goto to no figure of the routine");
                continue;
            }
            jump.to = start->second;
            flow_.labels.emplace(target, static_cast<std::int32_t>(flow_.labels.size()) + 1);
        }
    }

    void ResolveFigures() {
        for (const auto& [node, start] : starts_) {
            std::int32_t at = start;
            while (at < Here() && !flow_.code[static_cast<std::size_t>(at)].figure) {
                ++at;
            }
            flow_.figureOf.emplace(node, at < Here() ? at : -1);
        }
    }

    // The numbers generators label nodes with (see FlowRoutine::marks), and each
    // statement's marks: the first jump to each target is found before the numbering walk.
    // Both walks go over the statements when those hold every node of the chain in file
    // order, else over the chain itself.
    void NumberNodes() {
        if (fileOrderInStatements_) {
            NumberNodes([this](const auto& visit) { ForEachStatementNodeInFileOrder(visit); });
            NumberTargets();
            return;
        }
        NumberNodes([this](const auto& visit) {
            ForEachInFileOrder(routine_.head, [&visit](const COrder* node) { visit(MetInChain(*node)); });
        });
        for (FlowStatement& statement : flow_.statements) {
            Mark(statement.node, statement.number, statement.jumpedTo);
            Mark(statement.end, statement.endNumber, statement.endJumpedTo);
            Mark(statement.otherEnd, statement.otherEndNumber, statement.otherEndJumpedTo);
        }
        NumberTargets();
    }

    // Each jump statement takes its target's number from the target's mark, which the
    // numbering gave it, so that printing a goto reads neither the target nor a table.
    void NumberTargets() {
        for (FlowStatement& statement : flow_.statements) {
            if (statement.target != nullptr && RoleOf(statement.kind) == Role::Jump) {
                const NodeMark* mark = flow_.marks.find(statement.target);
                statement.targetNumber = mark != nullptr ? mark->number : 0;
            }
        }
    }

    // What the numbering takes a node for.
    enum class Role : std::uint8_t { Plain, Branch, LoopHead, Jump };
    // Where a statement marks a node: its number, and whether a jump goes to it.
    struct StatementMark {
        std::int32_t* number = nullptr;
        bool* jumpedTo = nullptr;
    };
    // A node as the numbering walks meet it, and where its marks go (nowhere in the chain).
    struct MetNode {
        const COrder* node = nullptr;
        Role role = Role::Plain;
        const COrder* target = nullptr;  // a jump's
        StatementMark mark;
    };

    static MetNode MetInChain(const COrder& node) {
        if (node.kind == ORDER_IF) {
            return {&node, Role::Branch};
        }
        if (IsLoopHeadKind(node.kind)) {
            return {&node, Role::LoopHead};
        }
        if (const auto* jump = node.kind == ORDER_JUMP ? NodeAs<COrderJump>(&node) : nullptr) {
            return {&node, Role::Jump, jump->target};
        }
        return {&node, Role::Plain};
    }

    // walk(visit) calls visit(met) for every node in file order; the numbering walk sets the
    // marks it is given.
    template <typename Walk>
    void NumberNodes(const Walk& walk) {
        std::size_t loopHeads = 0;
        TargetFilter targets;
        walk([this, &loopHeads, &targets](const MetNode& met) {
            loopHeads += met.role == Role::LoopHead ? 1 : 0;
            if (met.role == Role::Jump && met.target != nullptr) {
                flow_.marks.try_emplace(met.target, NodeMark{0, static_cast<const COrderJump*>(met.node)});
                targets.Add(met.target);
            }
        });
        flow_.loopNumbers.reserve(loopHeads);
        std::int32_t next = 1;
        walk([this, &next, &targets](const MetNode& met) {
            NodeMark found;
            NodeMark* target = targets.MayHold(met.node) ? flow_.marks.find(met.node) : nullptr;
            if (target != nullptr) {
                target->number = next++;
                flow_.manyLabels = flow_.manyLabels || (target->firstJump->jumpType == JUMP_GOTO && next > 99);
                found = *target;
            }
            if (met.role == Role::Branch) {
                ++next;
            } else if (met.role == Role::LoopHead) {
                found.number = next++;
                flow_.loopNumbers.try_emplace(met.node, found.number);
                if (target != nullptr) {
                    target->number = found.number;  // a loop head is known by its own number
                }
            }
            if (met.mark.number != nullptr) {
                *met.mark.number = found.number;
                *met.mark.jumpedTo = found.firstJump != nullptr;
            }
        });
    }

    // One bit for each jump target's hash, in a table that stays in the cache: most nodes are
    // no target, which the bit tells without the look-up in marks, whose slots are far apart.
    class TargetFilter {
    public:
        void Add(const COrder* node) { bits_[Bit(node) / 64] |= std::uint64_t{1} << (Bit(node) % 64); }
        bool MayHold(const COrder* node) const { return (bits_[Bit(node) / 64] >> (Bit(node) % 64) & 1) != 0; }

    private:
        static constexpr int kBits = 16;
        static std::size_t Bit(const COrder* node) {
            return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(node) * 0x9E3779B97F4A7C15ULL) >> (64 - kBits));
        }
        std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>((std::size_t{1} << kBits) / 64);
    };

    static StatementMark MarkOf(FlowStatement& statement) { return {&statement.number, &statement.jumpedTo}; }
    static StatementMark EndMarkOf(FlowStatement& statement) { return {&statement.endNumber, &statement.endJumpedTo}; }
    static StatementMark OtherEndMarkOf(FlowStatement& statement) { return {&statement.otherEndNumber, &statement.otherEndJumpedTo}; }

    // The node's marks as FlowRoutine gives them; none for no node.
    void Mark(const COrder* node, std::int32_t& number, bool& jumpedTo) const {
        if (node != nullptr) {
            number = flow_.NumberOf(*node);
            jumpedTo = flow_.FirstJumpTo(*node) != nullptr;
        }
    }

    // Every node the statements hold, in file order, with its mark in the statements: a
    // statement's node, then a branch's NO chain and join before its YES chain and join, a
    // loop's body before its end. The statement's kind tells the node's role, so the nodes
    // themselves are not read.
    template <typename Visit>
    void ForEachStatementNodeInFileOrder(const Visit& visit) {
        struct Range {
            FlowStatement* next;
            FlowStatement* last;
            const COrder* after;  // the node that follows the range: its join or loop end
            StatementMark afterMark;
        };
        FlowStatement* const first = flow_.statements.data();
        std::vector<Range> open{{first, first + flow_.statements.size(), nullptr, {}}};
        while (!open.empty()) {
            Range& range = open.back();
            if (range.next == range.last) {
                const Range done = range;
                open.pop_back();
                if (done.after != nullptr) {
                    visit(MetNode{done.after, Role::Plain, nullptr, done.afterMark});  // a join or a loop end
                }
                continue;
            }
            FlowStatement& statement = *range.next;
            range.next += statement.extent;
            visit(MetNode{statement.node, RoleOf(statement.kind), statement.target, MarkOf(statement)});
            FlowStatement* const body = &statement + 1;
            FlowStatement* const otherwise = body + statement.bodyExtent;
            if (statement.kind == StatementKind::Branch) {
                open.push_back({body, otherwise, statement.end, EndMarkOf(statement)});
                open.push_back({otherwise, &statement + statement.extent, statement.otherEnd, OtherEndMarkOf(statement)});
            } else if (statement.bodyExtent > 0 || statement.end != nullptr) {
                open.push_back({body, otherwise, statement.end, EndMarkOf(statement)});
            }
        }
    }

    static Role RoleOf(StatementKind kind) {
        switch (kind) {
        case StatementKind::Branch:
            return Role::Branch;
        case StatementKind::CountedLoop:
        case StatementKind::WhileLoop:
        case StatementKind::RepeatLoop:
            return Role::LoopHead;
        case StatementKind::Goto:
        case StatementKind::Break:
        case StatementKind::Continue:
            return Role::Jump;
        default:
            return Role::Plain;
        }
    }

    static bool IsJoinOfSide(const COrder& node, bool noSide) {
        const auto* join = NodeAs<COrderJoin>(&node);
        return join != nullptr && (join->isNoSide == 1) == noSide;
    }

    const CRoutine& routine_;
    FlowRoutine& flow_;
    expr::ExpressionReader reader_;
    bool& usesRandom_;
    bool generating_;
    std::size_t chainLoops_ = 0;  // the loops open before the chain being written began
    std::vector<OpenLoop> loops_;
    std::vector<std::pair<std::int32_t, const COrder*>> gotos_;
    std::unordered_map<const COrder*, std::int32_t> starts_;
    // The statements hold every node of the chain: no chain stopped at a join that is not its
    // branch's, nor before one.
    bool fileOrderInStatements_ = true;
    Instruction unkept_;  // the last instruction made for generation, which keeps none
};

// Direct code is C the view does not read: a program holding any is refused for it first,
// whatever else it holds.
void RefuseDirectCode(const CTamar2Doc& document) {
    for (const auto& routine : document.routines) {
        ForEachInFileOrder(routine->head, [&routine](COrder* node) {
            if (node->kind == ORDER_DIRECT) {
                throw Refusal{{FlowProblem::DirectCode, node, routine.get(), "direct code"}};
            }
        });
    }
}

}  // namespace

std::int32_t FlowRoutine::FigureOf(const COrder* node) const {
    const auto found = figureOf.find(node);
    return found != figureOf.end() ? found->second : -1;
}

std::int32_t FlowRoutine::NumberOf(const COrder& node) const {
    if (IsLoopHeadKind(node.kind)) {
        const std::int32_t* found = loopNumbers.find(&node);
        return found != nullptr ? *found : 0;
    }
    const NodeMark* found = marks.find(&node);
    return found != nullptr ? found->number : 0;
}

const COrderJump* FlowRoutine::FirstJumpTo(const COrder& node) const {
    const NodeMark* found = marks.find(&node);
    return found != nullptr ? found->firstJump : nullptr;
}

bool FlowRoutine::IsLabelled(const COrder& node) const {
    return node.kind != ORDER_LOOP_END && FirstJumpTo(node) != nullptr;
}

FlowProgram::FlowProgram(const CTamar2Doc& document, Purpose purpose) {
    routines_.reserve(document.routines.size());
    for (const auto& routine : document.routines) {
        routines_.emplace_back().routine = routine.get();
    }
    const bool generating = purpose == Purpose::Generation;
    try {
        if (!generating) {
            RefuseDirectCode(document);
        }
        for (FlowRoutine& flow : routines_) {
            RoutineBuilder(*flow.routine, flow, usesRandom_, generating).Build();
        }
    } catch (const Refusal& refusal) {
        problem_ = refusal.problem;
    }
    const CRoutine* main = document.FindRoutine("main");
    main_ = main != nullptr ? Find(main) : nullptr;
}

const FlowRoutine* FlowProgram::Find(const CRoutine* routine) const {
    const auto found = std::find_if(routines_.begin(), routines_.end(), [routine](const FlowRoutine& flow) { return flow.routine == routine; });
    return found != routines_.end() ? &*found : nullptr;
}

std::string FlowProgram::FigureText(const CRoutine& routine, const COrder& node) {
    const ExpressionRenderer renderer(routine);
    switch (node.kind) {
    case ORDER_ASSIGN:
    case ORDER_DISPLAY:
    case ORDER_INPUT:
    case ORDER_DIRECT:
    case ORDER_CALL:
        return renderer.Render(node.text);
    case ORDER_IF:
    case ORDER_WHILE:
    case ORDER_REPEAT:
        if (const auto* condition = NodeAs<COrderCondition, COrderIf>(&node)) {
            return expr::ConditionPhrase(renderer, *condition);
        }
        break;
    case ORDER_FOR:
        if (const auto* loop = NodeAs<COrderFor>(&node)) {
            return renderer.Render(loop->countText) + cp932::Literal(" 回繰り返し");
        }
        break;
    case ORDER_LOOP_END:
        if (const auto* end = NodeAs<COrderLoopEnd>(&node); end != nullptr && end->head != nullptr) {
            if (end->head->kind == ORDER_REPEAT) {
                if (const auto* condition = NodeAs<COrderCondition, COrderIf>(end->head)) {
                    return expr::ConditionPhrase(renderer, *condition);
                }
            }
            return cp932::Literal("繰り返しここまで");
        }
        break;
    case ORDER_END:
        return routine.EndText();
    default:
        break;
    }
    return node.text;
}

}  // namespace flow
