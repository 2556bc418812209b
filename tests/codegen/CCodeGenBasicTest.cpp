// The BASIC templates, piece by piece: line numbers, the routine head, the node kinds, the
// conditions and the display pictures; and the lines of the classic form, which count bytes
// and never split a double-byte character.

#include <gtest/gtest.h>

#include <functional>

#include "codegen/CCodeGenBasic.h"
#include "codegen/ChainWriter.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// One generator case. `what` names the case and also supplies its test name. `build` adds
// variables and nodes to main.
struct Case {
    const char* what;
    std::function<void(CTamar2Doc&, CRoutine& main)> build;
    std::vector<std::string> present;  // UTF-8 pieces the source holds
    // Pieces that must not appear anywhere in the source.
    std::vector<std::string> absent;
};

// Sets the text form before WriteSource so that the source comes out in that form. The result is
// used as is, so each case expects generation to succeed.
std::string Generate(CTamar2Doc& document, TextForm form = TextForm::Utf8Lf) {
    RecordingHost host;
    CCodeGenBasic generator(document, host);
    generator.SetTextForm(form);
    return *generator.WriteSource();
}

// Builds on the main routine of a new document titled test.pg1, so every case starts from the same
// lines.
std::string GenerateMain(const std::function<void(CTamar2Doc&, CRoutine&)>& build, TextForm form = TextForm::Utf8Lf) {
    CTamar2Doc document;
    document.OnNewDocument();
    document.SetTitle("test.pg1");
    build(document, *document.FindRoutine("main"));
    return Generate(document, form);
}

