/*
 * Grades program files against a folder of test cases. Run requires --cases and at least one file,
 * turns the numeric options into GradeLimits and an optional tolerance, and reads the cases. For
 * each file, GradeProgram loads the program and one shared CaseRunner runs it on every case,
 * adding a row to GradeResults while GradeProgress reports on the error stream. The results are
 * written as CSV or as a text table, and the status is 0 only when every row passed every case.
 */
#include "cli/GradeCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/CaseFolder.h"
#include "cli/CaseRunner.h"
#include "cli/CsvWriter.h"
#include "cli/GradeProgress.h"
#include "cli/GradeResults.h"
#include "cli/OptionParser.h"
#include "cli/TextTableWriter.h"
#include "codegen/OutputPath.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"

namespace {

const std::vector<OptionParser::Option> kOptions = {
    {"--cases", "", "テストケースのフォルダ"},
    {"--max-steps", "", "命令数"},
    {"--time-limit", "", "秒数"},
    {"--tolerance", "", "許容誤差"},
    {"--csv", "", "", true},
};

// A number given as an option's whole value.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    // from_chars skips no whitespace and accepts no leading "+", so " 5", "+5", "5s" and "" are
    // all rejected; the whole text must be used up.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The options as limits and a comparison; the usage error when one is not a fit number.
std::optional<std::string> ReadSettings(const OptionParser::Parsed& parsed, GradeLimits& limits,
                                        std::optional<double>& tolerance) {
    if (const std::optional<std::string> text = parsed.Value("--max-steps")) {
        const std::optional<std::uint64_t> steps = ParseNumber<std::uint64_t>(*text);
        // A value of 0 is refused, because it would allow no instruction at all.
        if (!steps || *steps == 0) {
            return "--max-steps には 1 以上の整数を指定してください: " + *text;
        }
        limits.maxSteps = *steps;
    }
    if (const std::optional<std::string> text = parsed.Value("--time-limit")) {
        const std::optional<double> seconds = ParseNumber<double>(*text);
        // from_chars for double accepts "inf" and "nan", so the finiteness check keeps them out;
        // "0.5" is accepted as half a second.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
            return "--time-limit には 0 より大きい秒数を指定してください: " + *text;
        }
        limits.timeLimit = std::chrono::duration<double>(*seconds);
    }
    if (const std::optional<std::string> text = parsed.Value("--tolerance")) {
        // The tolerance is stored before it is checked; on an error the caller stops, so the bad
        // value is never used.
        tolerance = ParseNumber<double>(*text);
        if (!tolerance || !std::isfinite(*tolerance) || *tolerance < 0) {
            return "--tolerance には 0 以上の数を指定してください: " + *text;
        }
    }
    return std::nullopt;
}

