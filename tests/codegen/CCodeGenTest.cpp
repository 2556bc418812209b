// The generator framework: the driver and its conversation with the host, numbering and
// labels, the chain searches, conditions and declarations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/OutputPath.h"
#include "codegen/SourceLanguage.h"
#include "flow/FlowProgram.h"
#include "model/COrderCondition.h"
#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "support/FileSizeLimit.h"
#include "support/ReadFile.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

using namespace chain;
namespace fs = std::filesystem;

// Each test starts from a fresh document whose title has two dots, a host that records what the
// generator asks and shows, and an empty temporary folder. That folder is given to the host as its
// default output folder, so every file a test writes lands where fs::is_empty can check it.
class Framework : public ::testing::Test {
protected:
    Framework() {
        document.OnNewDocument();
        // The proposed name in the first test is "abc.c", which shows the program name is cut at
        // the first dot, not the last.
        document.SetTitle("abc.def.pg1");
        document.japaneseConditions = 0;
        host.defaultOutputDirectory = directory.Path();
    }
    // This dereferences without a check; each test calls it only on a document that OnNewDocument
    // has given a routine named main.
    CRoutine& Main() { return *document.FindRoutine("main"); }

    CTamar2Doc document;
    // The host records proposals, messages and edited files, and answers the dialog from choices
    // in order; with no choices left, the generator treats the dialog as cancelled, as the first
    // test shows.
    RecordingHost host;
    TempDirectory directory;
};

// ---------------------------------------------------------------------------------------
// The driver

TEST_F(Framework, CancellingTheDialogWritesNothing) {
    // host.choices is empty, so the run ends as a cancel after exactly one proposal, with no
    // second try.
    CCodeGenC generator(document, host);
    generator.Generate();
    ASSERT_EQ(host.proposals.size(), 1u);
    EXPECT_EQ(host.proposals[0].fileName, "abc.c");
    // An unsaved program is offered the host's default folder, written with a trailing slash.
    EXPECT_EQ(host.proposals[0].directory, codegen::PathToUtf8(directory.Path()) + "/");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.editedFiles.empty());
    EXPECT_TRUE(generator.GetWrittenPath().empty());
    EXPECT_TRUE(fs::is_empty(directory.Path()));
}

TEST_F(Framework, TheDialogStartsBesideTheProgramFileOrInTheDefaultFolder) {
    // Never the executable's folder: installed, the learner cannot write there.
    host.executableDirectory = "/usr/bin";
    // Each pair is the program's path and the folder the dialog should offer; a bare name with no
    // folder falls back to the default folder, like a program never saved, while a relative folder
    // is kept as given.
    const std::pair<fs::path, std::string> cases[] = {
        {{}, codegen::PathToUtf8(directory.Path()) + "/"},  // never saved
        {"/home/learner/lessons/abc.def.pg1", "/home/learner/lessons/"},
        {"relative dir/abc.pg1", "relative dir/"},
        {"abc.pg1", codegen::PathToUtf8(directory.Path()) + "/"},  // named on a command line, here
    };
    for (const auto& [program, proposed] : cases) {
        SCOPED_TRACE(program);
        document.SetPathName(program);
        // Proposals are cleared for each case so that proposals[0] is this case's only proposal;
        // with no choices, each generator stops after proposing.
        host.proposals.clear();
        CCodeGenC(document, host).Generate();
        ASSERT_EQ(host.proposals.size(), 1u);
        EXPECT_EQ(host.proposals[0].directory, proposed);
    }
}

