// tamarisk-cli export, run as installed.

#include <gtest/gtest.h>

#include "codegen/GeneratorSamples.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/ReadFile.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// 2024-01-02 03:04 UTC: the time of the golden files' banners.
const std::map<std::string, std::string> kFixedTime = {{"SOURCE_DATE_EPOCH", "1704164640"}};

// Each test gets a fresh temporary directory. Programs are saved into it, and the command runs
// there by default, so default-named outputs land in it too.
class Export : public ::testing::Test {
protected:
    // The sample program saved as a program file under the name.
    fs::path Save(const std::string& sample, const fs::path& name) {
        CTamar2Doc document;
        FindSample(sample).build(document);
        const fs::path path = directory / name;
        fs::create_directories(path.parent_path());
        // Save reports an error as a value; an empty one means the file was written.
        EXPECT_FALSE(ProgramFile::Save(path, document).has_value());
        return path;
    }
    ChildProcess::Result RunExport(const std::vector<std::string>& args, const fs::path& workingDirectory = {}) {
        std::vector<std::string> command = {TAMARISK_CLI, "export"};
        command.insert(command.end(), args.begin(), args.end());
        // The command gets empty standard input and the fixed SOURCE_DATE_EPOCH, so the banner's
        // time matches the golden files byte for byte.
        return ChildProcess::Run(command, "", workingDirectory.empty() ? directory.Path() : workingDirectory, kFixedTime);
    }

    TempDirectory directory;
};

