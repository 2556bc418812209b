// The printer over the reader's tree: without overrides it gives back exactly what the
// plain rendering shows, for awkward texts and for every expression of the sample
// programs; with overrides each hook sees the node it is named for, spanning the tokens
// it should (group parentheses, casts, an element's index, a call's arguments).

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "codegen/GeneratorSamples.h"
#include "expr/ConditionText.h"
#include "expr/ExpressionReader.h"
#include "expr/ExpressionRenderer.h"
#include "expr/SourcePrinter.h"
#include "model/COrderCondition.h"
#include "model/ChainWalk.h"
#include "support/SamplePrograms.h"

namespace {

using namespace chain;

// Marks what each hook printed: {operation}, <implicit conversion>, [cast], |library
// call|, /routine call/, #number, $variable, @function, ^routine.
class MarkingPrinter : public expr::SourcePrinter {
public:
    using SourcePrinter::SourcePrinter;

protected:
    // The braces mark the whole span that the operation node covers. In "{{(<$a> + $r)} /< #2>}"
    // the group parentheses fall inside the inner operation, and the division wraps that inner
    // operation.
    std::string Operation(std::int32_t node) const override { return "{" + Walk(node) + "}"; }
    std::string Conversion(std::int32_t node) const override {
        // An implicit conversion is one the reader adds where an int meets a real, for example
        // "<$a>". A cast written in the text is shown as "[(double)$a]". In the expected output
        // "(int)$a" has no mark, so an int cast of an int variable gives no conversion node.
        return IsImplicit(node) ? "<" + Walk(node) + ">" : "[" + Walk(node) + "]";
    }
    std::string LibraryCall(std::int32_t node) const override { return "|" + Walk(node) + "|"; }
    std::string RoutineCall(std::int32_t node) const override { return "/" + Walk(node) + "/"; }
    // Leaf hooks put a prefix in front of the base printing instead of wrapping Walk, because a
    // leaf has no span of child tokens to walk.
    std::string Number(std::int32_t node) const override { return "#" + SourcePrinter::Number(node); }
    std::string Variable(std::int32_t node) const override { return "$" + SourcePrinter::Variable(node); }
    std::string FunctionName(std::int32_t node) const override { return "@" + SourcePrinter::FunctionName(node); }
    std::string RoutineName(std::int32_t node) const override { return "^" + SourcePrinter::RoutineName(node); }
};

// The main routine "printer" holds int a and b, long n, real r, an int array t of 5 and a real
// array w of 3. The fields keep the ids that AddVariable returns, so cases can write items with V
// and E.
class SourcePrinterTest : public ::testing::Test {
protected:
    // main binds to the routine that NewMain creates inside document. This works only because
    // document is declared before main, and members are initialised in declaration order.
    SourcePrinterTest() : main(NewMain(document, "printer")) {
        a = AddVariable(main, "a", TYPE_INT);
        b = AddVariable(main, "b", TYPE_INT);
        n = AddVariable(main, "n", TYPE_LONG);
        r = AddVariable(main, "r", TYPE_REAL);
        t = AddArray(main, "t", TYPE_INT, 5);
        w = AddArray(main, "w", TYPE_REAL, 3);
        VariableTable arguments;
        arguments.Add(std::make_unique<CVariable>("x", TYPE_REAL, "", "k1"));
        arguments.Add(std::make_unique<CVariable>("y", TYPE_INT, "", "k2"));
        // kake is a routine of the document with a real x and an int y. Writing "kake(...)"
        // therefore reads as a routine call, and a is converted implicitly to real while 2 passed
        // to y is not.
        document.AddRoutine(TYPE_REAL, "kake", std::move(arguments), "");
    }

    expr::ExpressionTree Read(const std::string& text) const { return expr::ExpressionReader(main).Read(text); }

