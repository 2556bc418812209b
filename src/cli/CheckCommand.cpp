/*
 * Loads each program file named on the command line and prints either the reason it was refused or
 * counts of its routines, instructions and variables. CountProgram walks every routine's node
 * chain with ForEachInFileOrder and counts the nodes IsInstruction accepts, while variables are a
 * routine's locals plus its arguments. The status turns to 1 at the first failing file and stays
 * so, but the remaining files are still checked.
 */
#include "cli/CheckCommand.h"

#include "cli/OptionParser.h"

#include <ostream>

#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "model/ProgramFile.h"

namespace {

// Instructions the learner placed: every node but the start, the terminating end and the
// companions that structures bring along (captions, joins, loop ends).
bool IsInstruction(const COrder& node) {
    switch (node.kind) {
    case ORDER_START:
    case ORDER_CAPTION:
    case ORDER_JOIN:
    case ORDER_LOOP_END:
        return false;
    case ORDER_END:
        // An end node counts only when a node follows it, so the end that closes a chain (next is
        // null) is left out.
        return node.next != nullptr;
    default:
        return true;
    }
}

struct Counts {
    std::size_t routines = 0;
    std::size_t instructions = 0;
    std::size_t variables = 0;
};

Counts CountProgram(const CTamar2Doc& document) {
    Counts counts;
    for (const auto& routine : document.routines) {
        ++counts.routines;
        counts.variables += routine->locals.size() + routine->arguments.size();
        // The bool adds 0 or 1 to the count.
        ForEachInFileOrder(routine->head, [&counts](COrder* node) { counts.instructions += IsInstruction(*node); });
    }
    return counts;
}

}  // namespace

void CheckCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli check FILE...\n"
           "プログラムファイル (.pg1) を読み、正しく読めるかを調べます。\n"
           "読めたファイルは「FILE: ok」とルーチン・命令・変数の数を、\n"
           "読めないファイルは「FILE: 」に続けてその理由を表示します。\n"
           "終了状態: 0 すべて読めた、1 読めないファイルがあった、2 使い方の誤り\n";
}

int CheckCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("check", PrintHelp);
    OptionParser::Parsed parsed;
    // A status from the parser (help shown or a usage error) ends the command before any file is
    // read.
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    const std::vector<std::string>& files = parsed.operands;
    if (files.empty()) {
        return parser.UsageError("調べるファイルを指定してください", err);
    }
    int status = 0;
    for (const std::string& file : files) {
        CTamar2Doc document;
        if (std::optional<std::string> error = ProgramFile::Load(file, document)) {
            out << file << ": " << *error << "\n";
            status = 1;
            continue;
        }
        const Counts counts = CountProgram(document);
        out << file << ": ok (ルーチン " << counts.routines << "、命令 " << counts.instructions << "、変数 "
            << counts.variables << ")\n";
    }
    return status;
}
