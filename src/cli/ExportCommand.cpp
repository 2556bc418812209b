/*
 * Turns a program file into source text in a chosen language. Run parses the options and
 * CheckOptions checks them into ExportOptions. Then the document is opened and a generator is
 * created for the language, with a CliHost on the error stream. The generator's text form is set
 * from the encoding, and WriteOutput streams the source either to the output stream ("-") or
 * through an AtomicFile to the path. Usage problems give 2; any failure after the options pass
 * gives 1.
 */
#include "cli/ExportCommand.h"

#include <optional>
#include <ostream>

#include "cli/CliHost.h"
#include "cli/OptionParser.h"
#include "codegen/CCodeGen.h"
#include "codegen/OutputPath.h"
#include "codegen/SourceLanguage.h"
#include "model/AtomicFile.h"
#include "model/CTamar2Doc.h"

namespace {

struct ExportOptions {
    std::string language;
    std::string encoding = "utf8";
    std::string file;
    std::string output;  // empty: the default name
};

const std::vector<OptionParser::Option> kOptions = {
    {"--lang", "", "言語"},
    {"--encoding", "", "文字コード"},
    {"--output", "-o", "出力ファイル"},
};

// The options of a parse without usage errors; the reason when they do not make an export.
std::optional<std::string> CheckOptions(const OptionParser::Parsed& parsed, ExportOptions& options) {
    if (parsed.operands.size() > 1) {
        return "ファイルは一つだけ指定してください";
    }
    options.language = parsed.Value("--lang").value_or("");
    // Without --encoding the field keeps its "utf8" default.
    options.encoding = parsed.Value("--encoding").value_or(options.encoding);
    options.output = parsed.Value("--output").value_or("");
    options.file = parsed.operands.empty() ? "" : parsed.operands.front();
    // Both are required, and an empty value given to --lang counts as missing.
    if (options.language.empty() || options.file.empty()) {
        return "--lang と FILE を指定してください";
    }
    if (options.encoding != "utf8" && options.encoding != "sjis") {
        return "--encoding は sjis か utf8 です: " + options.encoding;
    }
    // The name is checked here so that Run can dereference the language lookup without a test.
    if (!LanguageFromName(options.language)) {
        return "知らない言語です: " + options.language;
    }
    return std::nullopt;
}

// The source goes out piece by piece as it is made: a program of any size is never held
// whole as text.
bool WriteOutput(const std::string& output, CCodeGen& generator, std::ostream& out, std::ostream& err) {
    if (output == "-") {
        generator.WriteSource(out);
        out.flush();
        // Success is judged by the stream state after the flush, so a failed write to the output
        // stream gives status 1.
        return static_cast<bool>(out);
    }
    // A file that cannot be written whole is left as it was.
    AtomicFile file(codegen::PathFromUtf8(output));
    // When the file did not open, nothing is generated, and the result of Commit alone decides the
    // outcome.
    if (file.IsOpen()) {
        generator.WriteSource(file.Stream());
    }
    if (const std::optional<std::string> failure = file.Commit()) {
        // Only the path is printed; the failure text from Commit is not shown.
        err << "tamarisk-cli export: 書き込めません: " << output << "\n";
        return false;
    }
    return true;
}

}  // namespace

void ExportCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli export --lang LANG [--encoding sjis|utf8] FILE [-o OUT]\n"
           "プログラムファイル FILE を LANG のソースファイルにします。\n"
           "  --lang LANG           c, pascal, java, fortran, basic, cobol のどれか\n"
           "  --encoding sjis       Shift_JIS・改行 CR LF で書きます\n"
           "  --encoding utf8       UTF-8・改行 LF で書きます (省略時)\n"
           "  -o OUT, --output OUT  出力するファイル (省略時: プログラム名の最初の「.」より前に\n"
           "                        言語の拡張子を付けた名前で、現在のディレクトリに作ります)\n"
           "  -o -                  標準出力に書きます\n"
           "書き込めなかったときは、もとのファイルをそのまま残します。\n"
           "SOURCE_DATE_EPOCH が設定されていれば、その時刻 (UTC) を作成日に書きます。\n"
           "終了状態: 0 成功、1 読めない・出力できないプログラムや書けないファイル、2 使い方の誤り\n";
}

int ExportCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("export", PrintHelp, kOptions);
    OptionParser::Parsed parsed;
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    ExportOptions options;
    if (const std::optional<std::string> reason = CheckOptions(parsed, options)) {
        return parser.UsageError(*reason, err);
    }
    CTamar2Doc document;
    if (std::optional<std::string> error = document.OnOpenDocument(codegen::PathFromUtf8(options.file))) {
        err << options.file << ": " << *error << "\n";
        return 1;
    }
    CliHost host(err);
    const SourceLanguage language = *LanguageFromName(options.language);
    const std::unique_ptr<CCodeGen> generator = CreateCodeGen(language, document, host);
    generator->SetTextForm(options.encoding == "sjis" ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf);
    // The abort flag is read after the generator has been created and its text form set; an
    // aborted generator writes nothing.
    if (generator->IsAborted()) {
        return 1;  // the generator refused the program and said why
    }
    const std::string output =
        options.output.empty() ? codegen::ProgramNameOf(document.GetTitle()) + generator->GetExtension() : options.output;
    return WriteOutput(output, *generator, out, err) ? 0 : 1;
}
