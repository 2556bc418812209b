// The COBOL templates, piece by piece, with the places where the written COBOL differs from
// the classic templates so that cobc compiles it and it means what the chart means; the
// refusal of programs that use library functions; comments cut by bytes in the Shift_JIS
// form without splitting a character.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "codegen/CCodeGenCobol.h"
#include "codegen/ChainWriter.h"
#include "codegen/TemplateCases.h"
#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// Resets the document, sets the title whose name without .pg1 becomes the PROGRAM-ID in the cases
// below, and returns the main routine.
CRoutine& NewProgram(CTamar2Doc& document, const std::string& title) {
    document.OnNewDocument();
    document.SetTitle(title);
    return *document.FindRoutine("main");
}

// The cases use the same layout as the C cases and are checked for COBOL with the title abc.pg1,
// which the expected sources name PROGRAM-ID abc.
const std::vector<TemplateCase>& Cases() {
    static const std::vector<TemplateCase> cases = {
        {"the divisions and the declarations",
         [](CTamar2Doc&, CRoutine& main) {
             // The third argument of AddVariable is written as a *> comment above the declaration.
             // Ints are PIC S9(9), and real arrays are PIC S9(8)V9(8) with OCCURS.
             main.AddVariable("x", TYPE_INT, "count");
             AddArray(main, "b", TYPE_REAL, 10);
             // A count of 3 runs loop00 from 0 until it passes 3 - 1, so passes 0, 1 and 2 run, as
             // with C's loop00<3.
             Writer(main).For("3", "", [](Writer& loop) { loop.Display("in"); });
         },
         {"       >>SOURCE FORMAT IS FREE\n IDENTIFICATION DIVISION.\n PROGRAM-ID. abc.\n ENVIRONMENT DIVISION.\n"
          " DATA DIVISION.\n WORKING-STORAGE SECTION.\n*>    _/_/_/",
          "*>    main-Routine (メインルーチンです)\n\n*>    ** 変数 **\n*>    count\n      77 x PIC S9(9).\n"
          "      77 b PIC S9(8)V9(8)  OCCURS 10 TIMES.\n*>    -------------------(以下ループ用変数)\n"
          "      77 loop00 PIC S9(9).\n*>    -------------------(ここまで)\n PROCEDURE DIVISION.\n"
          "*>    ** プログラムここから **\n",
          "      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (3 - 1)\n        DISPLAY \"in\"\n      END-PERFORM\n",
          "      STOP RUN.\n*>    ** プログラムここまで **\n  \n"},
         {"DEPENDING", "loopindex", "TAMARISK-"}},
        {"a program without variables",
         [](CTamar2Doc&, CRoutine&) {},
         {"*>    main-Routine (メインルーチンです)\n\n PROCEDURE DIVISION.\n*>    ** プログラムここから **\n"},
         {"** 変数 **", " 77 "}},
        {"assignments: operators apart, C's integer division, subscripts from 1, reserved names renamed",
         [](CTamar2Doc&, CRoutine& main) {
             // sum is a COBOL reserved word, so it is declared and used as sum-V.
             const std::string s = AddVariable(main, "s", TYPE_INT);
             const std::string sum = AddVariable(main, "sum", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_INT, 5);
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // Traced: operators are spaced apart, giving - s - 7. A division of two ints is
             // wrapped in FUNCTION INTEGER-PART, so 1/4 and sum/(s+1) are cut toward zero as in C,
             // while r / 2 and 1.0 / s are not. In -s/2/2 the inner division is wrapped first.
             // Subscripts gain + 1, so a[s*2] becomes a(s * 2 + 1).
             Writer(main)
                 .Assign(V(s) + "=-" + V(s) + "-7")
                 .Assign(V(r) + "=1/4+" + V(r) + "/2+1.0/" + V(s))
                 .Assign(V(s) + "=" + E(a, "-" + V(s) + "/2/2"))
                 .Assign(E(a, V(s) + "*2") + "=" + V(sum) + "/(" + V(s) + "+1)")
                 .Assign(V(s) + "=&%v" + s + "|");
         },
         {"      77 sum-V PIC S9(9).\n", "      77 a PIC S9(9) OCCURS 5 TIMES.\n",
          "      COMPUTE s = - s - 7\n      END-COMPUTE\n", "      COMPUTE a(s * 2 + 1) = FUNCTION INTEGER-PART(sum-V / (s + 1))\n",
          "      COMPUTE r = FUNCTION INTEGER-PART(1 / 4) + r / 2 + 1.0 / s\n",
          "      COMPUTE s = a(FUNCTION INTEGER-PART(FUNCTION INTEGER-PART(- s / 2) / 2) + 1)\n",
          "      COMPUTE s = !error!\n"},
         {"- 7.", "a[", "NumOfReservations"}},
        {"loops: negated while, repeat, counted with a counter, empty bodies",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string a = AddVariable(main, "a", TYPE_INT);
             const std::string b = AddVariable(main, "b", TYPE_INT);
             const std::string i = AddVariable(main, "i", TYPE_INT);
             // PERFORM UNTIL stops when its condition holds, so a while loop is written with its
             // condition negated. a<1 becomes a >= 1, and the pair a<1, b==a becomes a >= 1 OR b
             // NOT EQUAL a. The repeat loop tests after its body and keeps its conditions as
             // written. Empty bodies get CONTINUE, and direct text such as ADD 1 TO a is copied
             // unindented.
             Writer(main)
                 .Loop(ORDER_WHILE, {R(V(a), LT, "1")}, 1, [](Writer& loop) { loop.Plain(ORDER_DIRECT, "ADD 1 TO a"); })
                 .Loop(ORDER_WHILE, {R(V(a), LT, "1"), R(V(b), EQ, V(a))}, 1, [](Writer&) {})
                 .Loop(ORDER_REPEAT, {R(V(a), EQ, "1"), R(V(b), NE, "-2")}, 0, [](Writer&) {})
                 .For(V(b), i, [](Writer&) {});
         },
         {"      PERFORM  UNTIL a >= 1\nADD 1 TO a\n      END-PERFORM\n",
          "      PERFORM  UNTIL a >= 1 OR b NOT EQUAL a\n        CONTINUE\n      END-PERFORM\n",
          "      PERFORM WITH TEST AFTER  UNTIL a EQUAL 1 OR b NOT EQUAL - 2\n        CONTINUE\n      END-PERFORM\n",
          "      PERFORM VARYING loop00 FROM 0 BY 1 UNTIL loop00 > (b - 1)\n        MOVE loop00 TO i\n"
          "      END-PERFORM\n"},
         {"-label"}},
        {"leaving a loop and its next pass, with no loop labels",
         [](CTamar2Doc&, CRoutine& main) {
             // The always-true item is written UNTIL 1 EQUAL 0, which never holds. A break is EXIT
             // PERFORM and a continue is EXIT PERFORM CYCLE, so no labels or GO TO are written,
             // and the empty NO branch gets CONTINUE.
             const std::string k = AddVariable(main, "k", TYPE_INT);
             Writer(main).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& loop) {
                 loop.If({R(V(k), GT, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                     .Jump(JUMP_CONTINUE);
             });
         },
         {"      PERFORM  UNTIL 1 EQUAL 0\n", "*>    もし、k が 3より大きい時ならば\n        IF k > 3 THEN\n",
          "          EXIT PERFORM\n        ELSE\n*>    NO 処理\n          CONTINUE\n        END-IF\n"
          "*>    条件文終わり\n        EXIT PERFORM CYCLE\n      END-PERFORM\n"},
         {"-label", "GO TO"}},
        {"gotos: a paragraph at the target, the sentence before it ended",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string n = AddVariable(main, "n", TYPE_INT);
             Writer body(main);
             body.Assign(V(n) + "=" + V(n) + "+1");
             // first is the assignment, the target of the backward GO TO, so its line is preceded
             // by the paragraph 5-label.
             COrder* first = body.Last();
             body.If({R(V(n), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, first); }).Jump(JUMP_GOTO);
             // Last returns a COrder*, and the order just appended by Jump is a COrderJump, so the
             // cast reaches its target field.
             auto* forward = static_cast<COrderJump*>(body.Last());
             body.Display("skipped").Display("after");
             // The forward jump's target can be set only once the display after it exists. It
             // lands on "after", which gets the paragraph 15-label, with a lone period closing the
             // sentence before it.
             forward->target = body.Last();
             // End inside an IF is STOP RUN without a period, since a period there would end the
             // IF before ELSE. Only the routine's final STOP RUN carries one. The false item is
             // written 0 NOT EQUAL 0.
             body.If({"&%bf&%"}, 1, [](Writer& yes, Writer&) { yes.End(); });
         },
         {" PROCEDURE DIVISION.\n*>    ** プログラムここから **\n       5-label.\n      COMPUTE n = n + 1\n",
          "        GO TO    5-label\n", "      GO TO   15-label\n      DISPLAY \"skipped\"\n      .\n      15-label.\n"
          "      DISPLAY \"after\"\n",
          "      IF 0 NOT EQUAL 0 THEN\n*>    YES 処理\n        STOP RUN\n      ELSE\n", "      STOP RUN.\n"},
         {"STOP RUN.\n      ELSE"}},
        {"displays: literals quoted, numbers edited as C shows them",
         [](CTamar2Doc&, CRoutine& main) {
             // Hex display of the real: r is COMPUTEd into TAMARISK-HEX-N, and negatives get
             // 4294967296 added. Digits are then placed from position 8 leftward, one per division
             // by 16, into the 8-character 1-X field, which is trimmed when shown.
             const std::string x = AddVariable(main, "x", TYPE_INT);
             // f3 and f0 pad as C's %8.3f does: TAMARISK-5-F3 is 14 characters, so display starts
             // at 15 - MAX(8, trimmed length). For r = 1.5 the field holds eight spaces then
             // +1.500; the trimmed length 6 gives start 7, and "  +1.500" is shown.
             const std::string r = AddVariable(main, "r", TYPE_REAL);
             // Each numeric item is edited into a TAMARISK field declared in working storage, then
             // shown through FUNCTION TRIM. Fields are numbered by position within one display, so
             // x's 1-I serves the first two displays and the hex display reuses 1 as 1-X. A real
             // is COMPUTEd with NEAREST-EVEN rounding, d MOVEs it into an int field, and f adds
             // the + sign.
             Writer(main)
                 .Display(V(x))
                 .Display("x=" + V(x) + " r=" + V(r) + V(r, "d") + V(r, "f") + V(r, "f3") + V(r, "f0") + V(r, "e2") + "!")
                 .Display("")
                 .Display(J("表示 [1]"))
                 .Display(V(r, "x"));
         },
         {"      77 TAMARISK-1-I PIC -(10)9.\n      77 TAMARISK-1-X PIC X(8).\n      77 TAMARISK-2-R PIC -(9)9.9(6).\n      77 TAMARISK-3-I PIC -(10)9.\n"
          "      77 TAMARISK-4-S PIC +(9)9.9(6).\n      77 TAMARISK-5-F3 PIC +(9)9.9(3).\n"
          "      77 TAMARISK-6-F0 PIC +(9)9.\n      77 TAMARISK-7-E PIC +(9)9.9(8).\n",
          "      MOVE x TO TAMARISK-1-I\n      DISPLAY FUNCTION TRIM(TAMARISK-1-I)\n",
          "      MOVE x TO TAMARISK-1-I\n      COMPUTE TAMARISK-2-R ROUNDED MODE IS NEAREST-EVEN = r\n"
          "      MOVE r TO TAMARISK-3-I\n      COMPUTE TAMARISK-4-S ROUNDED MODE IS NEAREST-EVEN = r\n"
          "      COMPUTE TAMARISK-5-F3 ROUNDED MODE IS NEAREST-EVEN = r\n"
          "      COMPUTE TAMARISK-6-F0 ROUNDED MODE IS NEAREST-EVEN = r\n"
          "      COMPUTE TAMARISK-7-E ROUNDED MODE IS NEAREST-EVEN = r\n"
          "      DISPLAY \"x=\" FUNCTION TRIM(TAMARISK-1-I) \" r=\" FUNCTION TRIM(TAMARISK-2-R) FUNCTION "
          "TRIM(TAMARISK-3-I) FUNCTION TRIM(TAMARISK-4-S)\n"
          "        TAMARISK-5-F3(15 - FUNCTION MAX(8, FUNCTION LENGTH(FUNCTION TRIM(TAMARISK-5-F3))):) "
          "TAMARISK-6-F0(11 - FUNCTION MAX(8, FUNCTION LENGTH(FUNCTION TRIM(TAMARISK-6-F0))):)\n"
          "        FUNCTION TRIM(TAMARISK-7-E) \"!\"\n",
          "      DISPLAY SPACE\n", "      DISPLAY \"表示 [1]\"\n",
          "      77 TAMARISK-HEX-N PIC S9(10).\n      77 TAMARISK-HEX-P PIC 99.\n"
          "      77 TAMARISK-HEX-DIGITS PIC X(16) VALUE \"0123456789ABCDEF\".\n PROCEDURE DIVISION.\n",
          "      COMPUTE TAMARISK-HEX-N = r\n      IF TAMARISK-HEX-N < 0 THEN ADD 4294967296 TO TAMARISK-HEX-N END-IF\n"
          "      MOVE SPACES TO TAMARISK-1-X\n      MOVE 8 TO TAMARISK-HEX-P\n"
          "      PERFORM WITH TEST AFTER UNTIL TAMARISK-HEX-N = 0\n"
          "        MOVE TAMARISK-HEX-DIGITS(FUNCTION MOD(TAMARISK-HEX-N, 16) + 1:1) TO TAMARISK-1-X(TAMARISK-HEX-P:1)\n"
          "        SUBTRACT 1 FROM TAMARISK-HEX-P\n        COMPUTE TAMARISK-HEX-N = TAMARISK-HEX-N / 16\n"
          "      END-PERFORM\n      DISPLAY FUNCTION TRIM(TAMARISK-1-X)\n"},
         {"\"\" "}},
        {"keyboard input: the prompt on a line of its own, a number read as C reads it",
         [](CTamar2Doc&, CRoutine& main) {
             const std::string x = AddVariable(main, "x", TYPE_INT);
             const std::string a = AddArray(main, "a", TYPE_REAL, 3);
             // The reading program is written after END PROGRAM abc as a second program. V("99")
             // names no variable, so ACCEPT gets the error text.
             Writer(main).Input(V(x), "say \"hi\"").Input(E(a, V(x)), "").Input(V("99"), "?");
         },
         {"      77 TAMARISK-INPUT PIC S9(20)V9(18).\n PROCEDURE DIVISION.\n",
          "      DISPLAY \"say \"\"hi\"\"\"\n      CALL \"TAMARISK-READ-NUMBER\" USING BY CONTENT \"I\" BY REFERENCE "
          "TAMARISK-INPUT\n      MOVE TAMARISK-INPUT TO x\n",
          "      DISPLAY SPACE\n      CALL \"TAMARISK-READ-NUMBER\" USING BY CONTENT \"R\" BY REFERENCE TAMARISK-INPUT\n"
          "      MOVE TAMARISK-INPUT TO a(x + 1)\n",
          "      ACCEPT !No such value!\n", " END PROGRAM abc.\n", " PROGRAM-ID. TAMARISK-READ-NUMBER.\n",
          "      77 RD-VALUE PIC S9(20)V9(18).\n"},
         {"NO ADVANCING"}},
        {"program names that are no COBOL word are literals",
         [](CTamar2Doc& document, CRoutine&) { document.SetTitle("my \"prog\".pg1"); },
         {" PROGRAM-ID. \"my \"\"prog\"\"\".\n"},
         {}},
    };
    return cases;
}