    CTamar2Doc document;
    CRoutine& main;
    std::string a, b, n, r, t, w;
};

// The texts cover stray blanks and tabs, redundant parentheses, items mixed with bare names,
// casts, octal, hex, exponent and suffixed numbers, and chained assignment. With no overrides, the
// printed text must equal the plain rendering exactly, blanks included.
TEST_F(SourcePrinterTest, PrintsTheTextAsThePlainRenderingShowsIt) {
    const ExpressionRenderer renderer(main);
    const std::vector<std::string> texts = {
        "  a  +\tb  ",
        "((a)) * ( b+1 )",
        V(a) + " / 2",
        E(t, " " + V(a) + " + 1 ") + "*2",
        E(w, "t[ 1 ]") + " - " + E(t, "(0)"),
        F("sqrt") + "( " + V(r) + " )",
        F("random") + " * 10",
        F("pow") + "(2 , 3)+" + F("mod") + "(" + V(r) + ",2)",
        "(double)" + V(a) + " / 2",
        "( int ) 2.5 + (long)a + (int)a",
        "kake( a , 2.5 ) + 1",
        ".5 + 2. + 1.5E-3 + 3e2",
        "017 + 0x1F - 10L * n",
        "a < b && !(r >= 1.5e3) || a != 2",
        "- -a + +b - ( - (r) )",
        "a = b = 7 % 3",
        V(a) + "<=" + V(n) + "==1",
    };
    for (const std::string& text : texts) {
        const expr::ExpressionTree tree = Read(text);
        // An unreadable text has no tree to print, so the test stops there and shows the reader's
        // error.
        ASSERT_TRUE(tree.Readable()) << text << ": " << tree.error;
        EXPECT_EQ(expr::SourcePrinter(tree).Print(), renderer.Render(text)) << text;
    }
}

TEST_F(SourcePrinterTest, EachHookSpansItsNode) {
    struct Case {
        std::string text;
        std::string marked;
    };
    // Unary plus carries no operation mark, while unary minus does, as "{ -(#2)}" shows. An
    // element prints as its variable followed by its index, and the index's own operation is
    // marked. The parentheses around a call lie inside the call's span. The blank before a token
    // is printed inside the enclosing span but before the leaf's marker, and a trailing blank with
    // no token after it stays outside every node.
    const std::vector<Case> cases = {
        {"(a + r) / 2", "{{(<$a> + $r)} /< #2>}"},
        {F("mod") + "(" + V(r) + ", -(2))", "|@mod(<$r>,{ -(#2)})|"},
        {"(double)a / 2", "{[(double)$a] /< #2>}"},
        {"(int)a + +1", "{(int)$a + +#1}"},
        {E(t, "a+1") + "*2", "{$t[{$a+#1}]*#2}"},
        {"t[ b ] - 1", "{$t[ $b ] - #1}"},
        {"kake(a, ((2)))", "/^kake(<$a>, ((#2)))/"},
        {"(" + F("random") + ")", "|(@random)|"},
        {" n = a ", "{ $n =< $a>} "},  // blanks go with the token after them
    };
    for (const Case& c : cases) {
        const expr::ExpressionTree tree = Read(c.text);
        ASSERT_TRUE(tree.Readable()) << c.text << ": " << tree.error;
        EXPECT_EQ(MarkingPrinter(tree).Print(), c.marked) << c.text;
    }
}

// Every expression of a routine's nodes: texts, counts, each relation's operands and the
// whole condition as the C generator reads it.
std::vector<std::string> ExpressionTexts(CRoutine& routine) {
    std::vector<std::string> texts;
    // Every node's text is collected, including texts that are not expressions. Those are dropped
    // later when Readable() fails.
    ForEachInFileOrder(routine.head, [&texts](COrder* node) {
        texts.push_back(node->text);
        if (const auto* loop = dynamic_cast<const COrderFor*>(node)) {
            texts.push_back(loop->countText);
        }
        if (const auto* condition = dynamic_cast<const COrderCondition*>(node)) {
            // The node's conditions are joined into one expression, the same way the C generator
            // reads them.
            texts.push_back(expr::ExpressionReader::ConditionExpression(*condition));
            for (int i = 0; i < condition->conditionCount; ++i) {
                // SplitRelation gives nothing for a condition that is not a relation. Such a
                // condition is then covered only through the joined expression.
                if (const auto parts = expr::SplitRelation(condition->conditions[static_cast<std::size_t>(i)])) {
                    texts.emplace_back(parts->left);
                    texts.emplace_back(parts->right);
                }
            }
        }
    });
    return texts;
}

TEST(SourcePrinterSamples, PrintsEveryReadableExpressionOfTheSamplesAsRendered) {
    std::vector<std::function<void(CTamar2Doc&)>> builders;
    for (const SampleProgram& sample : GeneratorSamples()) {
        builders.push_back(sample.build);
    }
    // Besides the generator samples, the sets include a program holding every kind of node and a
    // large built program.
    builders.emplace_back(BuildEveryKind);
    builders.emplace_back([](CTamar2Doc& document) { BuildLarge(document, 2000); });
    int read = 0;
    for (const auto& build : builders) {
        // Each builder gets a new document, so routines from different samples never meet.
        CTamar2Doc document;
        build(document);
        for (const auto& routine : document.routines) {
            // The reader and renderer are made per routine because items resolve against that
            // routine's variables.
            const expr::ExpressionReader reader(*routine);
            const ExpressionRenderer renderer(*routine);
            for (const std::string& text : ExpressionTexts(*routine)) {
                const expr::ExpressionTree tree = reader.Read(text);
                if (tree.Readable()) {
                    ++read;
                    EXPECT_EQ(expr::SourcePrinter(tree).Print(), renderer.Render(text)) << text;
                }
            }
        }
    }
    // This guards against the comparison passing with nothing checked, which would happen if most
    // texts became unreadable.
    EXPECT_GT(read, 500);
}

}  // namespace
