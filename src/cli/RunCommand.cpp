/*
 * Carries out the run command: loads a program file, then either hands it to ProgramRunner or,
 * with --interpret, executes it with the interpreter on this process's standard input and out. Run
 * parses and checks the options, opens the document and picks a branch. Interpret lets the
 * interpreter continue to the end. When tracing, it steps the interpreter instead and writes each
 * executed figure and its changed variables through TraceStep.
 */
#include "cli/RunCommand.h"

#include "cli/OptionParser.h"

#include <iostream>
#include <ostream>

#include "cli/CliHost.h"
#include "cli/StreamProgramIo.h"
#include "codegen/OutputPath.h"
#include "codegen/ProgramRunner.h"
#include "flow/FlowProgram.h"
#include "interp/Interpreter.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"

namespace {

// --interpret and --trace are flags, so only their presence is read.
const std::vector<OptionParser::Option> kOptions = {
    {"--interpret", "", "", true},
    {"--trace", "", "", true},
    {"--encoding", "", "文字コード"},
};

// The figure about to run and, after it ran, what it changed: one line each on err.
void TraceStep(const interp::Interpreter& interpreter, const CRoutine& routine, const COrder& node,
               const StreamProgramIo& io, std::ostream& err) {
    // Names and figure texts go through io.Shown, so they appear on err in the chosen encoding.
    err << io.Shown(routine.name) << ": " << io.Shown(flow::FlowProgram::FigureText(routine, node)) << "\n";
    for (const interp::ChangedValue& change : interpreter.LastChanges()) {
        err << "    " << io.Shown(change.name) << " = " << change.value << "\n";
    }
}

// Runs the program with the interpreter on this process's input and output; the exit status.
int Interpret(const CTamar2Doc& document, bool utf8, bool trace, std::ostream& out, std::ostream& err) {
    // The interpreter reads and writes through io. Both are locals here, and io is declared first,
    // so it outlives the interpreter.
    StreamProgramIo io(std::cin, out, utf8);
    interp::Interpreter interpreter(document, io);
    // A program the interpreter refuses is reported before any step runs, with exit status 1.
    if (!interpreter.Refusal().empty()) {
        err << io.Shown(interpreter.Refusal()) << "\n";
        return 1;
    }
    // Starting at Paused makes the trace loop take its first step. Each Step then runs one figure
    // until the status leaves Paused.
    interp::RunStatus status = interp::RunStatus::Paused;
    if (trace) {
        while (status == interp::RunStatus::Paused) {
            // Node and routine are read before Step, so the trace names the figure about to run,
            // and LastChanges afterwards gives what that figure changed.
            const COrder* node = interpreter.CurrentNode();
            const CRoutine* routine = interpreter.CurrentRoutine();
            status = interpreter.Step();
            // A faulting step is not traced; its message is written below instead.
            if (node != nullptr && routine != nullptr && status != interp::RunStatus::Faulted) {
                TraceStep(interpreter, *routine, *node, io, err);
            }
        }
    } else {
        status = interpreter.Continue();
    }
    // Flushed first, so everything the program printed is out before a fault message goes to err.
    out.flush();
    if (status == interp::RunStatus::Faulted) {
        err << io.Shown(interpreter.FaultMessage()) << "\n";
        return 1;
    }
    // An interpreted run that finishes returns 0, whatever the program itself did at its end.
    return 0;
}

}  // namespace

void RunCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli run [--interpret [--trace] [--encoding sjis|utf8]] FILE\n"
           "プログラムファイル FILE を C にして、この端末で実行します (入力と出力はこの端末のもの)。\n"
           "入力が端末のときは、終わった後 Enter キーを待ちます。\n"
           "  --interpret           C コンパイラを使わず、tamarisk が図を一つずつ実行します\n"
           "  --trace               実行した図形と変わった変数を標準エラーに書きます (--interpret と)\n"
           "  --encoding utf8       入力と出力は UTF-8 (省略時)\n"
           "  --encoding sjis       入力と出力は Shift_JIS\n"
           "終了状態: プログラムの終了状態 (--interpret では終わりまで実行して 0)。\n"
           "読めないファイル、実行できないプログラムや実行中の誤りは 1、使い方の誤りは 2\n";
}

int RunCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("run", PrintHelp, kOptions);
    OptionParser::Parsed parsed;
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    const std::vector<std::string>& files = parsed.operands;
    // Any count other than exactly one file, including none, is a usage error.
    if (files.size() != 1) {
        return parser.UsageError("実行するファイルを一つ指定してください", err);
    }
    const bool interpret = parsed.Value("--interpret").has_value();
    const bool trace = parsed.Value("--trace").has_value();
    const std::string encoding = parsed.Value("--encoding").value_or("utf8");
    // The check uses the raw option, not the defaulted value, so even "--encoding utf8" without
    // --interpret is rejected.
    if (!interpret && (trace || parsed.Value("--encoding"))) {
        return parser.UsageError("--trace と --encoding は --interpret と使います", err);
    }
    // This is reached without --encoding only through the default "utf8", which passes.
    if (encoding != "utf8" && encoding != "sjis") {
        return parser.UsageError("--encoding は sjis か utf8 です: " + encoding, err);
    }
    CTamar2Doc document;
    if (std::optional<std::string> error = document.OnOpenDocument(codegen::PathFromUtf8(files.front()))) {
        err << files.front() << ": " << *error << "\n";
        return 1;
    }
    if (interpret) {
        return Interpret(document, encoding == "utf8", trace, out, err);
    }
    CliHost host(err);
    // Flushed before the program starts, so anything already written to out comes before the
    // program's own output.
    out.flush();
    // When the runner gives no status, the command ends with 1.
    return ProgramRunner(host).Run(document).value_or(1);
}