TEST(CCodeGenCobol, WritesEachTemplate) {
    ExpectTemplates(SourceLanguage::Cobol, Cases(), "abc.pg1");
}

TEST(CCodeGenCobol, RefusesLibraryFunctionsOnceBeforeAnyFileIsChosen) {
    // Each function gets its own document and host, so every refusal is counted on its own.
    for (const char* function : {"sqrt", "random", "tanh", "mod"}) {
        CTamar2Doc document;
        CRoutine& main = NewProgram(document, "lib.pg1");
        const std::string r = AddVariable(main, "r", TYPE_REAL);
        Writer(main).Assign(V(r) + "=" + F(function) + "(2)");
        RecordingHost host;
        // The queued choice gives the host an answer for a save dialog, and the proposals check
        // below expects none to be asked for.
        host.choices.push_back({"/nonexistent", "lib.cob", TextForm::Utf8Lf});
        CCodeGenCobol generator(document, host);
        // Generate refuses the program and shows its message. WriteSource afterwards also yields
        // nothing, yet the message count stays at one.
        generator.Generate();
        EXPECT_FALSE(generator.WriteSource().has_value()) << function;
        ASSERT_EQ(host.messages.size(), 1u) << function;
        EXPECT_EQ(host.messages[0].text, "数式に関数が使われているプログラムは\nCOBOLで出力することが出来ません。");
        EXPECT_EQ(host.messages[0].caption, "終了");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
        EXPECT_TRUE(host.proposals.empty()) << "no file dialog after a refusal";
        EXPECT_TRUE(generator.GetWrittenPath().empty());
    }
    // A function in a condition is a use as well: refused alike.
    CTamar2Doc document;
    CRoutine& main = NewProgram(document, "cond.pg1");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    // A function inside an IF condition counts as a use. Here WriteSource alone, with no Generate,
    // refuses and reports one message.
    Writer(main).If({R(V(r), LT, F("sqrt"))}, 1, [](Writer&, Writer&) {});
    RecordingHost host;
    EXPECT_FALSE(CCodeGenCobol(document, host).WriteSource().has_value());
    EXPECT_EQ(host.messages.size(), 1u);
}

