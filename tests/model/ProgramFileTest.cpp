/*
 * Tests ProgramWriter::Write and ProgramFile::Parse, the writer and reader of the binary program
 * format, together with the document's open and save calls that use them. Write turns a CTamar2Doc
 * into bytes; Parse fills a fresh CTamar2Doc and returns nullopt on success, or a message that
 * names the byte offset of the fault and leaves the document without routines. Most tests write a
 * built program, read it back, and compare bytes or node links by their position in file order.
 * The damaged-file tests assemble records by hand with ArchiveWriter through Common, Routine and
 * File so that each breaks one rule. The on-disk tests work in a folder made for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "model/ArchiveWriter.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"
#include "support/SamplePrograms.h"

namespace {

namespace fs = std::filesystem;

// Gives the CP932 bytes that documents hold for a UTF-8 literal; Literal converts each literal
// once and hands back the kept result.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Renders bytes as upper-case hex pairs, each followed by a space, so a failed comparison shows
// the differing byte legibly: "\x0A\xFF" becomes "0A FF ".
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
        out += ' ';
    }
    return out;
}

// The writer's output for a freshly created document, with only its default start and end nodes.
std::string NewProgramBytes() {
    CTamar2Doc document;
    document.OnNewDocument();
    return ProgramWriter::Write(document);
}

// A program with every kind of node the editor makes, nested, with Japanese texts whose
// trail bytes equal "[", "\" and "}".
void BuildSample(CTamar2Doc& document) {
    document.OnNewDocument();
    document.programName = J("ソート");
    document.author = J("マリ");
    // 300 is 0x012C, so by the prefix rules tested below it is written as FF 2C 01.
    document.comment = std::string(300, 'c');  // a three-byte length prefix
    CRoutine& main = *document.FindRoutine("main");
    // ASSERT in a void helper returns only from the helper on failure; the calling test then goes
    // on with a partly built program.
    ASSERT_TRUE(main.AddVariable("n", 1, J("個数ー")));
    ASSERT_TRUE(main.AddArrayVariable("a", 10, "", 20));
    ChainEditor editor(main);
    // Each editor call is given the node to build after and returns the new node, which the next
    // call builds on.
    COrder* input = editor.AddPlain(main.head, ORDER_INPUT, "&%v1|&%", J("個数は？"));
    COrder* comment = editor.AddPlain(input, ORDER_COMMENT, J("ソ[ー]マ{}"));
    COrderFor* loop = editor.AddFor(comment, "&%v1|&%", "1");
    COrderIf* branch = editor.AddIf(loop, {"&%v1|&%&%0", "x", "y", "z"}, 0);
    // branch->next is the YES side's caption and branch->noBranch the NO side's, so the following
    // calls fill the two sides of the if.
    editor.AddPlain(branch->next, ORDER_ASSIGN, "&%v2[0]|&%=1");
    COrderCondition* whileLoop = editor.AddConditionLoop(branch->noBranch, ORDER_WHILE, {"w"}, 1);
    editor.AddJump(whileLoop, JUMP_CONTINUE);
    COrderIf* nested = editor.AddIf(whileLoop, {"q"}, 1);
    editor.AddJump(nested->noBranch, JUMP_BREAK);
    editor.AddPlain(nested->next, ORDER_END, "");
    // Building after the YES join places the display after the whole if, where both sides meet.
    COrder* display = editor.AddPlain(ChainEditor::YesJoin(*branch), ORDER_DISPLAY, "\"x\"");
    COrderCondition* repeat = editor.AddConditionLoop(ChainEditor::LoopEndOf(*loop), ORDER_REPEAT, {"r1", "r2"}, 0);
    // This goto points back at the earlier display node, and the one at the end of the routine
    // points forward; both directions must survive.
    editor.AddJump(repeat, JUMP_GOTO, display);
    editor.AddPlain(ChainEditor::LoopEndOf(*repeat), ORDER_DIRECT, "printf(\"\");");
    COrder* last = editor.AddPlain(ChainEditor::LoopEndOf(*repeat)->next, ORDER_CALL, "sub");
    editor.AddEnd(last);
    editor.AddJump(last, JUMP_GOTO, ChainEditor::YesJoin(*branch)->next);  // forward, after an if

    // The -1 becomes the routine's returnType, as the end of the round-trip test checks.
    CRoutine* sub = document.AddRoutine(-1, "sub", {}, J("サブ"));
    ChainEditor(*sub).AddPlain(sub->head, ORDER_DISPLAY, "1");
    document.AddRoutine(3, "area", {}, "");
}

// Links that must survive a write and a read.
void ExpectSameStructure(CRoutine& a, CRoutine& b) {
    // Both routines' nodes are gathered in file order; every link is then turned into an index
    // within its own list, with -1 for null. Links compare equal when they point at the same
    // position, whatever the addresses.
    std::vector<COrder*> left;
    std::vector<COrder*> right;
    ForEachInFileOrder(a.head, [&left](COrder* n) { left.push_back(n); });
    ForEachInFileOrder(b.head, [&right](COrder* n) { right.push_back(n); });
    ASSERT_EQ(left.size(), right.size());
    auto indexIn = [](const std::vector<COrder*>& nodes, const COrder* node) {
        // A node absent from the list yields the list's size rather than -1, so a link that leaves
        // the routine still differs from a null one.
        return node == nullptr ? -1 : static_cast<int>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        const COrder& l = *left[i];
        const COrder& r = *right[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(l.kind, r.kind);
        EXPECT_EQ(l.text, r.text);
        EXPECT_EQ(l.text2, r.text2);
        EXPECT_EQ(l.lines, r.lines);
        EXPECT_EQ(l.fillColor, r.fillColor);
        EXPECT_EQ(l.textColor, r.textColor);
        EXPECT_EQ(indexIn(left, l.next), indexIn(right, r.next));
        EXPECT_EQ(indexIn(left, l.prev), indexIn(right, r.prev));
        if (auto* lj = dynamic_cast<const COrderJump*>(&l)) {
            auto& rj = dynamic_cast<const COrderJump&>(r);
            EXPECT_EQ(indexIn(left, lj->target), indexIn(right, rj.target));
            EXPECT_EQ(lj->jumpType, rj.jumpType);
        }
        if (auto* lj = dynamic_cast<const COrderJoin*>(&l)) {
            auto& rj = dynamic_cast<const COrderJoin&>(r);
            EXPECT_EQ(indexIn(left, lj->partner), indexIn(right, rj.partner));
            EXPECT_EQ(indexIn(left, lj->owner), indexIn(right, rj.owner));
            EXPECT_EQ(lj->isNoSide, rj.isNoSide);
        }
        if (auto* le = dynamic_cast<const COrderLoopEnd*>(&l)) {
            EXPECT_EQ(indexIn(left, le->head), indexIn(right, dynamic_cast<const COrderLoopEnd&>(r).head));
        }
        if (auto* li = dynamic_cast<const COrderIf*>(&l)) {
            EXPECT_EQ(indexIn(left, li->noBranch), indexIn(right, dynamic_cast<const COrderIf&>(r).noBranch));
        }
        if (auto* lc = dynamic_cast<const COrderCondition*>(&l)) {
            auto& rc = dynamic_cast<const COrderCondition&>(r);
            EXPECT_EQ(lc->conditions, rc.conditions);
            EXPECT_EQ(lc->andMode, rc.andMode);
            EXPECT_EQ(lc->conditionCount, rc.conditionCount);
        }
        if (auto* lf = dynamic_cast<const COrderFor*>(&l)) {
            auto& rf = dynamic_cast<const COrderFor&>(r);
            EXPECT_EQ(lf->countText, rf.countText);
            EXPECT_EQ(lf->indexRef, rf.indexRef);
            EXPECT_EQ(lf->counterName, rf.counterName);
        }
    }
}

// Pins the writer's output for a new document to a fixed 137-byte file; comparing the hex forms
// shows the first byte that differs.
TEST(ProgramFile, NewProgramIsTheKnown137Bytes) {
    const char expected[] =
        "\x0A\x4E\x65\x77\x50\x72\x6F\x67\x72\x61\x6D\x00\x00\x01\x00\x04"
        "\x6D\x61\x69\x6E\x00\x00\x12\x83\x81\x83\x43\x83\x93\x83\x8B\x81"
        "\x5B\x83\x60\x83\x93\x82\xC5\x82\xB7\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x01\x00\x01\x00\x00\x00\xFF\xFF\xFF\x00\x02\x00\x00"
        "\x18\x88\xC8\x89\xBA\x82\xCC\x93\xE0\x97\x65\x82\xAA\x8E\xC0\x8D"
        "\x73\x82\xB3\x82\xEA\x82\xDC\x82\xB7\xC8\x00\x00\x00\x00\x00\x00"
        "\x00\x02\x00\x00\x00\x00\x00\xFF\xFF\xFF\x00\x02\x00\x00\x10\x82"
        "\xB1\x82\xB1\x82\xC5\x8E\x7E\x82\xDC\x82\xE8\x82\xDC\x82\xB7\xC8"
        "\x00\x00\x00\x00\x00\x01\x00\x00\x00";
    const std::string bytes = NewProgramBytes();
    EXPECT_EQ(Hex(bytes), Hex(std::string_view(expected, 137)));
}

// Lengths up to 254 take one byte; 255 up to 0xFFFD take FF and a little-endian 16-bit length;
// 0xFFFE and above take FF FF FF and a little-endian 32-bit length. So 254 gives FE, 0xFFFD gives
// FF FD FF, and 0x12345 gives FF FF FF 45 23 01 00.
TEST(ProgramFile, StringLengthPrefixes) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, "\xFF\xFD\xFF"},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {0x12345, std::string("\xFF\xFF\xFF\x45\x23\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        ArchiveWriter out;
        out.String(std::string(c.length, 'x'));
        // Only the prefix is compared here; the size check then shows that nothing but the 'x'
        // bytes follows it.
        EXPECT_EQ(Hex(out.Bytes().substr(0, c.prefix.size())), Hex(c.prefix)) << c.length;
        EXPECT_EQ(out.Bytes().size(), c.prefix.size() + c.length);

        // The same lengths also go through a whole file as the program name, so the reader must
        // decode every prefix form.
        CTamar2Doc document;
        document.OnNewDocument();
        document.programName = std::string(c.length, 'p');
        const std::string bytes = ProgramWriter::Write(document);
        CTamar2Doc read;
        ASSERT_EQ(ProgramFile::Parse(bytes, read), std::nullopt) << c.length;
        EXPECT_EQ(read.programName, document.programName);
    }
}

TEST(ProgramFile, RoundTripGivesTheSameProgramAndBytes) {
    CTamar2Doc original;
    BuildSample(original);
    const std::string bytes = ProgramWriter::Write(original);
    CTamar2Doc read;
    ASSERT_EQ(ProgramFile::Parse(bytes, read), std::nullopt);
    // Writing the program that was read must give back the same bytes, which covers every field
    // the writer emits, including ones not checked one by one below.
    EXPECT_EQ(Hex(ProgramWriter::Write(read)), Hex(bytes));

    EXPECT_EQ(read.programName, original.programName);
    EXPECT_EQ(read.author, original.author);
    EXPECT_EQ(read.comment, original.comment);
    ASSERT_EQ(read.routines.size(), 3u);
    auto left = original.routines.begin();
    // The original routines are walked in step through left, so the reader must keep the routines
    // in their file order.
    for (auto& routine : read.routines) {
        CRoutine& o = **left++;
        SCOPED_TRACE(routine->name);
        EXPECT_EQ(routine->name, o.name);
        EXPECT_EQ(routine->returnType, o.returnType);
        EXPECT_EQ(routine->comment, o.comment);
        EXPECT_EQ(routine->loopCounter, o.loopCounter);
        EXPECT_EQ(routine->variableIdCounter, o.variableIdCounter);
        EXPECT_EQ(routine->locals.size(), o.locals.size());
        // Every routine that is read points back at the document it was read into, not at the
        // original.
        EXPECT_EQ(routine->document, &read);
        EXPECT_EQ(routine->Kind(), o.Kind());
        ExpectSameStructure(o, *routine);
    }
    const CRoutine& main = *read.FindRoutine("main");
    const CVariable* array = main.FindVariableByName("a");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetCount(), 20);
    EXPECT_EQ(array->type, 10);
    EXPECT_EQ(read.FindRoutine("sub")->returnType, -1);
}

TEST(ProgramFile, SampleProgramsRoundTripByteForByte) {
    const std::pair<const char*, std::function<void(CTamar2Doc&)>> samples[] = {
        {"every kind", BuildEveryKind},
        {"large", [](CTamar2Doc& d) { BuildLarge(d, 3000); }},
        {"deeply nested", [](CTamar2Doc& d) { BuildDeeplyNested(d, 20000); }},  // no recursion on reading
    };
    for (const auto& [name, build] : samples) {
        SCOPED_TRACE(name);
        CTamar2Doc original;
        build(original);
        const std::string bytes = ProgramWriter::Write(original);
        CTamar2Doc read;
        ASSERT_EQ(ProgramFile::Parse(bytes, read), std::nullopt);
        EXPECT_TRUE(ProgramWriter::Write(read) == bytes);
    }
}

// A goto whose target was never picked is written and read back with a null target, unlike a goto
// to the end node, which is resolved on reading.
TEST(ProgramFile, UnpickedGotoKeepsNoTarget) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrderJump* unpicked = editor.AddJump(main.head, JUMP_GOTO, nullptr);
    // In a new document the start node is followed by the end node, so after the first insert
    // head->next->next is the end node.
    editor.AddJump(unpicked, JUMP_GOTO, main.head->next->next);  // to the end node
    const std::string bytes = ProgramWriter::Write(document);
    CTamar2Doc read;
    ASSERT_EQ(ProgramFile::Parse(bytes, read), std::nullopt);
    auto* first = dynamic_cast<COrderJump*>(read.FindRoutine("main")->head->next);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->target, nullptr);
    auto* second = dynamic_cast<COrderJump*>(first->next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->target, second->next);
    EXPECT_EQ(ProgramWriter::Write(read), bytes);
}

// The writer checks each node's kind against its class and throws std::logic_error instead of
// writing such a node.
TEST(ProgramFile, ANodeWhoseKindDoesNotMatchItsClassIsNotSaved) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor(main).AddPlain(main.head, ORDER_ASSIGN, "x")->kind = ORDER_JUMP;
    EXPECT_THROW(ProgramWriter::Write(document), std::logic_error);
}

// Although the YES side hangs on branch->next, the file holds the NO caption and NO join first,
// then the YES ones, then the end. Each text is searched for after the previous match, so the
// order is enforced.
TEST(ProgramFile, EmptyIfRecordsComeNoBranchFirst) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor(main).AddIf(main.head, {}, 1);
    const std::string bytes = ProgramWriter::Write(document);
    // Node texts in file order.
    std::vector<std::string> texts;
    for (const char* t : {"NO 処理", "NO 処理ここまで", "YES 処理", "YES 処理ここまで", "ここで止まります"}) {
        texts.push_back(J(t));
    }
    std::size_t pos = 0;
    for (const std::string& text : texts) {
        std::size_t found = bytes.find(text, pos);
        ASSERT_NE(found, std::string::npos) << cp932::ToUtf8(text);
        pos = found + text.size();
    }
}

// Parse recomputes some fields instead of taking them from the file: the IF fill colour, box
// heights from text or conditions, and the start node's text. The loop counter comes from its
// 16-bit field, not from the later DWORD copy.
TEST(ProgramFile, ReaderOverridesWhatItRecomputes) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrderIf* branch = editor.AddIf(main.head, {"a"}, 1);
    branch->fillColor = 0x123456;
    COrderCondition* repeat = editor.AddConditionLoop(ChainEditor::YesJoin(*branch), ORDER_REPEAT, {"a", "b"}, 1);
    ChainEditor::LoopEndOf(*repeat)->lines = 7;
    COrderFor* loop = editor.AddFor(repeat, "3");
    loop->lines = 9;  // no text: one line after reading
    main.head->text = "stale";
    main.loopCounter = 4;
    main.variableIdCounter = 6;
    std::string bytes = ProgramWriter::Write(document);
    // The DWORD copy of the loop counter (after the routine's comment) is not used.
    const std::string marker = J("メインルーチンです") + std::string("\x04\x00", 2);
    const std::size_t copy = bytes.find(marker) + marker.size();
    bytes[copy] = '\x63';

    CTamar2Doc read;
    ASSERT_EQ(ProgramFile::Parse(bytes, read), std::nullopt);
    CRoutine& readMain = *read.FindRoutine("main");
    auto* readIf = dynamic_cast<COrderIf*>(readMain.head->next);
    ASSERT_NE(readIf, nullptr);
    EXPECT_EQ(readIf->fillColor, 0xE1E1FFu);
    // One condition gives 2 lines, whatever the file said.
    EXPECT_EQ(readIf->lines, 2);
    EXPECT_EQ(readMain.head->text, J("以下の内容が実行されます"));
    COrder* readRepeat = ChainEditor::YesJoin(*readIf)->next;
    ASSERT_EQ(readRepeat->kind, ORDER_REPEAT);
    // The repeat has two conditions, so its loop end is 3 lines high instead of the 7 that were
    // written.
    EXPECT_EQ(ChainEditor::LoopEndOf(*readRepeat)->lines, 3);
    EXPECT_EQ(readRepeat->next->lines, 1);  // the counted loop head without a text
    EXPECT_EQ(readMain.loopCounter, 4);
    EXPECT_EQ(readMain.variableIdCounter, 6u);
}

// Every proper prefix of a valid file, from empty up to one byte short, is refused with an offset
// in the message, and the target document stays without routines.
TEST(ProgramFile, EveryTruncationIsRefused) {
    CTamar2Doc document;
    BuildSample(document);
    const std::string bytes = ProgramWriter::Write(document);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CTamar2Doc read;
        std::optional<std::string> error = ProgramFile::Parse(std::string_view(bytes).substr(0, length), read);
        ASSERT_TRUE(error.has_value()) << length;
        EXPECT_NE(error->find("バイト目"), std::string::npos) << *error;
        EXPECT_TRUE(read.routines.empty());
    }
}

// Hand-made files for the damaged cases.
struct NodeRecord {
    // The common part of a node record; tail writes the kind-specific fields after it and stays
    // null for kinds that have none.
    int kind;
    std::uint32_t serial;
    std::function<void(ArchiveWriter&)> tail = nullptr;
};

// Writes the 23 bytes every node record starts with, in the order the reader takes them: kind
// word, serial, fill colour, line count word, two strings, then a dword and two words.
void Common(ArchiveWriter& out, int kind, std::uint32_t serial) {
    out.Word(static_cast<std::uint16_t>(kind));
    out.Dword(serial);
    out.Dword(0xFFFFFF);
    out.Word(2);
    out.String("");
    out.String("t");
    out.Dword(0);
    out.Word(0);
    out.Word(0);
}

// A routine record: name, a word, an empty comment, a word, a dword, two empty variable lists, the
// node records, and a closing word.
void Routine(ArchiveWriter& out, const std::vector<NodeRecord>& nodes) {
    out.String("main");
    out.Word(0);
    out.String("");
    out.Word(0);
    out.Dword(0);
    out.Word(0);
    out.Word(0);
    for (const NodeRecord& node : nodes) {
        Common(out, node.kind, node.serial);
        if (node.tail) {
            node.tail(out);
        }
    }
    out.Word(0);
}

// Three header strings, a 16-bit routine count, then each routine; no bytes follow the last
// routine.
std::string File(const std::vector<std::vector<NodeRecord>>& routines) {
    ArchiveWriter out;
    out.String("p");
    out.String("");
    out.String("");
    out.Word(static_cast<std::uint16_t>(routines.size()));
    for (const auto& nodes : routines) {
        Routine(out, nodes);
    }
    return out.TakeBytes();
}

// A condition block: a dword, then a count and that many condition strings, used by both IF and
// WHILE records.
std::function<void(ArchiveWriter&)> Conditions(int count) {
    return [count](ArchiveWriter& out) {
        out.Dword(1);
        out.Word(static_cast<std::uint16_t>(count));
        for (int i = 0; i < count; ++i) {
            out.String("c");
        }
    };
}
// An IF record is its conditions followed by the serial of its NO caption.
std::function<void(ArchiveWriter&)> IfTail(std::uint32_t noBranch) {
    return [noBranch](ArchiveWriter& out) {
        Conditions(1)(out);
        out.Dword(noBranch);
    };
}
// A single serial reference; a loop end uses it to name its loop's head.
std::function<void(ArchiveWriter&)> Serial(std::uint32_t serial) {
    return [serial](ArchiveWriter& out) { out.Dword(serial); };
}
// A jump record: target serial, a word 1, then the jump type.
std::function<void(ArchiveWriter&)> JumpTail(std::uint32_t target, int type = JUMP_GOTO) {
    return [target, type](ArchiveWriter& out) {
        out.Dword(target);
        out.Word(1);
        out.Word(static_cast<std::uint16_t>(type));
    };
}
// A join record: side (1 for NO, 0 for YES, as EmptyIf shows), partner serial, owner serial.
std::function<void(ArchiveWriter&)> JoinTail(int noSide, std::uint32_t partner, std::uint32_t owner) {
    return [=](ArchiveWriter& out) {
        out.Word(static_cast<std::uint16_t>(noSide));
        out.Dword(partner);
        out.Dword(owner);
    };
}
// The start must have serial 1 and the end serial 0, as the damaged cases show.
const NodeRecord kStart{ORDER_START, 1};
const NodeRecord kEnd{ORDER_END, 0};

// start 1, IF 2, NO caption 3, NO join 4, YES caption 5, YES join 6, end 0.
std::vector<NodeRecord> EmptyIf(std::uint32_t yesPartner = 4, std::uint32_t noOwner = 2) {
    // With the default arguments this is a valid empty if; other partner or owner serials break
    // exactly one join link.
    return {kStart,
            {ORDER_IF, 2, IfTail(3)},
            {ORDER_CAPTION, 3},
            {ORDER_JOIN, 4, JoinTail(1, 6, noOwner)},
            {ORDER_CAPTION, 5},
            {ORDER_JOIN, 6, JoinTail(0, yesPartner, 2)},
            kEnd};
}

TEST(ProgramFile, HandMadeValidFileIsRead) {
    // The fixtures of the damaged cases below are right apart from their one fault.
    std::vector<NodeRecord> nodes = EmptyIf();
    // Inserted before the end: a counted loop 7, a break to its loop end 9, the loop end pointing
    // back to 7, and a goto whose target 0 means the end node.
    nodes.insert(nodes.end() - 1, {{ORDER_FOR, 7, [](ArchiveWriter& out) {
                                        out.String("");
                                        out.String("");
                                        out.String("1");
                                    }},
                                   {ORDER_JUMP, 8, JumpTail(9, JUMP_BREAK)},
                                   {ORDER_LOOP_END, 9, Serial(7)},
                                   {ORDER_JUMP, 10, JumpTail(0)}});
    CTamar2Doc read;
    ASSERT_EQ(ProgramFile::Parse(File({nodes}), read), std::nullopt);
    // Nodes are indexed by serial so that each link can be checked against the record it names;
    // serial 0 is the end node.
    std::vector<COrder*> bySerial(11);
    COrder* end = nullptr;
    ForEachInFileOrder(read.FindRoutine("main")->head, [&](COrder* node) {
        (node->serial == 0 ? end : bySerial[node->serial]) = node;
    });
    auto& branch = dynamic_cast<COrderIf&>(*bySerial[2]);
    EXPECT_EQ(branch.noBranch, bySerial[3]);
    EXPECT_EQ(branch.next, bySerial[5]);
    auto& noJoin = dynamic_cast<COrderJoin&>(*bySerial[4]);
    auto& yesJoin = dynamic_cast<COrderJoin&>(*bySerial[6]);
    EXPECT_EQ(noJoin.partner, &yesJoin);
    EXPECT_EQ(yesJoin.partner, &noJoin);
    EXPECT_EQ(noJoin.owner, &branch);
    EXPECT_EQ(noJoin.next, bySerial[7]);  // both joins lead to the node after the if
    EXPECT_EQ(yesJoin.next, bySerial[7]);
    // Both joins lead on to node 7, but its prev is the YES join.
    EXPECT_EQ(bySerial[7]->prev, &yesJoin);
    EXPECT_EQ(dynamic_cast<COrderJump&>(*bySerial[8]).target, bySerial[9]);
    EXPECT_EQ(dynamic_cast<COrderLoopEnd&>(*bySerial[9]).head, bySerial[7]);
    EXPECT_EQ(dynamic_cast<COrderJump&>(*bySerial[10]).target, end);

    // The terminating end may carry 0xFFFFFFFF instead of 0.
    nodes.back().serial = 0xFFFFFFFF;
    nodes[nodes.size() - 2] = {ORDER_JUMP, 10, JumpTail(0xFFFFFFFF)};
    CTamar2Doc alternative;
    ASSERT_EQ(ProgramFile::Parse(File({nodes}), alternative), std::nullopt);
    COrder* last = alternative.FindRoutine("main")->head;
    while (last->next != nullptr) {
        last = last->next;
    }
    EXPECT_EQ(dynamic_cast<COrderJump&>(*last->prev).target, last);
}

// Each case breaks one rule; the message must contain its reason and the offset marker, and the
// target document must stay without routines.
TEST(ProgramFile, DamagedFilesAreRefusedWithTheirReason) {
    std::vector<NodeRecord> badPartner = EmptyIf(3);
    std::vector<NodeRecord> badOwner = EmptyIf(4, 5);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // File({}) ends with the 16-bit routine count; setting both bytes gives 65535 routines, more
    // than the remaining bytes could hold, so it is refused before any routine is read.
    std::string hugeRoutineCount = File({});
    hugeRoutineCount[hugeRoutineCount.size() - 2] = '\xFF';
    hugeRoutineCount[hugeRoutineCount.size() - 1] = '\xFF';
    std::string longString = File({{kStart, kEnd}});
    // The first byte is the program name's one-byte length prefix, now longer than the whole file.
    longString[0] = '\xF0';  // the program name claims 240 bytes

    // Builds a file whose main routine writes its variable part through records, so the variable
    // cases can damage just that part while the rest matches Routine.
    auto variables = [](std::function<void(ArchiveWriter&)> records) {
        ArchiveWriter out;
        out.String("p");
        out.String("");
        out.String("");
        out.Word(1);
        out.String("main");
        out.Word(0);
        out.String("");
        out.Word(0);
        out.Dword(0);
        records(out);
        Common(out, ORDER_START, 1);
        Common(out, ORDER_END, 0);
        out.Word(0);
        return out.TakeBytes();
    };
    // A variable record: name, type, an empty string, the id; types above 7 add one more word,
    // here 3.
    auto variable = [](ArchiveWriter& out, int type, const char* id) {
        out.String("v");
        out.Word(static_cast<std::uint16_t>(type));
        out.String("");
        out.String(id);
        if (type > 7) {
            out.Word(3);
        }
    };

    const Case cases[] = {
        {"kind 13", File({{kStart, {13, 2}, kEnd}}), "命令の種類 13 はありません"},
        {"kind 14", File({{kStart, {14, 2}, kEnd}}), "命令の種類 14 はありません"},
        {"kind 18", File({{kStart, {18, 2}, kEnd}}), "命令の種類 18 はありません"},
        {"five conditions", File({{kStart, {ORDER_WHILE, 2, Conditions(5)}, {ORDER_LOOP_END, 3, Serial(2)}, kEnd}}),
         "条件の数が 5 です"},
        {"string past the end", longString, "ファイルの残り"},
        {"routine count", hugeRoutineCount, "ルーチンの数 65535 がファイルの残りに収まりません"},
        {"first record not a start", File({{{ORDER_COMMENT, 1}, kEnd}}), "開始の命令で始まっていません"},
        {"start in the middle", File({{kStart, {ORDER_START, 2}, kEnd}}), "開始の命令がルーチンの途中にあります"},
        {"no end", File({{kStart, {ORDER_COMMENT, 2}}}), "途中で終わっています"},
        {"duplicate serial", File({{kStart, {ORDER_COMMENT, 2}, {ORDER_COMMENT, 2}, kEnd}}), "通し番号 2 が 2 度使われています"},
        {"serial 0 on an inner node", File({{kStart, {ORDER_COMMENT, 0}, kEnd}}), "終わりの命令だけのもの"},
        {"jump to nowhere", File({{kStart, {ORDER_JUMP, 2, JumpTail(99)}, kEnd}}), "ジャンプ先 99 がこのルーチンの中にありません"},
        {"jump to another routine",
         File({{kStart, {ORDER_COMMENT, 2}, {ORDER_COMMENT, 3}, {ORDER_COMMENT, 4}, kEnd},
               {kStart, {ORDER_JUMP, 2, JumpTail(4)}, kEnd}}),
         "ジャンプ先 4 がこのルーチンの中にありません"},
        {"break to a non loop end", File({{kStart, {ORDER_COMMENT, 2}, {ORDER_JUMP, 3, JumpTail(2, JUMP_BREAK)}, kEnd}}),
         "ループの終わりではありません"},
        {"unknown jump type", File({{kStart, {ORDER_JUMP, 2, JumpTail(1, 3)}, kEnd}}), "ジャンプの種類 3 はありません"},
        {"loop end head not a loop head", File({{kStart, {ORDER_COMMENT, 2}, {ORDER_LOOP_END, 3, Serial(2)}, kEnd}}),
         "ループの先頭ではありません"},
        {"loop end head after it", File({{kStart, {ORDER_LOOP_END, 2, Serial(3)}, {ORDER_WHILE, 3, Conditions(1)}, kEnd}}),
         "ループの先頭ではありません"},
        {"crossing loops",
         File({{kStart,
                {ORDER_WHILE, 2, Conditions(1)},
                {ORDER_WHILE, 3, Conditions(1)},
                {ORDER_LOOP_END, 4, Serial(2)},
                {ORDER_LOOP_END, 5, Serial(3)},
                kEnd}}),
         "同じ所で閉じていません"},
        {"loop never closed", File({{kStart, {ORDER_WHILE, 2, Conditions(1)}, kEnd}}), "閉じていない"},
        {"if without captions", File({{kStart, {ORDER_IF, 2, IfTail(3)}, {ORDER_COMMENT, 3}, kEnd}}), "「NO 処理」で始まっていません"},
        {"if without joins", File({{kStart, {ORDER_IF, 2, IfTail(3)}, {ORDER_CAPTION, 3}, kEnd}}), "閉じていない"},
        {"no branch serial elsewhere", File({{kStart, {ORDER_IF, 2, IfTail(5)}, {ORDER_CAPTION, 3}, kEnd}}),
         "NO 側の通し番号"},
        {"join partner not the other join", File({badPartner}), "合流点の相手"},
        {"join owner not the if", File({badOwner}), "合流点の持ち主 5"},
        {"join outside an if", File({{kStart, {ORDER_JOIN, 2, JoinTail(1, 3, 1)}, kEnd}}), "NO 側の合流点"},
        {"join side 2", File({{kStart, {ORDER_JOIN, 2, JoinTail(2, 3, 1)}, kEnd}}), "合流点の側 2 はありません"},
        {"start serial not 1", File({{{ORDER_START, 2}, kEnd}}), "開始の命令の通し番号が 1 ではありません"},
        {"yes branch without its caption",
         File({{kStart, {ORDER_IF, 2, IfTail(3)}, {ORDER_CAPTION, 3}, {ORDER_JOIN, 4, JoinTail(1, 6, 2)}, {ORDER_COMMENT, 5},
                {ORDER_JOIN, 6, JoinTail(0, 4, 2)}, kEnd}}),
         "「YES 処理」で始まっていません"},
        {"no join's partner elsewhere",
         File({{kStart, {ORDER_IF, 2, IfTail(3)}, {ORDER_CAPTION, 3}, {ORDER_JOIN, 4, JoinTail(1, 5, 2)}, {ORDER_CAPTION, 5},
                {ORDER_JOIN, 6, JoinTail(0, 4, 2)}, kEnd}}),
         "合流点の相手"},
        {"loop opened in the NO branch, closed in the YES branch",
         File({{kStart, {ORDER_IF, 2, IfTail(3)}, {ORDER_CAPTION, 3}, {ORDER_WHILE, 4, Conditions(1)},
                {ORDER_JOIN, 5, JoinTail(1, 8, 2)}, {ORDER_CAPTION, 6}, {ORDER_LOOP_END, 7, Serial(4)},
                {ORDER_JOIN, 8, JoinTail(0, 5, 2)}, kEnd}}),
         "NO 側の合流点"},
        {"break to itself", File({{kStart, {ORDER_JUMP, 2, JumpTail(2, JUMP_BREAK)}, kEnd}}), "ループの終わりではありません"},
        {"no main routine", [] {
             // Renaming the only routine leaves the file well formed but without a main routine.
             std::string bytes = File({{kStart, kEnd}});
             bytes.replace(bytes.find("main"), 4, "mein");
             return bytes;
         }(),
         "main ルーチンがありません"},
        {"variable count", variables([](ArchiveWriter& out) { out.Word(5000); }), "変数の数 5000 がファイルの残りに収まりません"},
        {"variable type 7",
         variables([&](ArchiveWriter& out) {
             out.Word(1);
             variable(out, 7, "1");
             out.Word(0);
         }),
         "変数の型 7 はありません"},
        {"variable type 14",
         variables([&](ArchiveWriter& out) {
             out.Word(1);
             variable(out, 14, "1");
             out.Word(0);
         }),
         "変数の型 14 はありません"},
        {"duplicate variable id",
         variables([&](ArchiveWriter& out) {
             // The first variable list is empty; the second holds two variables, of types 1 and 8,
             // that share id "1".
             out.Word(0);
             out.Word(2);
             variable(out, 1, "1");
             variable(out, 8, "1");
         }),
         "識別番号 1 が 2 度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTamar2Doc read;
        std::optional<std::string> error = ProgramFile::Parse(c.bytes, read);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_NE(error->find(" バイト目: "), std::string::npos) << *error;
        EXPECT_TRUE(read.routines.empty());
    }
}

TEST(ProgramFile, DamagedFileNamesTheOffsetOfTheBadRecord) {
    const std::string good = File({{kStart, kEnd}});
    const std::string bad = File({{kStart, {13, 2}, kEnd}});
    // The good file ends with the 23-byte end record and the routine's 2-byte closing word, so the
    // end record starts 25 bytes before the end. The bad file puts the kind-13 record at that same
    // offset.
    const std::size_t offset = good.size() - 2 - 23;  // where the end record starts in the good file
    CTamar2Doc read;
    std::optional<std::string> error = ProgramFile::Parse(bad, read);
    ASSERT_TRUE(error.has_value());
    // rfind from position 0 matches only at the start, so the message must begin with this offset.
    EXPECT_EQ(error->rfind(std::to_string(offset) + " バイト目: ", 0), 0u) << *error;
}

class ProgramFileOnDisk : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so runs and tests do not share it;
    // anything left from an earlier run is removed first.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tamarisk-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Owner permissions are restored before removal, because one test leaves the folder
        // read-only and remove_all could not delete its contents otherwise.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// A refused open leaves the open program as it was: the same main routine object, the same name
// and all three routines. A missing file, a folder and /dev/zero are refused with their own
// messages.
TEST_F(ProgramFileOnDisk, RefusedFileLeavesTheOpenProgramAlone) {
    CTamar2Doc document;
    BuildSample(document);
    const CRoutine* main = document.FindRoutine("main");
    const fs::path bad = dir_ / "bad.pg1";
    std::ofstream(bad, std::ios::binary) << File({{kStart, {13, 2}, kEnd}});
    std::optional<std::string> error = document.OnOpenDocument(bad);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(document.FindRoutine("main"), main);
    EXPECT_EQ(document.programName, J("ソート"));
    EXPECT_EQ(document.routines.size(), 3u);

    EXPECT_NE(document.OnOpenDocument(dir_ / "missing.pg1")->find("ファイルを開けません"), std::string::npos);
    EXPECT_NE(document.OnOpenDocument(dir_)->find("フォルダ"), std::string::npos);
    EXPECT_NE(document.OnOpenDocument("/dev/zero")->find("普通のファイルではありません"), std::string::npos);
    EXPECT_EQ(document.FindRoutine("main"), main);
}

TEST_F(ProgramFileOnDisk, SaveReplacesAtomicallyAndOpenReadsItBack) {
    CTamar2Doc document;
    BuildSample(document);
    document.SetModifiedFlag();
    const fs::path path = dir_ / J("サンプル.pg1");
    std::ofstream(path, std::ios::binary) << "old";
    // The existing file gets mode 0640 before the save, to show that the replacement keeps the old
    // file's permissions.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(document.OnSaveDocument(path), std::nullopt);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the saved file remains in the folder afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left

    CTamar2Doc reopened;
    reopened.OnNewDocument();
    ASSERT_EQ(reopened.OnOpenDocument(path), std::nullopt);
    // After opening, the title is the file name, and writing the reopened program gives the same
    // bytes as the saved one.
    EXPECT_EQ(reopened.GetTitle(), path.filename().string());
    EXPECT_EQ(ProgramWriter::Write(reopened), ProgramWriter::Write(document));
}

TEST_F(ProgramFileOnDisk, FailedSaveSaysWhyAndKeepsTheDocumentModified) {
    CTamar2Doc document;
    document.OnNewDocument();
    std::optional<std::string> error = document.OnSaveDocument(dir_ / "no-such-dir" / "x.pg1");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("保存できません"), std::string::npos);
    // The new document was never modified, and a failed save does not set the flag.
    EXPECT_FALSE(document.IsModified());  // the flag stays as it was
    document.SetModifiedFlag();
    EXPECT_TRUE(document.OnSaveDocument(dir_ / "no-such-dir" / "x.pg1").has_value());
    EXPECT_TRUE(document.IsModified());
    // A failed save sets no path on the document.
    EXPECT_TRUE(document.GetPathName().empty());

    // A count that does not fit its 16-bit field would write a corrupt file.
    VariableTable& locals = document.FindRoutine("main")->locals;
    // 0x10000 is 65536 variables, one more than a 16-bit count can hold; the save is refused and
    // no file is created.
    for (int id = 1; id <= 0x10000; ++id) {
        locals.Add(std::make_unique<CVariable>("v", 1, "", std::to_string(id)));
    }
    error = document.OnSaveDocument(dir_ / "big.pg1");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("変数が多過ぎて保存できません（65536）"), std::string::npos) << *error;
    EXPECT_FALSE(fs::exists(dir_ / "big.pg1"));
    locals.Clear();

    if (::geteuid() != 0) {  // root writes into read-only folders anyway
        const fs::path path = dir_ / "x.pg1";
        std::ofstream(path, std::ios::binary) << "old";
        // With the folder read-only, the save cannot put its new file there, so it fails and the
        // old contents stay "old".
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_TRUE(document.OnSaveDocument(path).has_value());
        EXPECT_TRUE(document.IsModified());
        fs::permissions(dir_, fs::perms::owner_all);
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    }
}

}  // namespace
