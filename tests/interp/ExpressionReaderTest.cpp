// The reader of C arithmetic: expression texts as the dialogs store them, read into trees
// printed back with their types, so that C's literal rules, precedence, integer division
// and implicit conversions show; and texts that are no C arithmetic, refused.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "expr/ExpressionReader.h"
#include "model/COrderCondition.h"

namespace {

using namespace chain;

struct ReaderCase {
    std::string text;
    std::string printed;  // the tree with its types; empty: the text is refused
};

class ExpressionReaderTest : public ::testing::Test {
protected:
    ExpressionReaderTest() : main(NewMain(document, "reader")) {
        a = AddVariable(main, "a", TYPE_INT);
        b = AddVariable(main, "b", TYPE_INT);
        n = AddVariable(main, "n", TYPE_LONG);
        r = AddVariable(main, "r", TYPE_REAL);
        t = AddArray(main, "t", TYPE_INT, 5);
        w = AddArray(main, "w", TYPE_REAL, 3);
    }

    void ExpectRead(const std::vector<ReaderCase>& cases) const {
        const expr::ExpressionReader reader(main);
        // One tree read into again and again, as the generators keep it: nothing of the
        // text before may stay in it.
        expr::ExpressionTree kept;
        for (const ReaderCase& c : cases) {
            const expr::ExpressionTree tree = reader.Read(c.text);
            reader.Read(c.text, kept);
            EXPECT_EQ(kept.Print(), tree.Print()) << c.text;
            EXPECT_EQ(kept.tokens.size(), tree.tokens.size()) << c.text;
            EXPECT_EQ(kept.source, tree.source) << c.text;
            if (c.printed.empty()) {
                EXPECT_FALSE(tree.Readable()) << c.text << " read as " << tree.Print();
            } else {
                EXPECT_EQ(tree.Print(), c.printed) << c.text;
            }
        }
    }

    CTamar2Doc document;
    CRoutine& main;
    std::string a, b, n, r, t, w;
};

TEST_F(ExpressionReaderTest, LiteralsFollowCsRules) {
    ExpectRead({
        {"2.", "2:double"},
        {".5", "0.5:double"},
        {"1.5E-3", "0.0015:double"},
        {"3e2", "300:double"},
        {"017", "15:int"},
        {"0x1F", "31:int"},
        {"2147483647", "2147483647:int"},
        {"2147483648", "2147483648:long"},
        {"10L", "10:long"},
        {"0xFFFFFFFF", ""},  // unsigned int
        {"09", ""},          // no octal digit
        {"1.5f", ""},        // a float
        {"12abc", ""},
    });
}

TEST_F(ExpressionReaderTest, OperatorsTakeCsPrecedenceAndTypes) {
    ExpectRead({
        {"7/2", "(7:int/2:int):int"},
        {"7/2.0", "(double(7:int)/2:double):double"},
        {"1+2*3", "(1:int+(2:int*3:int):int):int"},
        {"(1+2)*3", "((1:int+2:int):int*3:int):int"},
        {"-7/2", "((-7:int):int/2:int):int"},
        {"8-3-2", "((8:int-3:int):int-2:int):int"},
        {"9/2/2", "((9:int/2:int):int/2:int):int"},
        {V(a) + "/(-" + V(b) + ")", "(a:int/(-b:int):int):int"},
        {V(n) + "+" + V(a), "(n:long+long(a:int)):long"},
        {V(a) + "*" + V(r), "(double(a:int)*r:double):double"},
        {"a+b", "(a:int+b:int):int"},  // words name variables
        {"(double)" + V(a) + "/2", "(double(a:int)/double(2:int)):double"},
        {V(a) + "%3", "(a:int%3:int):int"},
        {V(r) + "%3", ""},  // no remainder of a real
        {V(a) + "+", ""},
        {"(" + V(a), ""},
        {"1- -1", "(1:int-(-1:int):int):int"},
        {"1--1", ""},  // C reads "--", a decrement, and the compiler refuses the text
        {V(a) + "++2", ""},
        {V(a) + "+ +2", "(a:int+2:int):int"},
    });
}

TEST_F(ExpressionReaderTest, AssignmentConvertsToTheLeftSide) {
    ExpectRead({
        {V(a) + "=" + V(r) + "*2", "(a:int=int((r:double*double(2:int)):double)):int"},
        {V(r) + "=" + V(a) + "/" + V(b), "(r:double=double((a:int/b:int):int)):double"},
        {V(n) + "=" + V(a), "(n:long=long(a:int)):long"},
        {E(t, V(a) + "+1") + "=3", "(t[(a:int+1:int):int]:int=3:int):int"},
        {"3=" + V(a), ""},
    });
}

TEST_F(ExpressionReaderTest, ItemsResolveToVariablesAndTheCatalogue) {
    ExpectRead({
        {E(w, V(a) + "-1"), "w[(a:int-1:int):int]:double"},
        {E(w, E(t, "0")), ""},  // an element inside an index renders as an error text
        {F("abs") + "(" + V(a) + ")", "fabs(double(a:int)):double"},
        {F("mod") + "(" + V(r) + ",3)", "mod(int(r:double),3:int):int"},
        {F("pow") + "(2,10)", "pow(double(2:int),double(10:int)):double"},
        {F("floor") + "(" + V(r) + ")", "floor(r:double):double"},
        {F("random") + "*2", "(_random():double*double(2:int)):double"},
        {F("sqrt") + "(" + F("mod") + "(" + V(a) + "," + V(b) + "))", "sqrt(double(mod(a:int,b:int):int)):double"},
        {F("random") + "()", ""},
        {V(a) + "=&%bt&%", ""},  // true, which C does not know, outside a condition  // the C program's random has its parentheses already
        {F("atan2") + "(1,2)", ""},
        {F("pow") + "(2)", ""},
        {E(t, "1.5"), ""},                     // a real index
        {"&%vt|&%", ""},                         // unknown variable
        {"&%v" + t + "|&%", ""},                 // an array without its index
        {V(a) + "+&%v" + b + "|", ""},           // an item without its closing marker
        {"\"" + std::string("text") + "\"", ""},  // a string
        {J("合計") + "+1", ""},
    });
}

TEST_F(ExpressionReaderTest, ConditionsReadAsTheCGeneratorWritesThem) {
    const expr::ExpressionReader reader(main);
    COrderCondition node;
    node.AddCondition(R(V(a), LT, "10"));
    node.AddCondition(R(V(r), GE, V(b) + "/2"));
    node.AddCondition("&%bt&%");
    node.SetAndMode(0);
    EXPECT_EQ(reader.ReadCondition(node).Print(),
              "(((a:int<10:int):int||(r:double>=double((b:int/2:int):int)):int):int||1:int):int");
    node.SetAndMode(1);
    node.SetConditionCount(1);
    node.SetCondition(0, R(E(t, V(a)), NE, "-3"));
    EXPECT_EQ(reader.ReadCondition(node).Print(), "(t[a:int]:int!=(-3:int):int):int");
    node.SetCondition(0, V(a) + "9" + "3");  // no relation code
    EXPECT_FALSE(reader.ReadCondition(node).Readable());
}

}  // namespace