// Traced limits: 65 bytes of c stay on one line, 66 split as 64 and 2, and a line that was cut
// ends with a space.
TEST(CCodeGenCobol, CommentsAreCutByBytesWithoutSplittingACharacter) {
    CTamar2Doc document;
    CRoutine& main = NewProgram(document, "cut.pg1");
    // Each あ takes 2 bytes after J, so fifty is 100 bytes, as the banner's byte count below also
    // says.
    std::string fifty;
    for (int i = 0; i < 50; ++i) {
        fifty += J("あ");
    }
    // One byte of ASCII first: the 64th byte is the first half of a character.
    const std::string text = "a" + fifty;
    // The cut falls back to byte 63 so the character is not split, and the remaining 38 bytes go
    // on a second *> line.
    const std::string firstPart = "a" + fifty.substr(0, 62);  // 63 bytes
    const std::string rest = fifty.substr(62);                // 38 bytes
    RecordingHost host;
    CCodeGenCobol generator(document, host);
    EXPECT_EQ(generator.CommentLine(text), "*>    " + firstPart + " \n*>    " + rest + "\n");
    // Line breaks already in the text, \r\n or \n, each start a new *> line and are kept as they
    // were.
    EXPECT_EQ(generator.CommentLine(J("一行目") + "\r\n" + J("二行目") + "\n"),
              "*>    " + J("一行目") + "\r\n*>    " + J("二行目") + "\n");
    EXPECT_EQ(generator.CommentLine(std::string(65, 'c')), "*>    " + std::string(65, 'c') + "\n");
    EXPECT_EQ(generator.CommentLine(std::string(66, 'c')),
              "*>    " + std::string(64, 'c') + " \n*>    " + std::string(2, 'c') + "\n");

    // A comment instruction keeps its first line, cut to 64 bytes; the banner keeps all.
    document.comment = text;
    // document.comment feeds the banner, which keeps the whole text over several lines. The
    // comment order keeps only its first line, cut without a trailing space, and its second line
    // is dropped.
    Writer(main).Plain(ORDER_COMMENT, text + "\n" + J("二行目"));
    CCodeGenCobol writer(document, host);
    // In the Shift_JIS CRLF form the byte limits are measured on Shift_JIS text, and lines end in
    // \r\n.
    writer.SetTextForm(TextForm::ShiftJisCrLf);
    const std::string source = *writer.WriteSource();
    EXPECT_NE(source.find("\r\n*>    " + firstPart + "\r\n"), std::string::npos);
    EXPECT_EQ(source.find(J("二行目")), std::string::npos);
    const std::string banner = "*>      " + J("コメント：") + "a" + fifty;  // 12 + 1 + 100 bytes
    // substr(6) drops the 6-byte *> prefix, leaving the banner's own text. Its first 64 bytes, cut
    // by cp932::Truncate, are expected on the first banner line, followed by the cut space.
    EXPECT_NE(source.find("\r\n*>    " + std::string(cp932::Truncate(banner.substr(6), 64)) + " \r\n"), std::string::npos);
}

}  // namespace

