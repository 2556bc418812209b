// The Fortran templates piece by piece, the fixed-form line and comment cuts in both text
// forms, and the places where the generated Fortran differs from the classic templates so
// that gfortran compiles it and it means what the chart means.

#include <gtest/gtest.h>

#include <functional>

#include "codegen/CCodeGenFortran.h"
#include "codegen/ChainWriter.h"
#include "codegen/TemplateCases.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

const std::vector<TemplateCase>& Cases() {
    // Built once and returned by reference; each case holds a name, a setup of the document and
    // its main routine, texts the Fortran source must hold and, last, texts it must not hold.
    static const std::vector<TemplateCase> cases = {
        {"a program without variables",
         [](CTamar2Doc&, CRoutine&) {},
         {"c     main-Routine (メインルーチンです)\n\nc     \nc     ** プログラムここから **\n      stop\n      end\n"
          "c     ** プログラムここまで **\n      \n"},
         {"** 変数 **", "以下自動生成関数", "subroutine", "function"}},
        {"declarations start at zero; a real array of size 10 has the bounds 0 to 9",
         [](CTamar2Doc&, CRoutine& main) {
             AddVariable(main, "x", TYPE_INT);
             AddVariable(main, "n", TYPE_LONG);
             // Size 10 gives dimension a(0:9), so indexes run 0 to 9; every variable, the array
             // too, is then set to 0 before the program text.
             AddArray(main, "a", TYPE_REAL, 10);
         },
         {"c     ** 変数 **\n      integer x\n      integern\n      double precision a\n      dimension a(0:9)\n\n"
          "c     -------------------(以下ループ用変数)\nc     -------------------(ここまで)\n"
          "      x = 0\n      n = 0\n      a = 0\nc     \n"},
         {}},
        {"displays take the labels 600, 610, ... across routines; literals and items make one format; reals go through realText",
         [](CTamar2Doc& document, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_REAL);
             // Type -1 makes sub a subroutine. Its display takes label 600 and main's take 610 and
             // 620, so format labels are numbered across all routines, 10 apart.
             CRoutine& sub = *document.AddRoutine(-1, "sub", VariableTable(), "");
             Writer(sub).Display("in sub");
             // Traced from the expected text: e3 gives realText(x,0,3,2), f2 gives
             // realText(x,8,2,1), d gives int(x) shown with i0, x gives int(x) shown with z0, e
             // gives realText(x,0,6,2) and f: gives realText(x,8,10,1); the long write goes on
             // after '     &'.
             Writer(main).Display("x=" + V(x)).Display(V(x, "e3") + V(x, "f2") + V(x, "d") + V(x, "x") + V(x, "e") + V(x, "f:"));
         },
         {"      write(*,  600 ) \n  600 format('in sub')\n", "      write(*,  610 ) trim(realText(x,0,6,0))\n  610 format('x=',a)\n",
          "      write(*,  620 ) trim(realText(x,0,3,2)),trim(realText(x,8,2\n     &,1)),int(x),int(x),trim(realText(x,0,6,2)),trim(realText(x,\n"
          "     &8,10,1))\n  620 format(a,a,i0,z0,a,a)\n",
          "      character*64 realText\n", "      character*64 function realText(v,w,d,form)\n",
          "      subroutine sub()\n", "      return\n      end\n"},
         {}},
        {"a counted loop with serial 4 tests its count at label 23 before each pass, goes on at label 20 and is left to label 21",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string i = AddVariable(main, "i", TYPE_INT);
             // The three empty loops come first so the counted loop gets serial 4. loop00 starts
             // at 0; label 23 leaves to 21 once loop00.ge.(10), break goes to 21, and continue
             // goes to 20, which adds 1 and returns to 23.
             Writer(main)
                 .Plain(ORDER_COMMENT, "1")
                 .Loop(ORDER_REPEAT, {"&%bt&%"}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {"&%bt&%"}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {"&%bt&%"}, 1, [](Writer&) {})
                 .For("10", i, [](Writer& loop) { loop.Jump(JUMP_BREAK).Jump(JUMP_CONTINUE); });
         },
         {"      loop00=0\n   23 if (loop00.ge.(10)) go to   21\n      i=loop00\n      go to   21\n      go to   20\n",
          "   20 continue\n      loop00=loop00+1\n      go to   23\n   21 continue\n"},
         {}},
        {"a repeat loop until a.eq.1 tests a.ne.1 at its end; its next pass goes to that test",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             const std::string b = AddVariable(main, "b", TYPE_INT);
             // Flag 1 joins conditions with and, so until a.eq.1 and b.lt.2 becomes the jump-back
             // test a.ne.1 .or. b.ge.2, and the false constant &%bf&% becomes .true.; a continue
             // goes to label 7, the test at the loop end, not to the start at 5.
             Writer(main)
                 .Loop(ORDER_REPEAT, {R(V(a), EQ, "1")}, 1, [](Writer& loop) { loop.Jump(JUMP_CONTINUE); })
                 .Loop(ORDER_REPEAT, {R(V(a), EQ, "1"), R(V(b), LT, "2")}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {"&%bf&%"}, 1, [](Writer&) {});
         },
         {"    5 continue\n", "      go to    7\n", "    7 continue\n      if (a.ne.1) go to    5 \n    6 continue\n",
          "      if (a.ne.1 .or. b.ge.2) go to   15 \n", "      if (.true.) go to   20 \n"},
         {}},
        {"a while loop tests before its body and jumps back to that test",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             // Flag 0 joins with or, so the exit test at the top is a.ge.3 .and. a.ne.a, leaving
             // to label 6; continue and the loop end return to label 5. The long condition comment
             // takes two lines.
             Writer(main).Loop(ORDER_WHILE, {R(V(a), LT, "3"), R(V(a), EQ, V(a))}, 0,
                               [&](Writer& loop) { loop.Assign(V(a) + "=" + V(a) + "+1").Jump(JUMP_CONTINUE); });
         },
         {"    5 continue\nc     a が 3より小さいまたは a が aと等しい時の間繰 \nc     り返し\n"
          "      if (a.ge.3 .and. a.ne.a) go to    6 \n      a=a+1\n      go to    5\n", "      go to    5\n    6 continue\n"},
         {}},
        {"a branch copies its condition into a comment",
         [](CTamar2Doc& document, CRoutine& main) {
             // With 0 the condition comment uses symbols such as ≧ rather than words; 1.5 is
             // written 1.5d0 so it is a double precision constant.
             document.japaneseConditions = 0;
             const std::string a = AddVariable(main, "a", TYPE_INT);
             Writer(main).If({R(V(a), GE, "1.5")}, 1, [](Writer& yes, Writer& no) {
                 yes.Display("y");
                 no.Display("n");
             });
         },
         {"c     もし、a≧1.5 の時ならば\n      if (a.ge.1.5d0) then\nc     YES 処理\n", "      else\nc     NO 処理\n",
          "      endif\nc     条件文終わり\n"},
         {}},
        {"a goto writes its target's label; a goto to a counted loop enters before its index is set",
         [](CTamar2Doc&, CRoutine& main) {
             Writer body(main);
             body.Display("a");
             // Last() is the display just written; as a goto target it is preceded by a continue
             // with label 5.
             COrder* target = body.Last();
             body.For("2", "", [](Writer&) {});
             // After For, Last() is the loop end and head its start; a goto there lands on label
             // 17, before loop00=0, so the counter starts again from 0.
             COrder* loop = static_cast<COrderLoopEnd*>(body.Last())->head;
             body.Jump(JUMP_GOTO, target).Jump(JUMP_GOTO, loop);
         },
         {"    5 continue\n      write(*,", "   17 continue\n      loop00=0\n   18 if (loop00.ge.(2)) go to   16\n", "      go to    5\n      go to   17\n"},
         {}},
        {"library functions get the argument types Fortran wants; reals are double precision constants",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             const std::string n = AddVariable(main, "n", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_INT, 3);
             // sqrt and pow take their arguments through dble and mod through int. Real constants
             // get a d exponent, so 1.5e3 is 1.5d3, .5 is .5d0 and 2E-1 is 2d-1, while 10 stays an
             // integer. pow and random add their functions and the common block; floor is not
             // used, so it is not written.
             Writer(main)
                 .Assign(V(r) + "=" + F("sqrt") + "(" + V(n) + ")+" + F("pow") + "(" + E(a, "1") + "," + F("mod") + "(" +
                         V(r) + ",2))")
                 .Assign(V(r) + "=" + F("random") + "*1.5e3+.5+2E-1+10");
         },
         {"      r=sqrt(dble(n))+pow(dble(a(1)),dble(mod(int(r),int(2))))\n", "      r=random()*1.5d3+.5d0+2d-1+10\n",
          "      double precision pow\n", "      common/dat/ rdm\n      real rdm\n", "      rdm = 0.1641\n",
          "c     ---- 以下自動生成関数 ----\nc     *- べき乗 ---------------*\nc     | Fortranでは p**q とも書けます\n"
          "      double precision function pow(p,q)\n      double precision p,q\n      pow = p**q\n      return\n      end\n",
          "c     *- 乱数 ----------------*\n      function random()\n      common/dat/ rdm\n      rdm = 4.*rdm*(1.-rdm)\n"
          "      random = rdm\n      return\n      end\n"},
         {"floor"}},
        {"keyboard input reads whole lines into integers and reals",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string n = AddVariable(main, "n", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_REAL, 2);
             // The prompt's apostrophe is doubled; an integer is read with readInteger, a real
             // array element with readDouble, and both subroutines are added.
             Writer(main).Input(V(n), "n's value").Input(E(a, V(n)), "a");
         },
         {"      write(*,'(a)') 'n''s value'\n      call readInteger(n)\n", "      call readDouble(a(n))\n",
          "      subroutine readInteger(val)\n", "      subroutine readDouble(val)\n"},
         {}},
        {"routines other than main are subprograms; function types are declared where they may be called",
         [](CTamar2Doc& document, CRoutine&) {
             // The non-ASCII names become ASCII names; the argument's original name stays in a
             // comment, and main declares the function's type so it can call it.
             VariableTable arguments;
             arguments.Add(std::make_unique<CVariable>(J("値"), TYPE_INT, "", "a1"));
             document.AddRoutine(TYPE_REAL, J("半分"), std::move(arguments), "");
         },
         {"      double precision function j94bc95aa(j926c)\nc     j926c : 値\n      integer j926c\n",
          "      j94bc95aa = retValue\n      return\n      end\n", "      double precision j94bc95aa\n"},
         {}},
        {"direct text is a statement of its own",
         [](CTamar2Doc&, CRoutine& main) { Writer(main).Plain(ORDER_DIRECT, "call foo(1)"); },
         {"\n      call foo(1)\n"},
         {}},
    };
    return cases;
}