// Static, so the vector is built once and outlives ValuesIn. Each piece is found verbatim, line
// numbers included. Line numbers step by 10 from 1000, so one extra declaration line shifts every
// later number in the pieces below.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a program without variables",
         [](CTamar2Doc&, CRoutine&) {},
         {"1000 WIDTH 255\n1010 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/\n1020 REM t a m a r i s k 1.21\n",
          "1060 REM _/_/_/_/_/_/_/_/_/_/_/_/_/_/_/\n\n1070 REM main-Routine (メインルーチンです)\n\n"
          "1080 REM ** プログラムここから **\n1220     END\n1230 REM ** プログラムここまで **\n  \n"},
         {"** 変数 **", "DEF FN"}},
        {"the power function: four library lines before the variables",
         [](CTamar2Doc&, CRoutine& main) {
             // pow(2,3) becomes (2^3) inline. FNPOW is still defined at 1230, but "FNPOW(2" is
             // absent, which shows it is never called.
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             Writer(main).Assign(V(r) + "=" + F("pow") + "(2,3)");
         },
         {"1200 REM ---- 以下自動生成関数 ----\n1210 REM *- べき乗 ---------------*\n"
          "1220 REM | Basicでは p^q とも書けます\n1230   DEF FNPOW(p,q)=p^q\n1240 REM ** 変数 **\n",
          "    r=(2^3)\n"},
         {"FNPOW(2"}},
        {"declarations: comments, types, arrays, loop indexes",
         [](CTamar2Doc&, CRoutine& main) {
             main.AddVariable("x", TYPE_INT, "count");
             main.AddVariable("l", TYPE_LONG, "");
             main.AddArrayVariable("a", TYPE_REAL + TYPE_ARRAY_OFFSET, "", 10);
             // A counted loop of 2 with no counter variable still declares loop00 in the
             // loop-variable section.
             Writer(main).For("2", "", [](Writer&) {});
         },
         {"1200 REM ** 変数 **\n1210 REM count\n1220   REM DEFINT  x\n1230   REM DEFINT l\n"
          "1240   REM DEFDBL  a\n1250   DIM a(10)\n1260 REM -------------------(以下ループ用変数)\n"
          "1270   REM DEFINT  loop00\n1280 REM -------------------(ここまで)\n1290 REM ** プログラムここから **\n"},
         {"REM loopindex*"}},
        {"a branch with two empty branches",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             // The IF at 1260 jumps to YES at 1270 or NO at 1290. YES ends with GOTO 1300, the
             // line that closes the branch.
             Writer(main).If({R(V(x), EQ, "1")}, 1, [](Writer&, Writer&) {});
         },
         {"1260     IF (x=1) THEN GOTO 1270 ELSE GOTO 1290\n1270 REM YES 処理\n1280       GOTO 1300\n"
          "1290 REM NO 処理\n1300 REM IF文ここまで\n1310     END\n"},
         {}},
        {"while loop left and passed on; repeat loop negated as a whole",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             const std::string b = AddVariable(main, "b", TYPE_INT);
             // The while test jumps past the loop (1310) when false. BREAK goes to 1310 and
             // CONTINUE to 1300, the GOTO back to 1270. The two-part repeat condition a=1 and b=2
             // is negated to a<>1 OR b<>2.
             Writer(main)
                 .Loop(ORDER_WHILE, {R(V(a), LT, "5")}, 1,
                       [](Writer& loop) { loop.Jump(JUMP_BREAK).Jump(JUMP_CONTINUE); })
                 .Loop(ORDER_REPEAT, {R(V(a), EQ, "1"), R(V(b), EQ, "2")}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {"&%bt&%"}, 1, [](Writer&) {});
         },
         {"1270     IF (a<5) THEN ELSE GOTO 1310  : REM a が 5より小さい時の間繰り返し\n"
          "1280       GOTO 1310 :REM BREAK\n1290       GOTO 1300 :REM CONTINUE\n1300     GOTO 1270 \n",
          "1310 REM a が 1と等しいかつ b が 2と等しい時まで繰り返し\n1320     IF (a<>1 OR b<>2) THEN GOTO 1310 \n",
          "1340     IF (0) THEN GOTO 1330 \n"},
         {}},
        {"counted loop with a counter; input; assignment; direct code",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string c = AddVariable(main, "c", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_INT, 3);
             // The counter gets numbers between the tens: 1300 sets loop00 to 0, 1301 tests it and
             // 1302 copies it into c. The prompt's "[0]" becomes "(0)". Assigning to the integer c
             // wraps the real value in CVI(MKI$(...)).
             Writer(main)
                 .For("3", c, [&](Writer& loop) { loop.Input(E(a, V(c)), J("値[0]は?")); })
                 .Assign(V(c) + "=" + F("random") + "*" + F("sqrt") + "(" + F("floor") + "(2.5))")
                 .Plain(ORDER_DIRECT, "PRINT a[1]");
         },
         {"1300     loop00=0\n1301     IF loop00>=(3) THEN GOTO 1330\n1302     c=loop00\n",
          "1320     loop00=loop00+1 : GOTO 1301\n1330 ", "      PRINT \"値(0)は?\":GOSUB 1370 : a(c)=VAL(KB.NUMBER$)\n",
          "1370 REM ---- 整数の読み込み",
          "    c=CVI(MKI$(RND(1)*SQR(INT(2.5))))\n", " PRINT a(1)\n"},
         {"random()", "DEF FN"}},
        {"functions BASIC lacks are written with its own, as C computes them; defined too",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // mod, tanh, atan and acos are expanded inline. FNMOD, FNTANH and FNACOS are still
             // defined but never called, and functions not used are not defined at all.
             Writer(main).Assign(V(r) + "=" + F("mod") + "(7,2)+" + F("tanh") + "(1)+" + F("atan") + "(1)+" +
                                 F("acos") + "(1)");
         },
         {"  DEF FNMOD(p,q)=CVI(MKI$(p)) MOD CVI(MKI$(q))\n", "  DEF FNTANH(p)=", "  DEF FNACOS(p)=",
          "    r=(7-2*CVI(MKI$(7/2)))+(1-2/(EXP(2*1)+1))+ATN(1)+(2*ATN(1)-2*ATN(1/(1+SQR(1-1^2))))\n"},
         {"FNASIN", "FNSINH", "FNCOSH", "FNTRUNC", "FNPOW", "=FNMOD", "+FNTANH", "+FNACOS"}},
        {"a division of two integers keeps the whole part wherever it stands, chained too",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             const std::string a = AddArray(main, "a", TYPE_INT, 4);
             // Only integer-by-integer division is wrapped: (x + 1) / 2 is, while r/2 and the /2.0
             // are not. x/2/3 is wrapped twice, once per division.
             Writer(main)
                 .Assign(V(r) + "=(" + V(x) + " + 1) / 2 + " + V(r) + "/2 + " + F("mod") + "(" + V(x) + ",3)/2.0")
                 .Assign(V(x) + "=" + V(x) + "-" + V(x) + "/10*10")
                 .Assign(E(a, V(x) + "/2/3") + "=" + F("mod") + "(" + V(x) + "/2/3,4)")
                 .Display(E(a, V(x) + "/3"));
         },
         {"    r=CVI(MKI$((x + 1) / 2)) + r/2 + (x-3*CVI(MKI$(x/3)))/2.0\n", "    x=x-CVI(MKI$(x/10))*10\n",
          "    a(CVI(MKI$(CVI(MKI$(x/2))/3)))=(CVI(MKI$(CVI(MKI$(x/2))/3))-4*CVI(MKI$(CVI(MKI$(CVI(MKI$(x/2))/3))/4)))\n",
          "PRINT USING \" ######## \";a(CVI(MKI$(x/3)))\n"},
         {"FNTRUNC"}},
        {"an integer that may be -0 meeting a real is made 0; mod cuts a real argument; text C would "
         "read otherwise than BASIC stays as typed",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // -x * 0 gains "+0" before meeting the real r. In mod, r is cut with CVI(MKI$(r)) and
             // 0x1F becomes 31. "x % 3/2" keeps its text and is wrapped as a whole for the integer
             // x.
             Writer(main)
                 .Assign(V(r) + "=-" + V(x) + " * 0 + " + V(r))
                 .Assign(V(x) + "=" + F("mod") + "( " + V(r) + " ,0x1F)")
                 .Assign(V(x) + "=" + V(x) + " % 3/2");
         },
         {"    r=(-x * 0+0) + r\n", "    x=(CVI(MKI$(r))-31*CVI(MKI$(CVI(MKI$(r))/31)))\n", "    x=CVI(MKI$(x % 3/2))\n"},
         {}},
        {"display pictures by type and format",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string i = AddVariable(main, "i", TYPE_INT);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // Each format suffix picks its own field in the PRINT USING template. The literal
             // "#", "&" and "!" are written with "_" before them, and the comma in "plain, text"
             // disappears from the printed text.
             Writer(main)
                 .Display("a=" + V(i) + "," + V(r) + V(r, "d") + V(r, "x") + V(r, "e3") + V(r, "e") + V(r, "f3") +
                          V(r, "f") + V(r, "q") + " #&!")
                 .Display("plain, text");
         },
         {"    PRINT USING \"a= ########  ######.####  ########## & ###.###  ##########.####  +#.### "
          " +#.######## /error! _#_&_!\";i,r,CVI(MKI$(r)),HEX$(CVI(MKI$(r))),r,r,r,r,r\n",
          "    PRINT \"plain text\"\n"},
         {}},
        {"an element whose index the printer leaves to the plain translation, amid a printed expression",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string j = AddVariable(main, "j", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_INT, 4);
             // These indexes are copied as typed: "j % 2" and " j" keep their spaces, while "-j"
             // becomes 0-j.
             Writer(main)
                 .Assign(V(x) + "=" + E(a, V(j) + " % 2") + "+" + V(j) + "/2+" + E(a, V(j)))
                 .Display(E(a, "-" + V(j)) + E(a, V(j) + " % 2") + E(a, " " + V(j)));
         },
         {"    x=a(j % 2)+CVI(MKI$(j/2))+a(j)\n",
          "    PRINT USING \" ########  ########  ######## \";a(0-j),a(j % 2),a( j)\n"},
         {}},
        {"names the interpreter cannot read are written under their identifier",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string k = AddVariable(main, J("回数"), TYPE_INT);
             const std::string n = AddVariable(main, "name", TYPE_INT);
             // The two variables are renamed V.1 and V.2 in the order they are declared, both in
             // declarations and in uses.
             Writer(main).Assign(V(k) + "=" + V(n)).Display(J("回数=") + V(k));
         },
         {"  REM DEFINT  V.1\n", "  REM DEFINT  V.2\n", "    V.1=V.2\n", "PRINT USING \"回数= ######## \";V.1\n"},
         {"DEFINT  name"}},
    };
    return cases;
}

