// The Java templates, piece by piece, the refusal of programs with a goto, and the places
// where the generated Java differs from the classic templates so that javac takes it and it
// prints what the C run prints (the end-to-end runs prove those compile and run).

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "codegen/CCodeGenJava.h"
#include "codegen/ChainWriter.h"
#include "codegen/TemplateCases.h"
#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

const std::vector<TemplateCase>& Cases() {
    // Built once; each case names a document setup, texts the Java source must hold and texts it
    // must not hold.
    static const std::vector<TemplateCase> cases = {
        {"one integer, an assignment and a display",
         [](CTamar2Doc& document, CRoutine& main) {
             // The title hello.pg1 gives the class name hello; with only an assignment and a
             // display no support section is written, so the source ends right after main.
             document.SetTitle("hello.pg1");
             const std::string x = AddVariable(main, "x", TYPE_INT);
             Writer(main).Assign(V(x) + "=1").Display(V(x));
         },
         {"import java.io.*;\n\nclass hello {\n\n/* _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/ */\n",
          "/* main-Routine (メインルーチンです) */\n\n"
          "    public static void  main(String args[]) {\n"
          "\n"
          "        /* ** 変数 ** */\n"
          "\n"
          "        int x=0;        /* no comment */\n"
          "\n"
          "        /* -------------------(以下ループ用変数) */\n"
          "        /* -------------------(ここまで) */\n"
          "\n"
          "        /* ** プログラムここから ** */\n"
          "        x=1;\n"
          "        System.out.println(x);\n"
          "        return;\n"
          "        /* ** プログラムここまで ** */\n"
          "    }\n\n}"},
         {"補助関数", "readInteger", "mod("}},
        {"a program without variables",
         [](CTamar2Doc&, CRoutine&) {},
         {"    public static void  main(String args[]) {\n\n        /* ** プログラムここから ** */\n"},
         {"** 変数 **"}},
        {"random only: no support functions",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             const std::string v = AddVariable(main, "randomValue", TYPE_REAL);
             // Math.random() needs no helper of its own, so neither the support heading nor its
             // rule line appears.
             Writer(main).Assign(V(r) + "=" + F("random") + "*2").Assign(V(v) + "=" + V(r));
         },
         {"        r=Math.random()*2;\n", "        randomValue=r;\n", "    }\n\n}"},
         {"//////", "補助関数"}},
        {"sqrt only: the support heading alone",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // Math.sqrt alone still brings the support heading, though no helper follows it.
             Writer(main).Assign(V(r) + "=" + F("sqrt") + "(" + V(r) + ")");
         },
         {"        r=Math.sqrt(r);\n", "    }\n\n\n    //////////////////////////\n    /* 補助関数（以下自動生成） */\n\n}"},
         {"mod(", "read()"}},
        {"the remainder",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string m = AddVariable(main, "m", TYPE_INT);
             // Using mod adds the int version and a double version that casts both arguments and
             // calls it.
             Writer(main).Assign(V(m) + "=" + F("mod") + "(17,5)");
         },
         {"        m=mod(17,5);\n",
          "    /* 補助関数（以下自動生成） */\n\n    /* ** 剰余関数 ** */\n\n"
          "    public static int mod(int a,int b) {\n        return a%b;\n    }\n"
          // C converts real arguments on the call; Java is given the conversion
          "    public static int mod(double a,double b) {\n        return mod((int)a,(int)b);\n    }\n"},
         {}},
        {"arrays",
         [](CTamar2Doc&, CRoutine& main) {
             AddArray(main, "a", TYPE_INT, 5);
             // Arrays are created with new at their size, and no i_init text is written.
             AddArray(main, "b", TYPE_REAL, 2);
         },
         {"        int  [] a = new int [5];        /* no comment */\n",
          "        double  [] b = new double [2];        /* no comment */\n"},
         {"i_init"}},
        {"keyboard input",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // Each prompt is printed with println, its quotes and backslashes escaped, and the
             // target's type picks readDouble or readInteger. Input adds one reader section that
             // parses the number at the start of a line and returns 0 when none parses.
             Writer(main).Input(V(r), "Value").Input(V(x), "50% \"q\" \\").Input(V("99"), "?");
         },
         {"        System.out.println(\"Value\");\n        r = readDouble();\n",
          "        System.out.println(\"50% \\\"q\\\" \\\\\");\n        x = readInteger();\n",
          "        !No such value!;\n",  // a variable that is gone: the rendering's error, for javac to show
          "    //////////////////////////\n    /* 補助関数（以下自動生成） */\n\n\n"
          "    //////////////////////////\n    /* 読み込み関数 */\n"
          // one reader for the whole run, not one per call
          "    static BufferedReader inputStream\n    \t = new BufferedReader(new InputStreamReader(System.in));\n"
          "    public static String read() {\n        try {\n            return inputStream.readLine();\n"
          "        } catch (java.io.IOException e) {// 読み込み時例外処理\n"
          "            System.out.println(\"Could not get input. Sorry.\");\n            System.exit(0);\n"
          "            return \"\";\n        }\n    }\n"
          // the number at the start of the line, as the C scan reads it
          "    public static String leadingNumber(String form) {\n"
          "        java.util.regex.Matcher number = java.util.regex.Pattern.compile(\"\\\\s*(\" + form + \")\").matcher(read());\n"
          "        return number.lookingAt() ? number.group(1) : \"\";\n    }\n"
          "    public static int readInteger() { \n        try {\n"
          "            return (int)Long.parseLong(leadingNumber(\"[+-]?\\\\d+\"));\n"
          "        } catch(Exception e) {\n            return 0;\n        }\n    }\n"
          "    public static double readDouble() {\n        try {\n"
          "            return Double.valueOf(leadingNumber(\"[+-]?(\\\\d+[.]?\\\\d*|[.]\\\\d+)([eE][+-]?\\\\d+)?\")).doubleValue();\n"
          "        } catch(Exception e) {\n            return 0;\n        }\n    }\n\n}"},
         {}},
        {"statements",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             const std::string i = AddVariable(main, "i", TYPE_INT);
             // Flag 0 joins the two conditions with ||. The counted loop copies loop00 into i each
             // pass, and the repeat loop becomes do ... while with its until condition negated.
             Writer(main)
                 .If({R(V(a), LT, "1"), R(V(a), EQ, "5")}, 0,
                     [&](Writer& yes, Writer& no) {
                         yes.Assign(V(a) + "=2");
                         no.Assign(V(a) + "=3");
                     })
                 .For("10", i, [](Writer& loop) { loop.Plain(ORDER_COMMENT, "note"); })
                 .Loop(ORDER_WHILE, {R(V(a), GT, "0")}, 1,
                       [&](Writer& loop) {
                           loop.Assign(V(a) + "=" + V(a) + "-1")
                               .If({R(V(a), EQ, "3")}, 1, [](Writer& yes, Writer& no) {
                                   yes.Jump(JUMP_CONTINUE);
                                   no.Jump(JUMP_BREAK);
                               });
                       })
                 .Loop(ORDER_REPEAT, {R(V(a), GT, "5")}, 1, [&](Writer& loop) { loop.Plain(ORDER_DIRECT, "a++"); })
                 .Plain(ORDER_CALL, "f(a)");
         },
         {"        if (a<1 || a==5) {\n            //YES 処理\n            a=2;\n        } else {\n"
          "            //NO 処理\n            a=3;\n        }\n",
          "        for (loop00 = 0;loop00<10;loop00++) {\n            i = loop00;            /* 回数カウンタ */\n"
          "            //note\n        }\n",
          "        while (a>0) {\n",
          // both branches leave: javac must still reach the code after the branch
          "                if (true) continue;\n", "                if (true) break;\n",
          "        do {\n            a++;\n        } while (!(a>5));\n", "        f(a);\n"},
         {}},
        {"a break before the loop end needs no guard",
         [](CTamar2Doc&, CRoutine& main) {
             // A break that is the loop's last statement is written bare.
             Writer(main).For("3", "", [](Writer& loop) { loop.Jump(JUMP_BREAK); });
         },
         {"        for (loop00 = 0;loop00<3;loop00++) {\n            break;\n        }\n"},
         {"if (true)"}},
        {"loops on a constant condition",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             // A condition made only of constants is wrapped in Boolean.valueOf, so javac does not
             // see a constant expression; a constant mixed with a variable test, or in an if, is
             // written plain. &%bt&% renders true and &%bf&% false.
             Writer(main)
                 .Loop(ORDER_WHILE, {"&%bt&%"}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {"&%bf&%", "&%bf&%"}, 0, [](Writer&) {})
                 .Loop(ORDER_WHILE, {R(V(a), GT, "0"), "&%bt&%"}, 0, [](Writer&) {})
                 .If({"&%bt&%"}, 1, [](Writer&, Writer&) {});
         },
         {"        while (Boolean.valueOf(true)) {\n", "        } while (!(Boolean.valueOf(false || false)));\n",
          "        while (a>0 || true) {\n", "        if (true) {\n"},
         {}},
        {"routines",
         [](CTamar2Doc& document, CRoutine& main) {
             VariableTable subArguments;
             subArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
             // The sub's End is written as if (true) return; ahead of the closing return, so that
             // return stays reachable.
             CRoutine& sub = *document.AddRoutine(-1, "sub", std::move(subArguments), "s");
             Writer(sub).End();
             VariableTable functionArguments;
             functionArguments.Add(std::make_unique<CVariableArray>("hyou", TYPE_REAL + TYPE_ARRAY_OFFSET, "", 3, "a1"));
             functionArguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a2"));
             document.AddRoutine(TYPE_REAL, "f", std::move(functionArguments), "c */ d");
             Writer(main).Plain(ORDER_COMMENT, "a */ b \\u \\\\u");
         },
         {"/* f-Routine (c * / d) */\n\n    public static double  f(double hyou[],int n) {\n",
          "        double retValue=0;        /* この変数に関数の値を代入してください */\n",
          "        return retValue;\n        /* ** プログラムここまで ** */\n    }\n",
          "    public static void  sub(int atai) {\n\n        /* ** プログラムここから ** */\n"
          "        if (true) return;\n        return;\n",
          // javac reads "\u" as a character even in a comment
          "        //a */ b \\\\u \\\\u\n"},
         {}},
    };
    return cases;
}

