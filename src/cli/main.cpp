// tamarisk-cli: the batch tool for teachers and tests.

#include <iostream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"
#ifdef TAMARISK_WITH_RENDER
#include "cli/RenderCommand.h"
#endif
#include "cli/ExportCommand.h"
#include "cli/RunCommand.h"

namespace {

// The caller picks the stream: asking for help prints to standard output with status 0, and a
// usage error prints to standard error.
void PrintUsage(std::ostream& out) {
    out << "使い方: tamarisk-cli COMMAND [ARGS]\n"
           "\n"
           "コマンド:\n"
           "  check FILE...   プログラムファイルが正しく読めるかを調べます\n"
#ifdef TAMARISK_WITH_RENDER
           "  render FILE     ルーチンのフローチャートを画像 (PNG、SVG) か PDF にします\n"
#endif
           "  export --lang LANG [--encoding sjis|utf8] FILE [-o OUT]\n"
           "                  プログラムをソースファイルにします\n"
           "  run FILE        プログラムを C にして、この端末で実行します\n"
           "  run --interpret [--trace] FILE\n"
           "                  C コンパイラを使わず、tamarisk がプログラムを実行します\n"
           "\n"
           "各コマンドの説明は tamarisk-cli COMMAND --help で表示します。\n"
           "オプションの値は「--lang c」とも「--lang=c」とも書けます。「--」より後はすべてファイルです。\n"
           "終了状態: 0 成功、1 読めない入力や断られた入力、2 使い方の誤り\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // With no command at all, the usage goes to standard error and the status is 2.
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    // The command is taken out of args, so each command's Run sees only its own arguments and
    // options.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    if (command == "check") {
        return CheckCommand::Run(args, std::cout, std::cerr);
    }
#ifdef TAMARISK_WITH_RENDER
    // This exists only in builds with TAMARISK_WITH_RENDER; in other builds "render" is treated as
    // an unknown command.
    if (command == "render") {
        return RenderCommand::Run(args, std::cout, std::cerr);
    }
#endif
    if (command == "export") {
        return ExportCommand::Run(args, std::cout, std::cerr);
    }
    if (command == "run") {
        return RunCommand::Run(args, std::cout, std::cerr);
    }
    // An unknown command is a usage error, so it returns status 2, as the usage text states.
    std::cerr << "tamarisk-cli: 知らないコマンドです: " << command << "\n";
    PrintUsage(std::cerr);
    return 2;
}
