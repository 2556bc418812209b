// Reading a folder of test cases: pairs in natural order, line ends and byte order marks
// of files written on any system, and the folder errors a teacher must hear about.

#include "cli/CaseFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CaseFolder, ReadsPairsInNaturalOrderWhateverTheLineEnds) {
    TempDirectory folder;
    WriteFile(folder / "case10.in", "");
    WriteFile(folder / "case10.out", "no input\n");
    WriteFile(folder / "case2.in", "\xEF\xBB\xBF" "3\r\n四\r\n");  // a byte order mark and CR LF, as Notepad saves
    WriteFile(folder / "case2.out", "7\r\n");
    WriteFile(folder / "case1.in", "1\n\n2");  // an empty line, and no line end at the end
    WriteFile(folder / "case1.out", "3");
    WriteFile(folder / "README.txt", "not a case");
    fs::create_directory(folder / "old.in");  // a folder is not a case file

    std::vector<GradeCase> cases;
    ASSERT_EQ(CaseFolder::Read(folder.Path(), cases), std::nullopt);
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].name, "case1");
    EXPECT_EQ(cases[0].inputLines, (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(cases[0].expectedOutput, "3");
    EXPECT_EQ(cases[1].name, "case2");
    EXPECT_EQ(cases[1].inputLines, (std::vector<std::string>{"3", "四"}));  // as typed, in UTF-8
    EXPECT_EQ(cases[1].expectedOutput, "7\n");
    EXPECT_EQ(cases[2].name, "case10");
    EXPECT_TRUE(cases[2].inputLines.empty());
}

TEST(CaseFolder, AFolderThatCannotBeGradedIsNamedWithItsFault) {
    const struct {
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;  // after the folder's path
    } cases[] = {
        {{{"a.in", "1"}, {"a.out", "1"}, {"b.in", "2"}}, "/b.in に対応する b.out がありません"},
        {{{"a.in", "1"}, {"a.out", "1"}, {"c.out", "2"}}, "/c.out に対応する c.in がありません"},
        {{{"notes.txt", ""}}, ""},  // no case at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TempDirectory folder;
        for (const auto& [name, bytes] : c.files) {
            WriteFile(folder / name, bytes);
        }
        std::vector<GradeCase> read;
        const std::optional<std::string> error = CaseFolder::Read(folder.Path(), read);
        const std::string expected = c.message.empty()
                                         ? "テストケース (NAME.in と NAME.out の組) がありません: " + folder.Path().string()
                                         : folder.Path().string() + c.message;
        EXPECT_EQ(error.value_or("read"), expected);
        EXPECT_TRUE(read.empty());
    }
    TempDirectory parent;
    std::vector<GradeCase> read;
    EXPECT_EQ(CaseFolder::Read(parent / "missing", read).value_or("read"),
              "テストケースのフォルダを読めません: " + (parent / "missing").string());
}

TEST(CaseFolder, NaturalOrderComparesRunsOfDigitsAsNumbers) {
    const struct {
        std::string a, b;
        bool less;
    } cases[] = {
        {"t2", "t10", true}, {"t10", "t2", false}, {"t2a", "t2b", true}, {"t", "t1", true},
        {"t1", "t", false},  {"t007", "t8", true}, {"b1", "a2", false},  {"t1x", "t01y", true},
        {"same", "same", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaseFolder::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

}  // namespace