TEST(JavaTemplates, PiecesOfTheSource) {
    ExpectTemplates(SourceLanguage::Java, Cases());
}

TEST(JavaTemplates, AProgramWithAGotoAnywhereIsRefusedOnce) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& sub = *document.AddRoutine(-1, "sub", VariableTable(), "s");
    Writer body(sub);
    body.Display("a").Jump(JUMP_GOTO);
    // The goto in a subroutine, not in main, targets the display just before it.
    static_cast<COrderJump*>(body.Last())->target = body.Last()->prev;
    RecordingHost host;
    // A file choice is offered, yet nothing may be written.
    host.choices = {OutputFileChoice{"/nonexistent", "x.java", TextForm::Utf8Lf}};
    CCodeGenJava generator(document, host);
    // The refusal is known at construction: WriteSource gives no text, and the single message
    // comes from Generate even after the two calls before it.
    EXPECT_TRUE(generator.IsAborted());
    EXPECT_FALSE(generator.WriteSource().has_value());
    generator.Generate();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Goto文が使われているプログラムは\nJavaで出力することが出来ません。");
    EXPECT_EQ(host.messages[0].caption, "終了");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    // No file is proposed and no path is recorded.
    EXPECT_TRUE(host.proposals.empty());
    EXPECT_TRUE(generator.GetWrittenPath().empty());
}

