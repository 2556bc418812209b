#include "cli/RunCommand.h"

#include "cli/OptionParser.h"

#include <ostream>

#include "cli/CliHost.h"
#include "codegen/OutputPath.h"
#include "codegen/ProgramRunner.h"
#include "model/CTamar2Doc.h"

void RunCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli run FILE\n"
           "プログラムファイル FILE を C にして、この端末で実行します (入力と出力はこの端末のもの)。\n"
           "入力が端末のときは、終わった後 Enter キーを待ちます。\n"
           "終了状態: プログラムの終了状態。読めないファイルや実行できないときは 1、使い方の誤りは 2\n";
}

int RunCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("run", PrintHelp);
    OptionParser::Parsed parsed;
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    const std::vector<std::string>& files = parsed.operands;
    if (files.size() != 1) {
        return parser.UsageError("実行するファイルを一つ指定してください", err);
    }
    CTamar2Doc document;
    if (std::optional<std::string> error = document.OnOpenDocument(codegen::PathFromUtf8(files.front()))) {
        err << files.front() << ": " << *error << "\n";
        return 1;
    }
    CliHost host(err);
    out.flush();
    return ProgramRunner(host).Run(document).value_or(1);
}
