#include "cli/RunCommand.h"

#include "cli/FileArguments.h"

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
    const FileArguments parsed = FileArguments::Parse(args, "run", out, err, PrintHelp);
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    const std::vector<std::string>& files = parsed.files;
    if (files.size() != 1) {
        err << "tamarisk-cli run: 実行するファイルを一つ指定してください\n";
        PrintHelp(err);
        return 2;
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