TEST(JavaTemplates, BreakAndContinueAreNoReason) {
    CTamar2Doc document;
    document.OnNewDocument();
    Writer(*document.FindRoutine("main")).For("3", "", [](Writer& loop) {
        loop.Jump(JUMP_BREAK).Jump(JUMP_CONTINUE);
    });
    RecordingHost host;
    CCodeGenJava generator(document, host);
    EXPECT_FALSE(generator.IsAborted());
    EXPECT_TRUE(host.messages.empty());
}

// The class is named after the program; a name Java cannot take is made one. The class is
// not public, so the file may be named as the learner likes.
TEST(JavaTemplates, ClassNames) {
    // Traced from the rows: the name ends at the first dot, characters a Java name cannot hold
    // become _, a leading digit gets a leading _, the keyword new and the name Math, which the
    // generated code uses for Math.sqrt and Math.random, get a trailing _, and non-ASCII letters
    // and $ are kept.
    const std::pair<std::string, std::string> rows[] = {
        {"abc.pg1", "abc"},       {"a.b.pg1", "a"},           {"1st-try.pg1", "_1st_try"},
        {"new.pg1", "new_"},      {"日本語ソ.pg1", "日本語ソ"}, {"計算　１・２.pg1", "計算_１_２"},
        {"$x_y.pg1", "$x_y"},     {"Math.pg1", "Math_"},
    };
    for (const auto& [title, name] : rows) {
        CTamar2Doc document;
        document.OnNewDocument();
        document.SetTitle(title);
        RecordingHost host;
        CCodeGenJava generator(document, host);
        EXPECT_EQ(cp932::ToUtf8(generator.ClassName()), name) << title;
        // The class line is checked in the written source, not only the returned name.
        EXPECT_NE(generator.WriteSource()->find("\nclass " + name + " {\n"), std::string::npos) << title;
    }
}

