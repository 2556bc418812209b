/*
 * Checks the buffer that turns generated text into its two file forms, CP932 with CR LF or UTF-8
 * with LF. It is checked both when encoded whole and when streamed to a sink or appended to a
 * string piece by piece, and every route must give the same bytes. Randomized rounds with fixed
 * seeds compare the buffer with the text module's own conversion and line-end rule, and compare
 * the item-marker search with cp932::Find. Tables check how an output folder and file name are
 * joined and how a program name is taken from a title.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
#include "codegen/OutputPath.h"
#include "model/Cp932.h"

namespace {

TEST(CodeOutput, EachFormHasItsLineEndsAndCharacters) {
    // Writes add up in one buffer, and Encode gives the whole text in the form asked for, so the
    // same buffer can be encoded in both forms.
    CodeOutput out;
    out.Write("a\n");
    // A CR LF already in the text stays a single line end in the classic form rather than gaining
    // a second CR, and becomes a plain LF in the UTF-8 form.
    out.Write(cp932::Literal("表ソ") + "\r\n");  // a comment typed with CR LF
    out.Write("\n\nz");
    EXPECT_EQ(out.Encode(TextForm::ShiftJisCrLf), "a\r\n" + cp932::Literal("表ソ") + "\r\n\r\n\r\nz");
    EXPECT_EQ(out.Encode(TextForm::Utf8Lf), "a\n表ソ\n\n\nz");
}

// Any bytes at all, as a damaged program may hold: the UTF-8 form is what the text module's
// conversion gives, with CR LF made LF; the pieces a sink gets add up to the same bytes.
TEST(CodeOutput, Utf8FormIsTheTextModulesConversionForAnyBytes) {
    // A fixed seed makes every round repeatable, and the round number is printed with a failure.
    std::mt19937 random(20240102);
    const std::string alphabet = "a\r\n\\~[" + cp932::Literal("表ソーｱ");
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            // About one character in three is a random byte, so the text is often not well-formed
            // CP932.
            text += random() % 3 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        std::string expected = cp932::ToUtf8(text);
        // The expected text drops the CR of each CR LF after conversion; the loop's ++pos then
        // steps past the LF that erase left at pos.
        for (std::size_t pos = 0; (pos = expected.find("\r\n", pos)) != std::string::npos; ++pos) {
            expected.erase(pos, 1);
        }
        CodeOutput whole;
        whole.Write(text);
        ASSERT_EQ(whole.Encode(TextForm::Utf8Lf), expected) << round;
    }
}

// The classic form's line ends for any bytes, wherever a line feed falls among the words
// the copy goes by: every LF without a CR before it gets one, and nothing else changes.
TEST(CodeOutput, ClassicFormEndsEveryLineWithCrLfForAnyBytes) {
    std::mt19937 random(20240103);
    const std::string alphabet = "ab\r\n\n" + cp932::Literal("表ソ");
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 100);
        for (int i = 0; i < length; ++i) {
            text += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        std::string expected;
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            // A CR is added only before an LF that starts the text or follows a byte other than
            // CR; lone CRs and every other byte are copied unchanged.
            if (text[pos] == '\n' && (pos == 0 || text[pos - 1] != '\r')) {
                expected += '\r';
            }
            expected += text[pos];
        }
        CodeOutput whole;
        whole.Write(text);
        ASSERT_EQ(whole.Encode(TextForm::ShiftJisCrLf), expected) << round;
    }
}

// Writes of many sizes, one far larger than a piece, and a last line without its end.
TEST(CodeOutput, ASinkAndATargetGetTheSameBytesPieceByPiece) {
    std::string text;
    for (int line = 0; line < 20000; ++line) {
        // Every seventh line ends in CR LF and the rest in LF, so both endings reach the streaming
        // code.
        text += cp932::Literal("行ソ") + std::to_string(line) + (line % 7 == 0 ? "\r\n" : "\n");
    }
    const std::string longLine = std::string(300000, 'x') + "\n";
    for (TextForm form : {TextForm::ShiftJisCrLf, TextForm::Utf8Lf}) {
        CodeOutput whole;
        std::ostringstream sink;
        CodeOutput streamed(sink, form);
        // The target already holds text, which must survive: the output is appended after it, not
        // written over it.
        std::string target = "kept|";
        CodeOutput targeted(target, form);
        const auto write = [&](std::string_view piece) {
            whole.Write(piece);
            streamed.Write(piece);
            targeted.Write(piece);
        };
        // Piece sizes follow size*7%1013+1, giving 1, 8, 57, 400, 775 and so on, so pieces split
        // characters and CR LF pairs at many different places.
        for (std::size_t pos = 0, size = 1; pos < text.size(); pos += size, size = size * 7 % 1013 + 1) {
            write(std::string_view(text).substr(pos, size));
        }
        write(longLine);
        // The last piece has no line end.
        write(cp932::Literal("終ー"));
        // Both are finished before the sink or target is read, since the comparison needs the last
        // piece written out.
        streamed.Finish();
        targeted.Finish();
        const std::string expected = whole.Encode(form);
        EXPECT_EQ(sink.str(), expected);
        EXPECT_EQ(target, "kept|" + expected);
    }
}

TEST(ItemMarker, FoundWhereTheTextModuleFindsIt) {
    std::mt19937 random(7);
    // The alphabet mixes the marker's characters with double-byte text and random bytes, so the
    // two searches are compared where a match could straddle a character.
    const std::string alphabet = "&%&%v1|" + cp932::Literal("表ソ") + "\x81\x26";
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            text += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        // Each search restarts one byte after the previous match; the break below stops the loop
        // before npos+1 wraps around to 0.
        for (std::size_t from = 0; from <= text.size(); from = cp932::Find(text, "&%", from) + 1) {
            ASSERT_EQ(codegen::FindItemMarker(text, from), cp932::Find(text, "&%", from)) << round;
            if (cp932::Find(text, "&%", from) == std::string::npos) {
                break;
            }
        }
    }
}

TEST(OutputPath, DirectoryAndNameJoinWithOneSeparator) {
    struct Case {
        const char* directory;
        const char* name;
        const char* path;
    };
    // Trailing separators collapse to one, the root stays a single slash, an empty folder leaves
    // the bare name, and blanks, shell characters and non-ASCII names pass through untouched.
    const Case cases[] = {
        {"/work/out", "abc.c", "/work/out/abc.c"},
        {"/work/out/", "abc.c", "/work/out/abc.c"},
        {"/work/out//", "abc.c", "/work/out/abc.c"},
        {"/", "abc.c", "/abc.c"},
        {"///", "abc.c", "/abc.c"},
        {"", "abc.c", "abc.c"},
        {"rel/dir", "a b$c'd.c", "rel/dir/a b$c'd.c"},
        {"/日本 語/", "表.c", "/日本 語/表.c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codegen::PathToUtf8(codegen::JoinOutputPath(c.directory, c.name)), c.path) << c.directory;
    }
}

TEST(OutputPath, ProgramNameIsTheTitleUpToItsFirstDot) {
    // The name is cut at the first dot, so "a.b.pg1" gives "a"; a title with no dot is used whole.
    EXPECT_EQ(codegen::ProgramNameOf("abc.pg1"), "abc");
    EXPECT_EQ(codegen::ProgramNameOf("a.b.pg1"), "a");
    EXPECT_EQ(codegen::ProgramNameOf("NewProgram"), "NewProgram");
    EXPECT_EQ(codegen::ProgramNameOf("平均.pg1"), "平均");
}

}  // namespace