TEST(FortranTemplate, SourceHoldsTheTemplates) {
    ExpectTemplates(SourceLanguage::Fortran, Cases());
}

// ---------------------------------------------------------------------------------------
// Fixed-form lines

class FortranLines : public ::testing::Test {
protected:
    // Sets the text form on the one shared generator, since cuts are counted in that form's bytes.
    CCodeGenFortran& Generator(TextForm form) {
        generator_.SetTextForm(form);
        return generator_;
    }

    // Declared before generator_ so both are built first; generator_ is constructed from them.
    CTamar2Doc document_;
    RecordingHost host_;
    CCodeGenFortran generator_{document_, host_};
};

TEST_F(FortranLines, ALineOfSeventyCharactersGoesOnInAContinuationLine) {
    // 6 spaces, 63 x and a newline make 70. The cut falls after 65 characters (6 spaces and 59 x),
    // and the last 4 x go on after '     &'.
    const std::string line = std::string(6, ' ') + std::string(63, 'x') + "\n";
    ASSERT_EQ(line.size(), 70u);
    EXPECT_EQ(Generator(TextForm::ShiftJisCrLf).FixedFormLine(line),
              line.substr(0, 65) + "\n     &" + line.substr(65));
    // Outside constants, square brackets become parentheses.
    EXPECT_EQ(Generator(TextForm::ShiftJisCrLf).FixedFormLine("      a(1)=b[2]\n"), "      a(1)=b(2)\n");
}