class BasicTemplate : public ::testing::TestWithParam<Case> {};

// Every present piece must be found and no absent piece may be, with the whole source shown on
// failure.
TEST_P(BasicTemplate, SourceHoldsThePieces) {
    const std::string source = GenerateMain(GetParam().build);
    for (const std::string& piece : GetParam().present) {
        EXPECT_NE(source.find(piece), std::string::npos) << "missing:\n" << piece << "\nin:\n" << source;
    }
    for (const std::string& piece : GetParam().absent) {
        EXPECT_EQ(source.find(piece), std::string::npos) << "unexpected: " << piece << "\nin:\n" << source;
    }
}

// Test names may hold only letters, digits and "_", so each other character of `what` becomes "_".
// The cast keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Cases, BasicTemplate, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

// The lines of a source in its form, without their line ends.
std::vector<std::string> Lines(const std::string& source, TextForm form) {
    std::vector<std::string> lines;
    // The Shift JIS form ends lines with CR LF and the UTF-8 form with LF alone.
    const std::string end = form == TextForm::ShiftJisCrLf ? "\r\n" : "\n";
    // Text after the last line end is not returned.
    for (std::size_t start = 0, found; (found = source.find(end, start)) != std::string::npos; start = found + end.size()) {
        lines.push_back(source.substr(start, found - start));
    }
    return lines;
}