TEST_F(Framework, AFileThatCannotBeMadeIsReportedAndTheDialogShownAgain) {
    const fs::path target = directory / "out dir";
    fs::create_directory(target);
    // The folder "missing" is never created, so making x.c fails, and the message names the joined
    // path directory/missing/x.c.
    const OutputFileChoice bad{codegen::PathToUtf8(directory / "missing"), "x.c", TextForm::Utf8Lf};
    // This choice ends its folder with two separators, and the written path checked below shows
    // that the join leaves a single separator.
    host.choices = {bad, {codegen::PathToUtf8(target) + "//", "prog.c", TextForm::ShiftJisCrLf}};
    CCodeGenC generator(document, host);
    generator.Generate();

    // The second proposal repeats the rejected folder and name unchanged rather than the defaults.
    ASSERT_EQ(host.proposals.size(), 2u);
    EXPECT_EQ(host.proposals[1].directory, bad.directory);  // shown again as the learner left it
    EXPECT_EQ(host.proposals[1].fileName, bad.fileName);
    // The first message is the rejection naming the full path; the second is the finishing
    // message, with its caption and information icon, after the good write.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "ファイル名が適当ではありません\n" + codegen::PathToUtf8(directory / "missing" / "x.c"));
    EXPECT_EQ(host.messages[1].text, "ファイル出力は終わりました");
    EXPECT_EQ(host.messages[1].caption, "終了");
    EXPECT_EQ(host.messages[1].icon, MessageIcon::Information);

    const fs::path written = target / "prog.c";
    // The file name and written path come from the second choice, and the host is asked to open
    // exactly that file for editing.
    EXPECT_EQ(generator.GetWrittenPath(), written);
    EXPECT_EQ(generator.GetFileName(), "prog.c");
    ASSERT_EQ(host.editedFiles.size(), 1u);
    EXPECT_EQ(host.editedFiles[0], written);
    // "\r\n" after the include shows that the file was written in the ShiftJisCrLf form picked in
    // the dialog. WriteSource afterwards gives the same bytes, so the chosen form stays set on the
    // generator.
    const std::string bytes = ReadFile(written);
    EXPECT_NE(bytes.find("#include <stdio.h>\r\n"), std::string::npos);  // the form the dialog chose
    EXPECT_EQ(bytes, *generator.WriteSource());
}

TEST_F(Framework, RunModeWritesTheRunFileWithoutAsking) {
    TempDirectory runDirectory;
    CCodeGenC generator(document, host);
    // In run mode the file is named temp plus this extension and is placed in the run directory,
    // with no dialog, message or editing.
    generator.SetExtension(".cxx");
    generator.SetRunMode(true);
    generator.SetRunDirectory(runDirectory.Path());
    generator.Generate();
    EXPECT_TRUE(host.proposals.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.editedFiles.empty());
    EXPECT_EQ(generator.GetFileName(), "temp.cxx");
    EXPECT_EQ(generator.GetWrittenPath(), runDirectory / "temp.cxx");
    EXPECT_TRUE(fs::exists(runDirectory / "temp.cxx"));

    // A run file that cannot be made is reported once and nothing is written.
    CCodeGenC nowhere(document, host);
    // This generator points at a run directory that does not exist; rfind(prefix, 0) == 0 checks
    // only that the single message starts with the rejection text, since the rest is the path.
    nowhere.SetRunMode(true);
    nowhere.SetRunDirectory(runDirectory / "missing");
    nowhere.Generate();
    EXPECT_TRUE(nowhere.GetWrittenPath().empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.rfind("ファイル名が適当ではありません\n", 0), 0u);
}