// Variables and methods get Java names; a changed name that meets another of its kind is
// numbered, and a method is never named as a support method. Direct code follows.
TEST(JavaTemplates, NamesJavaDoesNotTake) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    CRoutine& twice = *document.AddRoutine(TYPE_INT, "double", VariableTable(), "");
    CRoutine& reader = *document.AddRoutine(TYPE_INT, "readInteger", VariableTable(), "");
    // A changed name that meets an existing variable is numbered _2, while the unchanged name
    // keeps its place: do_ stays, so do becomes do__2, and a b becomes a_b_2. mod stays a variable
    // name.
    const std::pair<std::string, std::string> variables[] = {
        {"do", "do__2"}, {"do_", "do_"}, {"a b", "a_b_2"}, {"a_b", "a_b"}, {"合・計", "合_計"}, {"合　計", "合_計_2"},
        {"double", "double_"}, {"mod", "mod"},
    };
    for (const auto& [name, javaName] : variables) {
        AddVariable(main, J(name), TYPE_INT);
    }
    Writer(main).Plain(ORDER_DIRECT, "mod = double(do) + readInteger() + \"do\".length()");
    RecordingHost host;
    CCodeGenJava generator(document, host);
    for (const auto& [name, javaName] : variables) {
        EXPECT_EQ(cp932::ToUtf8(generator.NameOf(*main.FindVariableByName(J(name)))), javaName) << name;
    }
    // Routine names follow the same rules: double is a keyword and readInteger a support method's
    // name, so both get _; main stays.
    EXPECT_EQ(generator.NameOf(twice), "double_");
    EXPECT_EQ(generator.NameOf(reader), "readInteger_");
    EXPECT_EQ(generator.NameOf(main), "main");
    // The direct text is expected with the new names, the string "do" untouched, and the right
    // side cast with (int).
    EXPECT_NE(generator.WriteSource()->find("        mod = (int)( double_(do__2) + readInteger_() + \"do\".length());\n"),
              std::string::npos);
}

