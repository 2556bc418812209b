// The C templates, piece by piece, and the places where the generated C differs from the
// classic templates so that it compiles and means what the chart means.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/TemplateCases.h"
#include "model/COrderFor.h"
#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// Each case gives a name, a function that fills the document and its main routine, the pieces of C
// the written source must contain, and pieces the case expects not to find.
const std::vector<TemplateCase>& Cases() {
    // The vector is static, so it is built once and the returned reference stays valid for every
    // later call.
    static const std::vector<TemplateCase> cases = {
        {"a program with one integer and nothing else",
         [](CTamar2Doc&, CRoutine& main) { AddVariable(main, "x", TYPE_INT); },
         {"    int  main(int argc,char *argv[]) {\n"
          "\n"
          "        /* -- 変数 -- */\n"
          "\n"
          "        int x=0;        /* no comment */\n"
          "\n"
          "        /* -------------------(以下ループ用変数) */\n"
          "        /* -------------------(ここまで) */\n"
          "\n"
          "        /* ** プログラムここから ** */\n"
          "        return 0;\n"
          "        /* ** プログラムここまで ** */\n"
          "    }\n"},
         {"this_buf", "readInteger", "_random", "#define TRUE", "time.h", "mod("}},
        {"a program without variables",
         [](CTamar2Doc&, CRoutine&) {},
         {"#include <stdio.h>\n#include <stdlib.h>\n#include <math.h>\n/* _/_/_/",
          "/* main-Routine (メインルーチンです) */\n\n    int  main(int argc,char *argv[]) {\n\n"
          "        /* ** プログラムここから ** */\n"},
         {"-- 変数 --"}},
        {"statements",
         [](CTamar2Doc&, CRoutine& main) {
             // AddVariable's returned string is what V turns into a variable reference in the
             // texts below. a is an int and b a real, and that decides each one's printf
             // conversion.
             const std::string a = AddVariable(main, "a", TYPE_INT);
             const std::string b = AddVariable(main, "b", TYPE_REAL);
             // Writer appends each order to main in call order. Traced: "a=" + V(a) + V(b,"f3")
             // gives printf("a=%d%+8.3f\n",a,b), with %d for the int and %+8.3f for the real with
             // f3. For with an empty counter runs loop00 from 0 while below 10. The REPEAT loop
             // runs its body first and goes round again while a>5 does not hold, written do ...
             // while (!(a>5)).
             Writer(main)
                 .Assign(V(a) + "=1")
                 .Display("Hello")
                 .Display("a=" + V(a) + V(b, "f3"))
                 .For("10", "", [](Writer&) {})
                 .Loop(ORDER_REPEAT, {R(V(a), GT, "5")}, 1, [&](Writer& loop) { loop.Plain(ORDER_DIRECT, "a++"); })
                 .Plain(ORDER_COMMENT, "note")
                 .Plain(ORDER_CALL, "f(a)");
         },
         {"        a=1;\n", "        printf(\"Hello\\n\");\n", "        printf(\"a=%d%+8.3f\\n\",a,b);\n",
          "        for (loop00 = 0;loop00<10;loop00++) {\n        }\n", "        do {\n            a++;\n        } while (!(a>5));\n",
          "        /* note */\n", "        f(a);\n"},
         {}},
        {"a counted loop with a counter",
         [](CTamar2Doc&, CRoutine& main) {
             // With a counter variable, each pass of the counted loop copies loop00 into i at the
             // top of the body. loop00 itself is declared among the loop variables with an initial
             // 0.
             const std::string i = AddVariable(main, "i", TYPE_INT);
             const std::string n = AddVariable(main, "n", TYPE_INT);
             Writer(main).For(V(n), i, [](Writer&) {});
         },
         {"        for (loop00 = 0;loop00<n;loop00++) {\n            i = loop00;            /* 回数カウンタ */\n        }\n",
          "        int loop00=0;        /* by tamarisk */\n"},
         {}},
        {"random numbers",
         [](CTamar2Doc&, CRoutine& main) {
             // The variable named randomValue checks that only the function item is renamed:
             // F("random") becomes the call _random(), while a variable whose name holds the word
             // is left as written.
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             const std::string v = AddVariable(main, "randomValue", TYPE_REAL);
             // Using random once brings in time.h, a prototype and a definition of _random that
             // divides rand() by RAND_MAX, and an srand seeded from the time at the start of main.
             Writer(main).Assign(V(r) + "=" + F("random") + "*2").Assign(V(v) + "=" + V(r));
         },
         {"#include <math.h>\n#include <time.h>\ndouble _random();\n",
          "        /* -- 乱数初期化 -- */\n        srand( (unsigned)time( NULL ) );\n\n", "        r= _random()*2;\n",
          "        randomValue=r;\n",
          "\n    /* ** 乱数発生用関数 ** */\n\n    double _random() {\n\tdouble a;\n        a = rand();\n        return a/RAND_MAX;\n    }\n"},
         {}},
        {"the remainder and abs",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string m = AddVariable(main, "m", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // mod becomes a call to a generated int mod(a,b) returning a%b, and abs becomes fabs.
             // The excluded time.h and _random show those appear only with random.
             Writer(main).Assign(V(m) + "=" + F("mod") + "(17,5)").Assign(V(r) + "=" + F("abs") + "(-2.5)");
         },
         {"#include <math.h>\nint mod(int a,int b);\n", "        m=mod(17,5);\n", "        r=fabs(-2.5);\n",
          "\n    /* ** 剰余関数 ** */\n\n    int mod(int a,int b) {\n        return a%b;\n    }\n"},
         {"time.h", "_random"}},
        {"keyboard input",
         [](CTamar2Doc&, CRoutine& main) {
             // x is an int and r a real, which picks readInteger or readDouble. Both go through
             // readLine, which reads a line into the 256-byte this_buf and empties it when fgets
             // fails.
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             Writer(main).Input(V(x), J("整数")).Input(V(r), "50% \"q\" \\").Input(V("99"), "?");
         },
         {"int readInteger();\ndouble readDouble();\n\n/*   読み込み用バッファ   */\nchar this_buf[256];\n\n",
          "        printf(\"整数\\n\");\n        x = readInteger();\n",
          "        printf(\"50%% \\\"q\\\" \\\\\\n\");\n        r = readDouble();\n",
          "        !No such value!;\n",  // a variable that is gone: the rendering's error, for the compiler to show
          "\n\n    /* ////////////////////////// */\n    /* 読み込み関数（以下自動生成） */\n"
          "    void readLine() {\n        if (fgets(this_buf,256,stdin)==NULL) this_buf[0]=0;\n    }\n"
          "    int readInteger() { \n        int val=0;\n        readLine();\n"
          "        sscanf( this_buf, \"%d\", &val );\n        return val;\n    }\n"
          "    double readDouble() { \n        double val=0;\n        readLine();\n"
          "        sscanf( this_buf, \"%lf\", &val );\n        return val;\n    }\n"},
         {}},
        {"arrays",
         [](CTamar2Doc&, CRoutine& main) {
             // Arrays are declared with their sizes and then zeroed in one block at the start of
             // main. That block has one for loop over the shared i_init per array: 5 elements for
             // a, 2 for b.
             AddArray(main, "a", TYPE_INT, 5);
             AddArray(main, "b", TYPE_REAL, 2);
         },
         {"        int a[5];        /* no comment */\n", "        double b[2];        /* no comment */\n",
          "        /* -- 配列変数初期化 -- */\n        { int i_init;\n"
          "        \tfor(i_init=0;i_init<5;i_init++)\n        \t\ta[i_init]=0;\n"
          "        \tfor(i_init=0;i_init<2;i_init++)\n        \t\tb[i_init]=0;\n"
          "        }\n        /* ---------(初期化ここまで) */\n\n"},
         {}},
        {"boolean relations",
         [](CTamar2Doc&, CRoutine& main) {
             // The condition item "&%bt&%" renders as TRUE, which brings the TRUE and FALSE
             // defines after the includes.
             Writer(main).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [](Writer&) {});
         },
         {"#include <math.h>\n#define TRUE 1\n#define FALSE 0\n", "        while (TRUE) {\n"},
         {}},
        {"display conversions",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             const std::string n = AddVariable(main, "n", TYPE_LONG);
             // Traced for the real r: d and x cast to int and use %d and %X, e gives %+e, e3 gives
             // %+.3e, f gives %+f, f3 gives %+8.3f, and a plain item gives %f. The long n uses
             // %ld. In a display a damaged item such as "&%v1|" leaves nothing, so the last
             // display prints "cut %f here ".
             Writer(main)
                 .Display(V(r, "d") + V(r, "x") + V(r, "e") + V(r, "e3") + V(r, "f") + V(r, "f3") + V(r))
                 .Display(V(n, "x"))
                 .Display("50% off \"x\"")
                 .Display("cut " + V(r) + " here &%v1|");
         },
         {"printf(\"%d%X%+e%+.3e%+f%+8.3f%f\\n\",(int)(r),(int)(r),r,r,r,r,r);\n", "printf(\"%ld\\n\",n);\n",
          "        long n=0;", "printf(\"50%% off \\\"x\\\"\\n\");\n", "printf(\"cut %f here \\n\",r);\n"},
         {}},
        {"routines",
         [](CTamar2Doc& document, CRoutine& main) {
             // sub takes one int argument and is added with -1 as its return type, which the
             // expected source writes as void. Its End order writes return; ahead of the routine's
             // own closing return;.
             VariableTable subArguments;
             subArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
             CRoutine& sub = *document.AddRoutine(-1, "sub", std::move(subArguments), "s");
             Writer(sub).End();
             VariableTable functionArguments;
             // The real array argument hyou becomes double hyou[] with no size. f, returning a
             // real, gets a retValue local that its end returns.
             functionArguments.Add(std::make_unique<CVariableArray>("hyou", TYPE_REAL + TYPE_ARRAY_OFFSET, "", 3, "a1"));
             functionArguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a2"));
             document.AddRoutine(TYPE_REAL, "f", std::move(functionArguments), "c */ d");
             Writer(main).Plain(ORDER_COMMENT, "a */ b");
         },
         {"/* f-Routine (c * / d) */\n\n    double  f(double hyou[],int n) {\n",
          "        double retValue=0;        /* この変数に関数の値を代入してください */\n",
          "        return retValue;\n        /* ** プログラムここまで ** */\n    }\n",
          "    void  sub(int atai) {\n\n        /* ** プログラムここから ** */\n        return;\n        return;\n",
          "        /* a * / b */\n"},
         {}},
        {"jumps without a target or counter",
         [](CTamar2Doc&, CRoutine& main) {
             Writer body(main);
             // The counter "77" names no variable, so the counter line carries the error text. A
             // GOTO with no target writes goto !error!, leaving both for the compiler to report.
             body.For("2", "77", [](Writer&) {}).Jump(JUMP_GOTO);
         },
         {"            !No such value! = loop00;", "        goto !error!;\n"},
         {}},
    };
    return cases;
}