// Every case's outcome for one program file; a file that cannot be read, or a program the
// interpreter refuses, is refused in every case.
std::vector<GradeOutcome> GradeProgram(const std::string& file, const std::vector<GradeCase>& cases,
                                       const CaseRunner& runner) {
    CTamar2Doc document;
    if (std::optional<std::string> error = ProgramFile::Load(codegen::PathFromUtf8(file), document)) {
        // Every case gets the same refused outcome, with the load error as its detail, so the row
        // still has one outcome per case.
        return std::vector<GradeOutcome>(cases.size(), {GradeOutcome::Kind::Refused, *error});
    }
    std::vector<GradeOutcome> outcomes;
    for (const GradeCase& gradeCase : cases) {
        GradeOutcome outcome = runner.Run(document, gradeCase);
        // A refusal on any case refuses the whole program: the outcomes gathered so far are
        // dropped and every case gets that refusal, which keeps the first outcome a reliable sign
        // for Row::Refusal.
        if (outcome.kind == GradeOutcome::Kind::Refused) {
            return std::vector<GradeOutcome>(cases.size(), outcome);
        }
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

}  // namespace

void GradeCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli grade --cases DIR [--max-steps N] [--time-limit SECONDS]\n"
           "                          [--tolerance E] [--csv] FILE...\n"
           "プログラムファイル FILE を一つずつ、フォルダ DIR のテストケースすべてで実行し、\n"
           "出力を採点します。テストケースは NAME.in (入力する行) と NAME.out (期待する出力)\n"
           "の組です (UTF-8、改行は LF か CR LF)。プログラムはコンパイルせず、tamarisk が\n"
           "図を一つずつ実行します。ケースの入力が尽きると 0 を読みます。\n"
           "  --cases DIR           テストケースのフォルダ (必須)\n"
           "  --max-steps N         一ケースで実行する命令数の上限 (省略時 10000000)\n"
           "  --time-limit SECONDS  一ケースの時間の上限、秒 (省略時 5)\n"
           "  --tolerance E         行ごとに文字と数に分けて比べ、数 (「合計=4.50」の\n"
           "                        4.50 も) は差が E 以下なら等しいとします (絶対値が\n"
           "                        1 を超える数では、大きいほうの絶対値に E を掛けた差\n"
           "                        まで)。続く空白は何字でも一つの区切りです。省略時は\n"
           "                        一字一句比べます\n"
           "  --csv                 表を CSV (UTF-8、BOM 付き) で書きます\n"
           "表はプログラムごとに一行で、合格数、ケースごとの結果、プログラム名の順です。\n"
           "結果は、合格、誤答 (出力が違う)、上限 (命令数・時間・出力の上限に達した)、\n"
           "異常 (配列の範囲外、0 による割り算、桁あふれなどで止まった)、拒否 (読めない\n"
           "ファイル、直接コードを含むプログラム)。ケース名が長いと列は番号になり、表の上に\n"
           "番号とケース名を書きます。表の後に、プログラムごとに、合格しなかったケースの\n"
           "理由 (誤答なら最初に違う行) を書きます。\n"
           "時間がかかるときは、進み具合を標準エラーに書きます。\n"
           "終了状態: 0 すべてのプログラムがすべてのケースに合格、1 そうでないとき、\n"
           "または DIR が使えないとき (読めない、組のないファイル、ケースがない)、\n"
           "2 使い方の誤り\n";
}

int GradeCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("grade", PrintHelp, kOptions);
    OptionParser::Parsed parsed;
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    const std::optional<std::string> folder = parsed.Value("--cases");
    if (!folder) {
        return parser.UsageError("テストケースのフォルダを --cases で指定してください", err);
    }
    const std::vector<std::string>& files = parsed.operands;
    if (files.empty()) {
        return parser.UsageError("採点するプログラムファイルを指定してください", err);
    }
    GradeLimits limits;
    std::optional<double> tolerance;
    if (std::optional<std::string> error = ReadSettings(parsed, limits, tolerance)) {
        return parser.UsageError(*error, err);
    }
    std::vector<GradeCase> cases;
    if (std::optional<std::string> error = CaseFolder::Read(codegen::PathFromUtf8(*folder), cases)) {
        // The command was given right: its input cannot be used, as a program file that
        // cannot be read.
        err << "tamarisk-cli grade: " << *error << "\n";
        // The status is 1, not the usage status 2, because the options themselves were valid.
        return 1;
    }

    std::vector<std::string> caseNames;
    for (const GradeCase& gradeCase : cases) {
        caseNames.push_back(gradeCase.name);
    }
    GradeResults results(std::move(caseNames));
    // Without --tolerance the outputs are compared exactly.
    const OutputComparison comparison = tolerance ? OutputComparison::WithTolerance(*tolerance) : OutputComparison::Exact();
    const CaseRunner runner(limits, comparison);
    GradeProgress progress(err, files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Called before each program, so a progress line names the program about to run.
        progress.Starting(i, files[i]);
        results.AddRow(files[i], GradeProgram(files[i], cases, runner));
    }
    progress.Finished();

    if (parsed.Value("--csv").has_value()) {
        CsvWriter::Write(results, out);
    } else {
        TextTableWriter::Write(results, out);
    }
    // A run in which any case was wrong, limited, faulted or refused exits with 1.
    return results.AllPassed() ? 0 : 1;
}