TEST_F(FortranLines, AConstantCutAtTheLineEndIsClosedAndJoined) {
    // The prefix is 18 characters, so 47 a reach 65; the constant is closed, joined with // and
    // reopened for the last 13 a.
    const std::string text = std::string(6, ' ') + "write(*,*) '" + std::string(60, 'a') + "'\n";
    EXPECT_EQ(Generator(TextForm::Utf8Lf).FixedFormLine(text),
              "      write(*,*) '" + std::string(47, 'a') + "'//\n     &'" + std::string(13, 'a') + "'\n");
    // In a format the pieces are joined with a comma; the 17-character prefix leaves room for 48
    // b, and the brackets inside the constant stay.
    const std::string format = "  600 format('[x]" + std::string(60, 'b') + "')\n";
    EXPECT_EQ(Generator(TextForm::Utf8Lf).FixedFormLine(format),
              "  600 format('[x]" + std::string(48, 'b') + "',\n     &'" + std::string(12, 'b') + "')\n");
    // An apostrophe written twice stays whole on the next line.
    const std::string apostrophe = std::string(6, ' ') + "write(*,*) '" + std::string(46, 'a') + "''b'\n";
    // 18 characters and 46 a make 64, leaving no room for the two apostrophes on this line.
    EXPECT_EQ(Generator(TextForm::Utf8Lf).FixedFormLine(apostrophe),
              "      write(*,*) '" + std::string(46, 'a') + "'//\n     &'''b'\n");
    // A constant that would open at the end of a line opens on the next one.
    const std::string late = std::string(6, ' ') + std::string(58, 'c') + "'dd'\n";
    // 6 spaces and 58 c make 64 characters.
    EXPECT_EQ(Generator(TextForm::Utf8Lf).FixedFormLine(late),
              std::string(6, ' ') + std::string(58, 'c') + "\n     &'dd'\n");
}