// The Shift JIS form counts 2 bytes per character. The two comments, one with a leading "x" and
// one without, put those characters at odd and at even byte offsets. A split character would
// decode to U+FFFD (EF BF BD).
TEST(BasicLines, LongCommentsAreCutAndLongDisplaysSplitToWhatTheInterpreterReads) {
    // "ソ" (83 5C) and "ー" (81 5B): second bytes equal to "\" and "[".
    std::string longText;
    for (int i = 0; i < 200; ++i) {
        longText += J(i % 2 == 0 ? "ソ" : "ー");
    }
    for (TextForm form : {TextForm::ShiftJisCrLf, TextForm::Utf8Lf}) {
        const std::string source = GenerateMain(
            [&](CTamar2Doc&, CRoutine& main) {
                Writer(main).Plain(ORDER_COMMENT, "x" + longText).Display("x" + longText).Plain(ORDER_COMMENT, longText);
            },
            form);
        std::size_t cut = 0;
        for (const std::string& line : Lines(source, form)) {
            ASSERT_LE(line.size(), CCodeGenBasic::kLineBytes);
            // A comment line (" REM " right after the four-digit number) that is longer than
            // kLineBytes - 3 is taken to have been cut.
            if (line.find(" REM ") == 4 && line.size() > CCodeGenBasic::kLineBytes - 3) {
                ++cut;
            }
            const std::string utf8 = form == TextForm::ShiftJisCrLf ? cp932::ToUtf8(line) : line;
            EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "a split character in " << utf8;
        }
        EXPECT_EQ(cut, 2u);  // the two comments; the display goes on over lines of its own
        std::string utf8 = form == TextForm::ShiftJisCrLf ? cp932::ToUtf8(source) : source;
        // Dropping CR lets the same "\n" searches work for both forms.
        std::erase(utf8, '\r');
        EXPECT_NE(utf8.find("\n1230     PRINT \"x"), std::string::npos) << utf8;
        // The first PRINT ends with ";" so that the continuation at 1231 prints on the same output
        // line.
        EXPECT_NE(utf8.find("\";\n1231     PRINT \""), std::string::npos) << utf8;
    }
}

TEST(BasicLines, BracketsBecomeRoundButNeverInsideADoubleByteCharacter) {
    // "ー" is 81 5B: its second byte is "[" and stays.
    const std::string source = GenerateMain(
        [](CTamar2Doc&, CRoutine& main) { Writer(main).Display(J("[ー]ソ")); }, TextForm::ShiftJisCrLf);
    // The ASCII "[" and "]" become "(" and ")".
    EXPECT_NE(source.find("PRINT \"(" + J("ー") + ")" + J("ソ") + "\"\r\n"), std::string::npos) << source;
}

TEST(BasicLines, TemplateNeverHoldsASecondByteThatIsAFormatCharacter) {
    // "表" is 95 5C: in a PRINT USING template its second byte would start a string field.
    const std::string source = GenerateMain(
        [](CTamar2Doc&, CRoutine& main) {
            const std::string x = AddVariable(main, "x", TYPE_INT);
            Writer(main).Display(J("表示, x=") + V(x) + J("個"));
        },
        TextForm::ShiftJisCrLf);
    // The comma is dropped and the text holding "表" moves out of the template into a string
    // argument for the "&" field, so only "個" stays in the template.
    EXPECT_NE(source.find("PRINT USING \"& ######## " + J("個") + "\";\"" + J("表示 x=") + "\",x\r\n"), std::string::npos)
        << source;
}

TEST(BasicLines, LaterRoutinesGoOnAfterTheLinesOfTheFirst) {
    CTamar2Doc document;
    document.OnNewDocument();
    document.SetTitle("two.pg1");
    // Index -1 puts the new routine first: its RETURN stands at 1220, and main's lines go on from
    // 1240.
    document.AddRoutine(-1, "sub", VariableTable(), "");
    const std::string source = Generate(document);
    // The new routine stands first; main follows it.
    EXPECT_NE(source.find("1220     RETURN\n1230 REM ** プログラムここまで **\n  \n1240 REM main-Routine (" +
                          std::string("メインルーチンです)\n\n1250 REM ** プログラムここから **\n1270     END\n")),
              std::string::npos)
        << source;
}

}  // namespace