TEST(JavaTemplates, AssignmentsCallMathAndConvertRealsForIntegers) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    const std::string b = AddArray(main, "b", TYPE_REAL, 3);
    const std::string l = AddVariable(main, "l", TYPE_LONG);
    const std::string c = AddVariable(main, "c", TYPE_CHAR);
    RecordingHost host;
    CCodeGenJava generator(document, host);
    // Traced from the rows: a real value stored into an integer or long target, or used as an
    // index, is cast, while an integer expression is not, and a[1] as an index is left alone. mod
    // stays a helper call and other functions go to Math. An unclosed parenthesis passes through,
    // and a broken item becomes !error!.
    const std::pair<std::string, std::string> rows[] = {
        {V(x) + "=" + V(x) + "/2+1", "x=x/2+1"},
        {V(l) + "=" + V(r) + "/2", "l=(long)(r/2)"},
        {E(a, F("sqrt") + "(" + V(x) + ")") + "=" + V(r), "a[(int)(Math.sqrt(x))]=(int)(r)"},
        // what an index holds makes no real
        {E(a, "0") + "=" + E(a, F("floor") + "(0.5)"), "a[0]=a[(int)(Math.floor(0.5))]"},
        // not read as C: the cast all the same
        {V(x) + "=" + V(c) + "+0.5", "x=(int)(c+0.5)"},
        {V(c) + "=" + V(r), "c=r"},
        {V(x) + "=" + V(r) + "*2", "x=(int)(r*2)"},
        {V(x) + "=7.5", "x=(int)(7.5)"},
        {E(a, V(x)) + "=" + F("floor") + "(" + E(b, "1") + ")", "a[x]=(int)(Math.floor(b[1]))"},
        {E(a, V(x)) + "=" + E(a, "1"), "a[x]=a[1]"},
        {V(x) + "=" + F("mod") + "(" + V(x) + ",3)", "x=mod(x,3)"},
        {V(x) + "=" + F("random") + "*6+1", "x=(int)(Math.random()*6+1)"},
        {V(r) + "=" + F("tanh") + "(" + V(x) + ")+" + F("pow") + "(2,3)", "r=Math.tanh(x)+Math.pow(2,3)"},
        {V(r) + "=" + F("pow") + "(r,2", "r=Math.pow(r,2"},
        {V(r) + "=&%v", "r=!error!"},
        {"no items", "no items"},
    };
    for (const auto& [text, java] : rows) {
        EXPECT_EQ(generator.AssignmentText(main, text), java) << text;
    }
}

// The texts between the values joined by "+"; the values shown as the C run shows them.
TEST(JavaTemplates, DisplayConcatenation) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string b = AddArray(main, "b", TYPE_REAL, 3);
    RecordingHost host;
    CCodeGenJava generator(document, host);
    // Literal text is quoted and escaped and items are joined with +; when two values would come
    // first an empty string leads so Java concatenates instead of adding. Reals go through
    // formatReal with %f unless a suffix says otherwise; on an integer x and f2 are ignored, while
    // on a real d casts and x prints the cast in hex.
    const std::pair<std::string, std::string> rows[] = {
        {"a=" + V(x), "\"a=\" + x"},
        {V(x), "x"},
        {"Hello", "\"Hello\""},
        {"", "\"\""},
        {V(x) + " and " + V(r) + "!", "x + \" and \" + formatReal(\"%f\", r) + \"!\""},  // a real as "%f" shows it
        // two values first would be added
        {V(x) + V(y) + "z", "\"\" + x + y + \"z\""},
        {J("\"ソ\" \\ ") + V(x), J("\"\\\"ソ\\\" \\\\ \" + x")},
        {V(x, "x") + V(x, "f2"), "\"\" + x + x"},  // integers always in decimal
        {V(r, "d") + V(r, "x"), "\"\" + (int)(r) + String.format(\"%X\", (int)(r))"},
        {V(r, "e") + " " + V(r, "e3"), "formatReal(\"%+e\", r) + \" \" + formatReal(\"%+.3e\", r)"},
        {V(r, "f") + " " + E(b, V(x), "f3"), "formatReal(\"%+f\", r) + \" \" + formatReal(\"%+8.3f\", b[x])"},
        {"cut " + V(x) + " here &%v1|", "\"cut \" + x + \" here \" + !error!"},
    };
    for (const auto& [text, java] : rows) {
        EXPECT_EQ(generator.DisplayConcatenation(main, text), java) << text;
    }
}

TEST(JavaTemplates, ShiftJisFormKeepsSecondBytesThatLookLikeBackslashes) {
    CTamar2Doc document;
    document.OnNewDocument();
    Writer(*document.FindRoutine("main")).Display(J("ソ")).Plain(ORDER_COMMENT, J("表\\u"));
    RecordingHost host;
    CCodeGenJava generator(document, host);
    generator.SetTextForm(TextForm::ShiftJisCrLf);
    // The Shift_JIS form ends lines with CR LF; the expected bytes show the double-byte
    // characters' trailing bytes left single, in the string and in the comment, while the real
    // backslash after the second character is doubled.
    const std::string source = *generator.WriteSource();
    EXPECT_NE(source.find("System.out.println(\"\x83\x5c\");\r\n"), std::string::npos);
    EXPECT_NE(source.find("//\x95\x5c\\\\u\r\n"), std::string::npos);
}

}  // namespace