// Runs every case above through the shared template check for C.
TEST(CTemplates, PiecesOfTheSource) {
    ExpectTemplates(SourceLanguage::C, Cases());
}

// AssignmentText turns one chart assignment text into its C form without writing a whole source.
// Here only random and abs change spelling, while sqrt and pow are kept.
TEST(CTemplates, AssignmentsRenameOnlyLibraryFunctions) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    const std::string word = AddVariable(main, "int", TYPE_INT);  // C calls it int_
    const std::string s = AddVariable(main, "s", TYPE_TEXT);       // no text the reader reads
    RecordingHost host;
    CCodeGenC generator(document, host);
    // Row pairs a chart text with the exact C expected from it.
    struct Row {
        std::string text;
        std::string c;
    };
    // Traced rows: an unclosed pow( passes through as written, and "&%v" alone becomes !error!.
    // Text with no items stays unchanged. An index that calls floor is wrapped in (int) once, and
    // one already starting with (int) is not wrapped again.
    const Row rows[] = {
        {V(r) + "=" + F("random"), "r= _random()"},
        {V(r) + "=" + F("abs") + "(r)+" + F("sqrt") + "(2)", "r=fabs(r)+sqrt(2)"},
        {E(a, "1") + "=" + E(a, V(r)) + "+1", "a[1]=a[r]+1"},
        {V(r) + "=" + F("pow") + "(r,2", "r=pow(r,2"},
        {V(r) + "=&%v", "r=!error!"},
        {"no items", "no items"},
        // an index that calls floor is cut to an int, once, whether the text reads or not
        {E(a, F("floor") + "( r )") + "=" + V(word), "a[(int)floor( r )]=int_"},
        {E(a, "(int)" + F("floor") + "(r)") + "=1", "a[(int)floor(r)]=1"},
        {V(s) + "=" + E(a, F("floor") + "(r)") + "+\"x\"", "s=a[(int)floor(r)]+\"x\""},
        // a damaged item gives its error text and the rest of the text follows
        {V(word) + "=&%&%+" + F("abs") + "(r)", "int_=!error!+fabs(r)"},
    };
    for (const Row& row : rows) {
        // The chart text is streamed on failure so the failing row can be told apart.
        EXPECT_EQ(generator.AssignmentText(main, row.text), row.c) << row.text;
    }
}