TEST_F(Export, ShiftJisToStandardOutputIsTheClassicSource) {
    const fs::path program = Save("control", "control.pg1");
    // "-" as output writes the source to standard output.
    const ChildProcess::Result result = RunExport({"--lang", "c", "--encoding", "sjis", program.string(), "-o", "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ReadFile(fs::path(TAMARISK_GOLDEN_DIR) / "control" / "expected.c"));
    EXPECT_EQ(result.err, "");
}

TEST_F(Export, WritesUtf8BesideTheCallerUnderTheProgramName) {
    // Spaces, quotes and a dollar sign in the path must reach the command unchanged.
    const fs::path program = Save("hello", "in 'dir' $x/a.b.pg1");
    const ChildProcess::Result result = RunExport({"--lang=c", program.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // The default output goes to the working directory, not beside the program file.
    const std::string source = ReadFile(directory / "a.c");
    EXPECT_NE(source.find("        printf(\"こんにちは、ソースの世界\\n\");\n"), std::string::npos);
    // UTF-8 output uses bare LF line ends.
    EXPECT_EQ(source.find('\r'), std::string::npos);
    EXPECT_NE(source.find("/*   作成日  ：01月02日 03時04分 */"), std::string::npos);

    const fs::path named = directory / "出力 \"先\"" / "x$y.c";
    fs::create_directories(named.parent_path());
    // After "--" the program path is read as the file argument.
    EXPECT_EQ(RunExport({"--lang", "c", "-o", named.string(), "--", program.string()}).status, 0);
    // A named output holds the same bytes as the default one.
    EXPECT_EQ(ReadFile(named), source);
}

TEST_F(Export, CobolRefusesLibraryFunctionsWithTheGeneratorsMessage) {
    const fs::path refused = Save("numbers", "numbers.pg1");
    // The numbers sample uses library functions, which the COBOL generator refuses with status 1
    // and only its message on standard error.
    const ChildProcess::Result result = RunExport({"--lang", "cobol", refused.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "終了: 数式に関数が使われているプログラムは\nCOBOLで出力することが出来ません。\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(fs::exists(directory / "numbers.cob"));

    const fs::path program = Save("control", "control.pg1");
    const ChildProcess::Result written = RunExport({"--lang", "cobol", "--encoding", "sjis", program.string(), "-o", "-"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, ReadFile(fs::path(TAMARISK_GOLDEN_DIR) / "control" / "expected.cob"));
}

TEST_F(Export, RefusalsAndUsageErrors) {
    const fs::path program = Save("hello", "hello.pg1");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // part of the error output
    };
    // File faults, such as a missing program or an unwritable output, give status 1; usage errors
    // give 2. In every case standard output stays empty.
    const Case cases[] = {
        {{"--lang", "c", (directory / "missing.pg1").string()}, 1, "missing.pg1: "},
        {{"--lang", "c", program.string(), "-o", (directory / "no such dir" / "x.c").string()}, 1, "書き込めません"},
        {{"--lang", "cobol2", program.string()}, 2, "知らない言語です: cobol2"},
        {{"--lang", "c", "--encoding", "latin1", program.string()}, 2, "--encoding は sjis か utf8 です"},
        {{"--lang", "c"}, 2, "--lang と FILE を指定してください"},
        {{program.string()}, 2, "--lang と FILE を指定してください"},
        {{"--lang", "c", program.string(), program.string()}, 2, "ファイルは一つだけ"},
        {{"--lang", "c", program.string(), "-o"}, 2, "値がありません: -o"},
        {{"--frobnicate", program.string()}, 2, "知らないオプションです: --frobnicate"},
    };
    for (const Case& c : cases) {
        const ChildProcess::Result result = RunExport(c.args);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // Every language is written, each with its own words.
    const std::pair<const char*, const char*> languages[] = {
        {"c", "printf("},           {"pascal", "program hello(input,output);"}, {"java", "class hello {"},
        {"fortran", "format('Hello, world')"}, {"basic", "PRINT"},            {"cobol", "PROGRAM-ID."},
    };
    // Each language is written to standard output and checked for one characteristic word.
    for (const auto& [language, word] : languages) {
        const ChildProcess::Result written = RunExport({"--lang", language, "-o", "-", program.string()});
        EXPECT_EQ(written.status, 0) << language << ": " << written.err;
        EXPECT_NE(written.out.find(word), std::string::npos) << language;
    }
    const ChildProcess::Result help = RunExport({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--encoding sjis"), std::string::npos);
}

// As on a full disk: the source does not fit, so the file the learner had stays as it was.
TEST_F(Export, AFailedWriteKeepsTheEarlierFile) {
    const fs::path program = Save("control", "control.pg1");
    const fs::path earlier = directory / "control.c";
    std::ofstream(earlier, std::ios::binary) << "earlier source\n";
    ChildProcess::Result result;
    {
        // The limit holds only inside these braces, so the later runs write without it.
        FileSizeLimit limit(512);  // the error message fits, the source does not
        result = RunExport({"--lang", "c", program.string()});
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tamarisk-cli export: 書き込めません: control.c\n");
    EXPECT_EQ(ReadFile(earlier), "earlier source\n");
    // Only the program and the earlier file are there, so the failed write left no partial or
    // extra file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), fs::directory_iterator()), 2);

    // Written whole, it takes the earlier file's place; every option reads "=" forms alike.
    EXPECT_EQ(RunExport({"--lang=c", "--encoding=sjis", "--output=control.c", program.string()}).status, 0);
    // The successful write replaced the earlier content with the full golden source.
    EXPECT_EQ(ReadFile(earlier), ReadFile(fs::path(TAMARISK_GOLDEN_DIR) / "control" / "expected.c"));
}

TEST_F(Export, JavaRefusesAProgramWithAGotoAndWritesNothing) {
    const fs::path program = Save("control", "control.pg1");
    // Both the default file output and standard output are refused the same way.
    for (const std::vector<std::string>& output : {std::vector<std::string>{}, std::vector<std::string>{"-o", "-"}}) {
        std::vector<std::string> args = {"--lang", "java", program.string()};
        args.insert(args.end(), output.begin(), output.end());
        const ChildProcess::Result result = RunExport(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "終了: Goto文が使われているプログラムは\nJavaで出力することが出来ません。\n");
        EXPECT_EQ(result.out, "");
    }
    // The refusal left no Java file behind.
    EXPECT_FALSE(fs::exists(directory / "control.java"));

    const fs::path accepted = Save("hello", "hello.pg1");
    // The hello sample has no goto, so Java accepts it and writes hello.java under the program
    // name.
    EXPECT_EQ(RunExport({"--lang", "java", accepted.string()}).status, 0);
    EXPECT_NE(ReadFile(directory / "hello.java").find("class hello {\n"), std::string::npos);
}

}  // namespace
