// How the commands read their arguments: a table of argument lists and what they give.

#include "cli/OptionParser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

void PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli test\n";
}

const OptionParser kParser("test", PrintHelp,
                           {{"--lang", "", "言語"},
                            {"--output", "-o", "出力ファイル"},
                            {"--size", "", "文字の大きさ"},
                            {"--csv", "", "", true}});

OptionParser::Parsed Operands(std::vector<std::string> operands, std::map<std::string, std::string> values = {}) {
    return {.values = std::move(values), .operands = std::move(operands)};
}

OptionParser::Parsed Error(std::string reason) {
    return {.error = std::move(reason)};
}

TEST(OptionParser, ReadsEveryFormOfOptionTheSameWay) {
    const struct {
        std::vector<std::string> args;
        OptionParser::Parsed parsed;
    } cases[] = {
        {{}, Operands({})},
        {{"a.pg1", "b.pg1"}, Operands({"a.pg1", "b.pg1"})},
        // A value as the next argument or after "=", by the long name or the short one.
        {{"--lang", "c", "a.pg1"}, Operands({"a.pg1"}, {{"--lang", "c"}})},
        {{"a.pg1", "--lang=c"}, Operands({"a.pg1"}, {{"--lang", "c"}})},
        {{"-o", "x.c", "a.pg1"}, Operands({"a.pg1"}, {{"--output", "x.c"}})},
        {{"--output=x=y.c"}, Operands({}, {{"--output", "x=y.c"}})},
        {{"--lang="}, Operands({}, {{"--lang", ""}})},
        {{"--size", "9", "--size", "12"}, Operands({}, {{"--size", "12"}})},  // the last one counts
        // "-" is an operand, and a value; the value is the next argument whatever it is.
        {{"-", "-o", "-"}, Operands({"-"}, {{"--output", "-"}})},
        {{"-o", "--help", "a"}, Operands({"a"}, {{"--output", "--help"}})},
        {{"--lang", "--size"}, Operands({}, {{"--lang", "--size"}})},
        // A switch takes no value: the next argument stays an operand.
        {{"--csv", "a.pg1"}, Operands({"a.pg1"}, {{"--csv", ""}})},
        {{"--lang", "--csv"}, Operands({}, {{"--lang", "--csv"}})},
        {{""}, Operands({""})},
        // After "--" everything is an operand.
        {{"--lang", "c", "--", "-o", "--help", "--"}, Operands({"-o", "--help", "--"}, {{"--lang", "c"}})},
        // Help, wherever it stands before "--" and before an error.
        {{"a.pg1", "--lang", "c", "--help", "--frobnicate"}, {.help = true}},
        {{"-h"}, {.help = true}},
        // Usage errors: the first one ends the reading.
        {{"--frobnicate", "--help"}, Error("知らないオプションです: --frobnicate")},
        {{"--lang=c", "-x"}, Error("知らないオプションです: -x")},
        {{"-oout.c"}, Error("知らないオプションです: -oout.c")},
        {{"-o=out.c"}, Error("知らないオプションです: -o=out.c")},
        {{"--la", "c"}, Error("知らないオプションです: --la")},
        {{"--help=yes"}, Error("知らないオプションです: --help=yes")},
        {{"a.pg1", "-o"}, Error("値がありません: -o (出力ファイルを指定してください)")},
        {{"--lang"}, Error("値がありません: --lang (言語を指定してください)")},
        {{"--csv=yes"}, Error("値を取らないオプションです: --csv=yes")},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) {
            shown += "[" + arg + "] ";
        }
        SCOPED_TRACE(shown);
        const OptionParser::Parsed parsed = kParser.Parse(c.args);
        EXPECT_EQ(parsed.help, c.parsed.help);
        EXPECT_EQ(parsed.values, c.parsed.values);
        EXPECT_EQ(parsed.operands, c.parsed.operands);
        EXPECT_EQ(parsed.error.value_or(""), c.parsed.error.value_or(""));
    }
}

TEST(OptionParser, HelpGoesToTheOutputAndUsageErrorsToTheErrorStream) {
    std::ostringstream out;
    std::ostringstream err;
    OptionParser::Parsed parsed;
    EXPECT_EQ(kParser.Read({"--help"}, parsed, out, err), 0);
    EXPECT_EQ(out.str(), "使い方: tamarisk-cli test\n");
    EXPECT_EQ(err.str(), "");

    out.str("");
    EXPECT_EQ(kParser.Read({"--size"}, parsed, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tamarisk-cli test: 値がありません: --size (文字の大きさを指定してください)\n使い方: tamarisk-cli test\n");

    err.str("");
    EXPECT_EQ(kParser.Read({"--size=3", "a"}, parsed, out, err), std::nullopt);
    EXPECT_EQ(parsed.Value("--size"), "3");
    EXPECT_EQ(parsed.Value("--lang"), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");

    EXPECT_EQ(kParser.UsageError("ファイルは一つだけ指定してください", err), 2);
    EXPECT_EQ(err.str(), "tamarisk-cli test: ファイルは一つだけ指定してください\n使い方: tamarisk-cli test\n");
}

}  // namespace