// Names C cannot take get "_" after them, characters no name holds become "_"; a changed
// name that meets another of its routine, or a routine's, is numbered. Names that need no
// change keep it.
TEST(CTemplates, NamesCDoesNotTake) {
    // Besides main's variables, the names of two routines, double and half, are checked, since a
    // variable's new name must not meet a routine's name either.
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "names");
    // double is a C keyword, so this int routine is written double_, while its retValue keeps its
    // name.
    CRoutine& twice = *document.AddRoutine(TYPE_INT, "double", VariableTable(), "");
    document.AddRoutine(-1, "half", VariableTable(), "");
    const std::pair<std::string, std::string> variables[] = {
        {"do", "do__2"},   {"do_", "do_"},       {"a b", "a_b_2"},       {"a_b", "a_b"},     {"1st", "_1st"},
        {"x-1", "x_1"},    {"NULL", "NULL_"},    {"printf", "printf_"},  {"_Xy", "_Xy_"},    {"half", "half_2"},
        {"合・計", "合・計"}, {"合　計", "合_計"}, {"x", "x"},
    };
    for (const auto& [name, cName] : variables) {
        // The names are added through J and compared after cp932::ToUtf8, so the expected names in
        // the table are written in UTF-8.
        AddVariable(main, J(name), TYPE_INT);
    }
    // This direct text checks that renaming reaches into instruction text. Variables and the
    // routine double take their C names, the call half() stays the routine's, and the "do" string
    // and the 'x' character are left alone.
    Writer(main).Plain(ORDER_DIRECT, "half = half() + double(do) + sizeof(\"do\") + 'x'");
    RecordingHost host;
    CCodeGenC generator(document, host);
    for (const auto& [name, cName] : variables) {
        EXPECT_EQ(cp932::ToUtf8(generator.NameOf(*main.FindVariableByName(J(name)))), cName) << name;
    }
    EXPECT_EQ(generator.NameOf(twice), "double_");
    EXPECT_EQ(generator.NameOf(*twice.FindVariableByName("retValue")), "retValue");
    // half keeps its name because the variable took the number instead.
    EXPECT_EQ(generator.NameOf(*document.FindRoutine("half")), "half");
    EXPECT_EQ(generator.NameOf(main), "main");
    // WriteSource returns an optional that is dereferenced directly, so the test expects this
    // program to yield a source.
    const std::string source = *generator.WriteSource();
    EXPECT_NE(source.find("        half_2 = half() + double_(do__2) + sizeof(\"do\") + 'x';\n"), std::string::npos);
    EXPECT_NE(source.find("    int  double_() {\n"), std::string::npos);
}

}  // namespace
