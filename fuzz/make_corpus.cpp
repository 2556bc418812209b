// Writes the fuzzer's seed corpus: valid program files of every node kind, from the sample
// programs and a few small programs of one construct each.
//
//   make_corpus DIRECTORY
//
// Every file is read back before it is written, so that no seed is one the reader refuses.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "model/OrderKind.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"
#include "support/SamplePrograms.h"

namespace {

// A new program whose main routine gets one construct from `build`, given the editor and
// the start node.
std::function<void(CTamar2Doc&)> Small(std::function<void(ChainEditor&, CRoutine&)> build) {
    // The lambda owns its own moved copy of build; OnNewDocument resets the document first, and
    // FindRoutine's result is dereferenced without a check, so a new document must contain a
    // routine named "main".
    return [build = std::move(build)](CTamar2Doc& document) {
        document.OnNewDocument();
        CRoutine& main = *document.FindRoutine("main");
        // Every small program declares n before its construct, so each of these seeds also carries
        // one variable.
        main.AddVariable("n", TYPE_INT, cp932::Literal("数"));
        ChainEditor editor(main);
        build(editor, main);
    };
}

// kN is pasted unchanged into the texts of assignments, displays, inputs, conditions and the call
// below, so these seeds all share this one piece of text.
const std::string kN = "&%v1|&%";

// Each name becomes the file name DIRECTORY/name.pg1, so names must differ: a repeated name would
// overwrite the earlier seed.
std::vector<std::pair<std::string, std::function<void(CTamar2Doc&)>>> Programs() {
    using Editor = ChainEditor;
    return {
        {"empty", [](CTamar2Doc& d) { d.OnNewDocument(); }},
        {"every_kind", BuildEveryKind},
        {"large_120", [](CTamar2Doc& d) { BuildLarge(d, 120); }},
        {"nested_40", [](CTamar2Doc& d) { BuildDeeplyNested(d, 40); }},
        {"comment", Small([](Editor& e, CRoutine& r) { e.AddPlain(r.head, ORDER_COMMENT, cp932::Literal("ソース【ー】マ")); })},
        {"assign", Small([](Editor& e, CRoutine& r) { e.AddPlain(r.head, ORDER_ASSIGN, kN + "=" + kN + "+1"); })},
        {"display", Small([](Editor& e, CRoutine& r) { e.AddPlain(r.head, ORDER_DISPLAY, kN); })},
        {"input", Small([](Editor& e, CRoutine& r) {
             // Here AddPlain gets a second text besides kN, so one seed has a plain node with two
             // texts.
             e.AddPlain(r.head, ORDER_INPUT, kN, cp932::Literal("数を入力してください："));
         })},
        {"inner_end", Small([](Editor& e, CRoutine& r) { e.AddPlain(e.AddEnd(r.head), ORDER_DISPLAY, kN); })},
        {"if", Small([](Editor& e, CRoutine& r) {
             // Two conditions with 0 as the last argument, against one condition with 1 in
             // if_empty; content is then added both after the no-branch and after the whole if.
             COrderIf* branch = e.AddIf(r.head, {kN + "&%00", kN + "&%5100"}, 0);
             e.AddPlain(branch->GetNoBranch(), ORDER_DISPLAY, kN);
             e.AddPlain(branch->GetNext(), ORDER_ASSIGN, kN + "=0");
         })},
        {"if_empty", Small([](Editor& e, CRoutine& r) { e.AddIf(r.head, {kN + "&%00"}, 1); })},
        {"for_counter", Small([](Editor& e, CRoutine& r) { e.AddPlain(e.AddFor(r.head, "10", "1"), ORDER_DISPLAY, kN); })},
        {"for", Small([](Editor& e, CRoutine& r) { e.AddFor(r.head, kN); })},
        {"while", Small([](Editor& e, CRoutine& r) {
             e.AddPlain(e.AddConditionLoop(r.head, ORDER_WHILE, {kN + "&%110"}, 1), ORDER_ASSIGN, kN + "=" + kN + "+1");
         })},
        {"repeat4", Small([](Editor& e, CRoutine& r) {
             // Four conditions with 0, where the while seeds pass one condition with 1.
             e.AddConditionLoop(r.head, ORDER_REPEAT, {kN + "&%01", kN + "&%12", kN + "&%23", kN + "&%34"}, 0);
         })},
        {"break_continue", Small([](Editor& e, CRoutine& r) {
             COrder* loop = e.AddConditionLoop(r.head, ORDER_WHILE, {kN + "&%110"}, 1);
             // AddJump returns the node it added, so the break goes in at the position returned
             // for the continue.
             e.AddJump(e.AddJump(loop, JUMP_CONTINUE), JUMP_BREAK);
         })},
        {"goto", Small([](Editor& e, CRoutine& r) {
             COrder* target = e.AddPlain(r.head, ORDER_DISPLAY, kN);
             // The goto's target is the node it is added after.
             e.AddJump(target, JUMP_GOTO, target);
         })},
        {"goto_unpicked", Small([](Editor& e, CRoutine& r) { e.AddJump(r.head, JUMP_GOTO); })},
        {"goto_end", Small([](Editor& e, CRoutine& r) { e.AddJump(r.head, JUMP_GOTO, r.head->GetNext()); })},
        {"direct_long", Small([](Editor& e, CRoutine& r) {
             // 300 characters, far longer than any other text in these seeds.
             e.AddPlain(r.head, ORDER_DIRECT, std::string(300, 'x'));
         })},
        {"call", Small([](Editor& e, CRoutine& r) { e.AddPlain(r.head, ORDER_CALL, "sub(" + kN + ")"); })},
        {"routines", [](CTamar2Doc& d) {
             d.OnNewDocument();
             d.AddRoutine(-1, "sub", {}, cp932::Literal("サブルーチン"));
             // Two routines besides main, with different first arguments (-1 and TYPE_TEXT).
             d.AddRoutine(TYPE_TEXT, "func", {}, cp932::Literal("関数"));
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus DIRECTORY\n");
        // A usage error exits with 2, apart from the 1 for refused seeds.
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    // An existing directory is accepted, so a second run overwrites seeds of the same names.
    std::filesystem::create_directories(directory);
    int status = 0;
    for (const auto& [name, build] : Programs()) {
        CTamar2Doc document;
        build(document);
        const std::string bytes = ProgramWriter::Write(document);
        CTamar2Doc check;
        // A refused seed is reported and skipped; the rest are still written, and the run ends
        // with status 1.
        if (std::optional<std::string> error = ProgramFile::Parse(bytes, check)) {
            std::fprintf(stderr, "make_corpus: %s is refused: %s\n", name.c_str(), error->c_str());
            status = 1;
            continue;
        }
        const std::filesystem::path path = directory / (name + ".pg1");
        // Binary mode keeps the bytes on disk identical to those just parsed.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::printf("%-16s %6zu bytes\n", name.c_str(), bytes.size());
    }
    return status;
}