namespace {

// One generator writes both text forms, switched by SetTextForm between the two WriteSource calls.
TEST(CCodeGenCobol, ShiftJisNamesSpellCharactersCobcWouldCutAWordAt) {
    CTamar2Doc document;
    CRoutine& main = NewProgram(document, "names.pg1");
    const std::string sorted = AddVariable(main, J("表ソート"), TYPE_INT);
    Writer(main).Assign(V(sorted) + "=1").Display(J("表ソート"));
    RecordingHost host;
    CCodeGenCobol generator(document, host);
    generator.SetTextForm(TextForm::ShiftJisCrLf);
    const std::string shiftJis = *generator.WriteSource();
    // As the expected name shows, each character of 表ソート except ト is written as X and its two
    // bytes in hex. ト stays because its second byte is a letter, and declarations and statements
    // both use the spelled name.
    const std::string name = "X955CX835CX815B" + J("ト");  // "ト" (83 67) ends in a letter
    EXPECT_NE(shiftJis.find("      77 " + name + " PIC S9(9).\r\n"), std::string::npos);
    EXPECT_NE(shiftJis.find("      COMPUTE " + name + " = 1\r\n"), std::string::npos);
    // A display literal keeps the characters as they are.
    EXPECT_NE(shiftJis.find("      DISPLAY \"" + J("表ソート") + "\"\r\n"), std::string::npos);  // literals keep it
    generator.SetTextForm(TextForm::Utf8Lf);
    // In UTF-8 the name is written unchanged.
    EXPECT_NE(generator.WriteSource()->find("      COMPUTE 表ソート = 1\n"), std::string::npos);
}

}  // namespace