TEST_F(Framework, AFileCutShortIsReportedAndNotLeftBehind) {
    host.choices = {{codegen::PathToUtf8(directory.Path()), "cut.c", TextForm::Utf8Lf}};
    CCodeGenC generator(document, host);
    {
        // FileSizeLimit caps file writes while it is in scope, and 16 bytes is far less than the
        // generated source, so the write is cut short; the scope closes before the checks so later
        // file work is not capped.
        FileSizeLimit limit(16);
        generator.Generate();
    }
    // A write cut short counts as not written: there is no path, a single message with the stop
    // icon, and nothing is opened for editing.
    EXPECT_TRUE(generator.GetWrittenPath().empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "ファイルに書き込めませんでした\n" + codegen::PathToUtf8(directory / "cut.c"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(host.editedFiles.empty());
    EXPECT_TRUE(fs::is_empty(directory.Path()));  // neither the file nor a temporary
}

TEST_F(Framework, AFailedWriteKeepsTheLearnersEarlierFile) {
    const fs::path earlier = directory / "kept.c";
    // The learner's earlier file already holds the name the dialog will choose.
    std::ofstream(earlier, std::ios::binary) << "earlier source\n";
    host.choices = {{codegen::PathToUtf8(directory.Path()), "kept.c", TextForm::Utf8Lf}};
    CCodeGenC generator(document, host);
    {
        // 64 bytes is more than the earlier file's 15 but less than the source, so the write
        // fails; afterwards the old content is intact and the folder holds exactly one entry.
        FileSizeLimit limit(64);
        generator.Generate();
    }
    EXPECT_TRUE(generator.GetWrittenPath().empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "ファイルに書き込めませんでした\n" + codegen::PathToUtf8(earlier));
    EXPECT_EQ(ReadFile(earlier), "earlier source\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), fs::directory_iterator()), 1);

    // Written whole, it takes the earlier file's place.
    host.messages.clear();
    // The choice is given again for the new generator, and the messages were cleared so the second
    // run's messages are checked alone.
    host.choices = {{codegen::PathToUtf8(directory.Path()), "kept.c", TextForm::Utf8Lf}};
    CCodeGenC again(document, host);
    again.Generate();
    EXPECT_EQ(again.GetWrittenPath(), earlier);
    // Without the limit, the whole source takes the earlier file's place at the same path.
    EXPECT_EQ(ReadFile(earlier), *again.WriteSource());
}

// A generator that refuses every program, as some languages refuse some programs.
class RefusingGenerator : public CCodeGenC {
public:
    // Setting aborted in the constructor makes Generate stop before proposing a file and makes
    // WriteSource return no value.
    RefusingGenerator(CTamar2Doc& document, Host& host) : CCodeGenC(document, host) { aborted = 1; }
};

TEST_F(Framework, ARefusingGeneratorNeitherAsksNorWrites) {
    // A choice is ready, so an empty proposals list means the generator never asked, not that the
    // dialog was cancelled.
    host.choices = {{codegen::PathToUtf8(directory.Path()), "x.c", TextForm::Utf8Lf}};
    RefusingGenerator generator(document, host);
    generator.Generate();
    EXPECT_TRUE(host.proposals.empty());
    EXPECT_FALSE(generator.WriteSource().has_value());
    EXPECT_TRUE(fs::is_empty(directory.Path()));
}

TEST_F(Framework, TheBannerCarriesTheHostTimeAndTheProgramInformation) {
    // tm_mon counts from 0, so 10 is written as month 11; the day and minute take two digits, 9 as
    // 09 and 5 as 05.
    host.time.tm_mon = 10;
    host.time.tm_mday = 9;
    host.time.tm_hour = 23;
    host.time.tm_min = 5;
    CCodeGenC generator(document, host);
    std::string source = *generator.WriteSource();
    EXPECT_NE(source.find("/*   作成日  ：11月09日 23時05分 */\n"), std::string::npos);
    // Author and comment are still unset here, so both lines show the placeholder.
    EXPECT_NE(source.find("/*   作成者  ：(未記入) */\n/*   コメント：(未記入) */\n"), std::string::npos);

    document.author = J("表ソ太郎");
    document.comment = J("コメント */ です");
    CCodeGenC second(document, host);
    // ShiftJisCrLf keeps CP932 bytes and ends lines with CR LF, which is why the expectations are
    // built with J and "\r\n".
    second.SetTextForm(TextForm::ShiftJisCrLf);
    source = *second.WriteSource();
    EXPECT_NE(source.find(J("/*   作成者  ：表ソ太郎 */\r\n")), std::string::npos);
    EXPECT_NE(source.find(J("/*   コメント：コメント * / です */\r\n")), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Numbering and labels

TEST_F(Framework, LabelsAreNumberedInTheViewAndNoLanguageWritesIntoTheNodes) {
    // main comes after a subroutine: its own jumps decide its labels.
    document.AddRoutine(-1, "sub", {}, "");
    const std::string x = AddVariable(Main(), "x", TYPE_INT);
    Writer body(Main());
    body.Assign(V(x) + "=1");
    // target is the x=1 node, the one the goto on the YES side jumps back to.
    COrder* target = body.Last();
    COrderIf* branch = nullptr;
    COrder* loopHead = nullptr;
    body.If({R(V(x), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, target); });
    // head->next is x=1, and its next is the IF node written just after it.
    branch = static_cast<COrderIf*>(Main().head->next->next);
    body.Loop(ORDER_WHILE, {R(V(x), LT, "9")}, 1, [&](Writer& loop) {
        // Inside the body, the writer's last node is still the loop head, because break has not
        // been added yet.
        loopHead = loop.Last();
        loop.Jump(JUMP_BREAK);
    });
    // After Loop, the writer stands on the loop end, which is where break jumps.
    COrder* loopEnd = body.Last();
    // The serials are the file's node numbers: generation leaves them as they are.
    for (const auto& routine : document.routines) {
        // Every node gets serial 77, so any renumbering by the view or by any generator would show
        // in the final check.
        ForEachInFileOrder(routine->head, [](COrder* node) { node->serial = 77; });
    }

    // file order: start, x=1, IF, NO caption, NO join, YES caption, goto, YES join, while,
    // break, loop end, end
    const flow::FlowProgram view(document, flow::FlowProgram::Purpose::Generation);
    const flow::FlowRoutine& main = *view.Find(&Main());
    // In that order, start is 0, x=1 is 1, the IF uses up 2 while reporting 0, the while head is 3
    // and the loop end is 4.
    EXPECT_EQ(main.NumberOf(*Main().head), 0);
    EXPECT_EQ(main.NumberOf(*target), 1);
    EXPECT_EQ(main.NumberOf(*branch), 0);  // a branch only uses up a number
    EXPECT_EQ(main.NumberOf(*loopHead), 3);
    EXPECT_EQ(main.NumberOf(*loopEnd), 4);  // the break's target
    // Only the goto target is labelled; the loop head and the loop end reached by break are
    // numbered but take no label.
    EXPECT_TRUE(main.IsLabelled(*target));
    EXPECT_FALSE(main.IsLabelled(*loopHead));
    EXPECT_FALSE(main.IsLabelled(*loopEnd));
    // The first jump found to the loop end is the break, the node just before it.
    EXPECT_EQ(main.FirstJumpTo(*loopEnd), loopEnd->prev);

    CCodeGenC generator(document, host);
    const std::string source = *generator.WriteSource();
    // A label takes at least two digits, Label01 for number 1, and stands on its own line above
    // its statement, which is indented by eight blanks.
    EXPECT_NE(source.find("\nLabel01:\n        x=1;\n"), std::string::npos) << source;
    EXPECT_NE(source.find("goto Label01;"), std::string::npos);
    EXPECT_EQ(source.find("Label04"), std::string::npos);  // loop ends take no label
    EXPECT_EQ(source.find("Label03"), std::string::npos);  // nor loop heads nobody jumps to

    for (const SourceLanguage language : kSourceLanguages) {
        // Every source language writes the same document; only Java may return no source, which
        // the assertion allows.
        ASSERT_TRUE(CreateCodeGen(language, document, host)->WriteSource() || language == SourceLanguage::Java);
    }
    for (const auto& routine : document.routines) {
        // No language's writing changed a serial.
        ForEachInFileOrder(routine->head, [](COrder* node) { EXPECT_EQ(node->serial, 77) << node->kind; });
    }
}

TEST_F(Framework, MoreThanNinetyNineTargetsAreReportedOnceAndStillLabelled) {
    const std::string x = AddVariable(Main(), "x", TYPE_INT);
    Writer body(Main());
    std::vector<COrder*> targets;
    // The 101 assignments follow start in order, so they take numbers 1 to 101, and each becomes
    // the target of its own goto.
    for (int i = 0; i < 101; ++i) {
        body.Assign(V(x) + "=" + std::to_string(i));
        targets.push_back(body.Last());
    }
    for (COrder* target : targets) {
        body.Jump(JUMP_GOTO, target);
    }
    CCodeGenC generator(document, host);
    const std::string source = *generator.WriteSource();
    // However many targets pass 99, there is a single message, and labelling goes on past two
    // digits: Label101, with number 9 still written as Label09.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "プログラムが飛びすぎのようですが・・・。\n正常に実行できなくてすみません。");
    EXPECT_NE(source.find("\nLabel101:\n"), std::string::npos);
    EXPECT_NE(source.find("goto Label101;"), std::string::npos);
    EXPECT_NE(source.find("\nLabel09:\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// What the constructor finds, conditions, declarations, indentation

TEST_F(Framework, LibraryBitsComeFromEveryExpression) {
    // x is a real variable, a an integer array.
    struct Case {
        std::string what;
        std::function<void(Writer&, const std::string& x, const std::string& a)> write;
        unsigned bits;
    };
    // Each case places the expression in a different kind of instruction, and bits are the flags
    // the constructor should find. tanh also sets LIB_TAN, while sin sets none. Direct code and
    // comments count for nothing even when they name sqrt.
    const Case cases[] = {
        {"tanh", [](Writer& w, auto& x, auto&) { w.Assign(V(x) + "=" + F("tanh") + "(1)"); },
         CCodeGen::LIB_TAN | CCodeGen::LIB_TANH},
        {"floor, pow, mod",
         [](Writer& w, auto& x, auto&) { w.Assign(V(x) + "=" + F("floor") + "(1)+" + F("pow") + "(2,3)+" + F("mod") + "(4,5)"); },
         CCodeGen::LIB_FLOOR | CCodeGen::LIB_POW | CCodeGen::LIB_MOD},
        {"random, sqrt", [](Writer& w, auto& x, auto&) { w.Assign(V(x) + "=" + F("random") + "+" + F("sqrt") + "(2)"); },
         CCodeGen::LIB_RANDOM | CCodeGen::LIB_SQRT},
        {"sin", [](Writer& w, auto& x, auto&) { w.Assign(V(x) + "=" + F("sin") + "(1)"); }, 0},
        {"display", [](Writer& w, auto&, auto&) { w.Display(F("sqrt")); }, CCodeGen::LIB_SQRT},
        {"condition", [](Writer& w, auto& x, auto&) { w.If({R(V(x), LT, F("pow") + "(2,3)")}, 0, [](Writer&, Writer&) {}); },
         CCodeGen::LIB_POW},
        {"loop count", [](Writer& w, auto&, auto&) { w.For(F("floor") + "(2.5)", "", [](Writer&) {}); }, CCodeGen::LIB_FLOOR},
        // Inside an array element's index the markers are escaped.
        {"assigned element", [](Writer& w, auto& x, auto& a) { w.Assign(E(a, F("mod") + "(5,3)") + "=" + V(x)); },
         CCodeGen::LIB_MOD},
        {"input element", [](Writer& w, auto&, auto& a) { w.Input(E(a, F("random")), "?"); }, CCodeGen::LIB_RANDOM},
        {"direct code, comment",
         [](Writer& w, auto&, auto&) { w.Plain(ORDER_DIRECT, "x = sqrt(2)").Plain(ORDER_COMMENT, F("sqrt")); }, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new program so that bits from an earlier case cannot carry over, and x
        // and a are added again to the new main.
        document.OnNewDocument();
        const std::string x = AddVariable(Main(), "x", TYPE_REAL);
        const std::string a = AddArray(Main(), "a", TYPE_INT, 3);
        Writer writer(Main());
        c.write(writer, x, a);
        // LibraryFlags is read straight after construction, so the constructor finds the bits
        // without any source being written.
        EXPECT_EQ(CCodeGenC(document, host).LibraryFlags(), c.bits) << c.what;
    }
    document.OnNewDocument();
    // An empty program uses no input, and an input in a routine other than main is enough to set
    // UsesInput.
    EXPECT_FALSE(CCodeGenC(document, host).UsesInput());
    document.AddRoutine(-1, "sub", {}, "");
    Writer(*document.FindRoutine("sub")).Input(V("1"), "?");
    EXPECT_TRUE(CCodeGenC(document, host).UsesInput());
}

// Direct code looks its words up by name: found as the model finds them, own variables
// before arguments, an element by its array's name.
TEST_F(Framework, NamesFindVariablesAndRoutinesAsTheModelDoes) {
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a1"));
    arguments.Add(std::make_unique<CVariable>("k", TYPE_INT, "", "a2"));
    CRoutine* sub = document.AddRoutine(TYPE_INT, "sub", std::move(arguments), "");
    // As a file may hold it: an own variable of an argument's name.
    ASSERT_TRUE(sub->locals.Add(std::make_unique<CVariable>("n", TYPE_REAL, "", "l1")));
    ASSERT_TRUE(sub->AddArrayVariable("hyou", TYPE_INT + TYPE_ARRAY_OFFSET, "", 3));
    ASSERT_TRUE(sub->AddVariable(cp932::Literal("表ソ"), TYPE_INT, ""));
    // outside belongs to no document, yet a lookup on it still finds its own variable z.
    CRoutine outside;  // of no document: its own variables answer
    ASSERT_TRUE(outside.AddVariable("z", TYPE_INT, ""));
    const CCodeGenC generator(document, host);

    ASSERT_NE(generator.VariableNamed(*sub, "n"), nullptr);
    EXPECT_EQ(generator.VariableNamed(*sub, "n")->type, TYPE_REAL);
    // For every name, including elements written with an index, a CP932 name, an unknown name and
    // the empty string, the generator returns the same pointer the routine's own
    // FindVariableByName gives.
    for (const std::string& name : {std::string("n"), std::string("k"), std::string("hyou"), std::string("hyou[2]"),
                                    cp932::Literal("表ソ"), cp932::Literal("表ソ") + "[1]", std::string("m"), std::string()}) {
        EXPECT_EQ(generator.VariableNamed(*sub, name), sub->FindVariableByName(name)) << name;
    }
    EXPECT_EQ(generator.VariableNamed(outside, "z"), outside.FindVariableByName("z"));
    // Lookups stay inside the routine asked: main has no n even though sub does.
    EXPECT_EQ(generator.VariableNamed(Main(), "n"), nullptr);
    EXPECT_EQ(generator.RoutineNamed("sub"), sub);
    EXPECT_EQ(generator.RoutineNamed("main"), &Main());
    // RoutineNamed finds only routines, so the array name hyou gives nullptr.
    EXPECT_EQ(generator.RoutineNamed("hyou"), nullptr);
}

TEST_F(Framework, RelationsAndConditionsRenderThroughTheRoutineBeingWritten) {
    CRoutine& main = Main();
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string table = AddArray(main, J("表ソ"), TYPE_INT, 4);
    CCodeGenC generator(document, host);
    struct Case {
        std::string relation;
        std::string rendered;
    };
    const Case cases[] = {
        {R(V(a), LT, V(b)), "a<b"},
        {R(V(a), NE, "10"), "a!=10"},
        {R(V(a), EQ, "'x'"), "a=='x'"},
        {R(E(table, V(a)), GE, V(b)), J("表ソ[a]>=b")},
        {"&%bt&%", "TRUE"},
        {"&%bf&%", "FALSE"},
        {"a<b", "a<b"},
        {R(V(a), static_cast<Relation>(7), "1"), "a??1"},
        {R(V("99"), EQ, "1"), "!No such value!==1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(generator.RenderRelation(c.relation), c.rendered) << c.relation;
    }
    COrderCondition node;
    node.SetKind(ORDER_WHILE);
    // And mode 0 joins the relations with " || ", and mode 1 joins them with " && ".
    node.SetAndMode(0);
    for (const std::string& relation : {R(V(a), LT, V(b)), R(V(a), EQ, V(b)), R(V(a), GT, "3")}) {
        node.AddCondition(relation);
    }
    EXPECT_EQ(generator.RenderCondition(node), "a<b || a==b || a>3");
    node.SetAndMode(1);
    // The count limits rendering to the first two of the three relations added; a count of 0 gives
    // the empty string.
    node.SetConditionCount(2);
    EXPECT_EQ(generator.RenderCondition(node), "a<b && a==b");
    EXPECT_EQ(generator.ConditionPhrase(node), J("a＜bかつ a＝b の時"));
    node.SetConditionCount(0);
    EXPECT_EQ(generator.RenderCondition(node), "");

    // Written in a program whose first routine is another one, main's relations still
    // name main's variables.
    document.AddRoutine(-1, "sub", {}, "");
    // main was taken before sub was added, and the reference still reaches main's routine here.
    Writer(main).If({R(V(a), LT, V(b))}, 1, [](Writer&, Writer&) {});
    EXPECT_NE(CCodeGenC(document, host).WriteSource()->find("if (a<b) {"), std::string::npos);
}

TEST_F(Framework, DeclarationsPutLoopIndexesLastAfterTheSeparator) {
    CRoutine& main = Main();
    AddVariable(main, "x", TYPE_INT);
    // A For with an empty counter id makes its own index variable, loop00, which is listed last
    // even though y is added after it.
    Writer(main).For("3", "", [](Writer&) {});
    AddVariable(main, "y", TYPE_REAL);
    CCodeGenC generator(document, host);
    generator.CollectDeclarations(main);
    const std::vector<const CVariable*>& declarations = generator.Declarations();
    // Own variables come in the order they were added, then a nullptr separator, then the loop
    // indexes.
    ASSERT_EQ(declarations.size(), 4u);
    EXPECT_EQ(declarations[0]->name, "x");
    EXPECT_EQ(declarations[1]->name, "y");
    EXPECT_EQ(declarations[2], nullptr);
    EXPECT_EQ(declarations[3]->name, "loop00");

    document.OnNewDocument();
    // Collecting again replaces the earlier list: the new main gives one entry, not five.
    generator.CollectDeclarations(Main());
    ASSERT_EQ(generator.Declarations().size(), 1u);  // the separator is always there
    EXPECT_EQ(generator.Declarations()[0], nullptr);
}

TEST_F(Framework, IndentAndCommentLines) {
    CCodeGenC generator(document, host);
    generator.SetIndent(2);
    // Each level is four blanks, so level 2 gives eight.
    EXPECT_EQ(generator.Indent(), "        ");
    EXPECT_EQ(generator.CommentLine("a */ b */"), "        /* a * / b * / */\n");
    generator.SetIndent(0);
    EXPECT_EQ(generator.Indent(), "");
    generator.SetIndent(-1);
    // A negative level gives no indent.
    EXPECT_EQ(generator.Indent(), "");
}

}  // namespace
