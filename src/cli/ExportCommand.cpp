#include "cli/ExportCommand.h"

#include <fstream>
#include <optional>
#include <ostream>

#include "cli/CliHost.h"
#include "codegen/CCodeGen.h"
#include "codegen/OutputPath.h"
#include "codegen/SourceLanguage.h"
#include "model/CTamar2Doc.h"

namespace {

struct ExportOptions {
    std::string language;
    std::string encoding = "utf8";
    std::string file;
    std::string output;  // empty: the default name
};

// The value of an option given as "--name value" or "--name=value"; advances i past it.
// Nothing when the option is not this one or its value is missing (missing is reported).
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                                       bool& missing) {
    const std::string& arg = args[i];
    if (arg.starts_with(name + "=")) {
        return arg.substr(name.size() + 1);
    }
    if (arg != name) {
        return std::nullopt;
    }
    if (i + 1 >= args.size()) {
        missing = true;
        return std::nullopt;
    }
    return args[++i];
}

// Fills options from args; a usage error is explained on err and gives false.
bool ParseOptions(const std::vector<std::string>& args, ExportOptions& options, std::ostream& err) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool missing = false;
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (!options.file.empty()) {
                err << "tamarisk-cli export: ファイルは一つだけ指定してください\n";
                return false;
            }
            options.file = arg;
        } else if (std::optional<std::string> value = OptionValue(args, i, "--lang", missing)) {
            options.language = *value;
        } else if (std::optional<std::string> value = OptionValue(args, i, "--encoding", missing)) {
            options.encoding = *value;
        } else if (std::optional<std::string> value = OptionValue(args, i, "-o", missing)) {
            options.output = *value;
        } else {
            err << "tamarisk-cli export: " << (missing ? "値がありません: " : "知らないオプションです: ") << arg << "\n";
            return false;
        }
        if (missing) {
            err << "tamarisk-cli export: 値がありません: " << arg << "\n";
            return false;
        }
    }
    if (options.language.empty() || options.file.empty()) {
        err << "tamarisk-cli export: --lang と FILE を指定してください\n";
        return false;
    }
    if (options.encoding != "utf8" && options.encoding != "sjis") {
        err << "tamarisk-cli export: --encoding は sjis か utf8 です: " << options.encoding << "\n";
        return false;
    }
    if (!LanguageFromName(options.language)) {
        err << "tamarisk-cli export: 知らない言語です: " << options.language << "\n";
        return false;
    }
    return true;
}

bool WriteOutput(const std::string& output, const std::string& bytes, std::ostream& out, std::ostream& err) {
    if (output == "-") {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return static_cast<bool>(out);
    }
    std::ofstream file(codegen::PathFromUtf8(output), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        err << "tamarisk-cli export: 書き込めません: " << output << "\n";
        return false;
    }
    return true;
}

}  // namespace

void ExportCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli export --lang LANG [--encoding sjis|utf8] FILE [-o OUT]\n"
           "プログラムファイル FILE を LANG のソースファイルにします。\n"
           "  --lang LANG         c, pascal, java, fortran, basic, cobol のどれか\n"
           "  --encoding sjis     Shift_JIS・改行 CR LF で書きます\n"
           "  --encoding utf8     UTF-8・改行 LF で書きます (省略時)\n"
           "  -o OUT              出力するファイル (省略時: プログラム名の最初の「.」より前に\n"
           "                      言語の拡張子を付けた名前で、現在のディレクトリに作ります)\n"
           "  -o -                標準出力に書きます\n"
           "SOURCE_DATE_EPOCH が設定されていれば、その時刻 (UTC) を作成日に書きます。\n"
           "終了状態: 0 成功、1 読めない・出力できないプログラムや書けないファイル、2 使い方の誤り\n";
}

int ExportCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            PrintHelp(out);
            return 0;
        }
    }
    ExportOptions options;
    if (!ParseOptions(args, options, err)) {
        PrintHelp(err);
        return 2;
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
    const std::optional<std::string> source = generator->WriteSource();
    if (!source) {
        return 1;  // the generator refused the program and said why
    }
    const std::string output =
        options.output.empty() ? codegen::ProgramNameOf(document.GetTitle()) + generator->GetExtension() : options.output;
    return WriteOutput(output, *source, out, err) ? 0 : 1;
}