// Every line of a Japanese text cut in either form: at most 65 bytes of that form (a
// constant's closing apostrophe and join may follow, never beyond column 72), and no
// double-byte character split.
TEST_F(FortranLines, JapaneseTextIsCutByTheBytesOfEachForm) {
    const std::string japanese = J("ソースの表示：ボール・ポイント・マーク【ー】とソ－トと表と能と十と申と噂と欺と圭と構と蚕と");
    // The second prefix shifts the text by one byte so the cuts fall at other places among the
    // double-byte characters; each form counts its own bytes.
    for (const std::string& prefix : {std::string("      write(*,*) '"), std::string("      write(*,*) 'a")}) {
        for (TextForm form : {TextForm::ShiftJisCrLf, TextForm::Utf8Lf}) {
            const std::string lines = Generator(form).FixedFormLine(prefix + japanese + "'\n");
            std::string joined;
            std::size_t start = 0;
            for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
                std::string_view line = std::string_view(lines).substr(start, end - start);
                // Lines are measured in the form's bytes; 68 is 65 bytes plus a closing apostrophe
                // and //.
                const std::string bytes = form == TextForm::Utf8Lf ? cp932::ToUtf8(line) : std::string(line);
                EXPECT_LE(bytes.size(), 68u) << bytes;
                // Truncating at the full length keeps every byte only when no double-byte
                // character is split at the line end.
                EXPECT_EQ(cp932::Truncate(line, line.size()).size(), line.size()) << bytes;
                // Dropping each close-and-join and each reopening rebuilds the constant, which
                // must match the input without its newline.
                if (line.ends_with("'//")) {
                    line.remove_suffix(3);
                }
                if (start > 0) {
                    ASSERT_TRUE(line.starts_with("     &'"));
                    line.remove_prefix(7);
                }
                joined.append(line);
            }
            EXPECT_EQ(joined, prefix + japanese + "'");
        }
    }
}

TEST_F(FortranLines, CommentsAreCutEvery64BytesAndAtEachLineEnd) {
    // 63 x leave one byte of the 64, too little for a double-byte character, so a space fills it
    // and the character starts the next line. The CR LF ends a comment line and is kept; an empty
    // text still gives one comment line.
    const std::string text = std::string(63, 'x') + J("表") + "yz\r\nsecond";
    EXPECT_EQ(Generator(TextForm::ShiftJisCrLf).CommentLine(text),
              "c     " + std::string(63, 'x') + " \nc     " + J("表") + "yz\r\nc     second\n");
    EXPECT_EQ(Generator(TextForm::ShiftJisCrLf).CommentLine(""), "c     \n");
}

TEST(FortranNames, JapaneseNamesBecomeAsciiNames) {
    // An ASCII name is kept; a name with double-byte characters becomes an ASCII name starting
    // with j, or keeps its leading ASCII letter in front.
    EXPECT_EQ(CCodeGenFortran::FortranName("x1_y"), "x1_y");
    EXPECT_EQ(CCodeGenFortran::FortranName(J("回数")), "j89f19094");
    EXPECT_EQ(CCodeGenFortran::FortranName("a" + J("表")), "a955c");
}

}  // namespace
