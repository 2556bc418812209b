/*
 * Builds the sample programs the generator tests share. Each Build function resets a document,
 * gets its main routine and fills it through chain Writer calls, sometimes adding further routines
 * first. MakeSamples pairs each builder with a name, the text fed to the program as input and the
 * output a correct program prints. GeneratorSamples builds that list once and returns the same
 * vector on every call, and FindSample looks up an entry by name. Only everykind is listed with
 * its last field false, so RunsOf leaves it out of the compiled runs.
 */
#include "codegen/GeneratorSamples.h"

#include <memory>
#include <ostream>
#include <stdexcept>

#include "codegen/ChainWriter.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"
#include "support/SamplePrograms.h"

namespace {

using namespace chain;

// OnNewDocument must run first, because the dereference of FindRoutine's result assumes the fresh
// document holds a routine named main. The title gets ".pg1" appended, so "numbers.sample" becomes
// "numbers.sample.pg1".
CRoutine& NewMain(CTamar2Doc& document, const std::string& title) {
    document.OnNewDocument();
    document.SetTitle(title + ".pg1");
    return *document.FindRoutine("main");
}

// ---------------------------------------------------------------------------------------

void BuildHello(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "hello");
    Writer(main)
        .Plain(ORDER_COMMENT, J("挨拶を表示します */ 閉じ記号も書けます"))
        .Display("Hello, world")
        .Display(J("こんにちは、ソースの世界"));
}

// Worked values behind the expected output: a[2] = 7*3 = 21, pow(2,10) shown with "d" prints 1024,
// and mod(17,5) = 2. The last display prints r as 0.000000 because r was set last to
// tanh(0)+tan(0). h = 255.75 shown with "x" prints FF, so the fraction is dropped.
void BuildNumbers(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "numbers.sample");
    document.author = J("表ソ太郎");
    document.comment = J("表示の書式と関数");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string h = AddVariable(main, "h", TYPE_REAL);
    const std::string e = AddVariable(main, "e", TYPE_REAL);
    const std::string q = AddVariable(main, "q", TYPE_REAL);
    const std::string m = AddVariable(main, "m", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string a = AddArray(main, "a", TYPE_INT, 5);
    const std::string b = AddArray(main, "b", TYPE_REAL, 3);
    Writer(main)
        .Assign(V(x) + "=7")
        .Assign(V(i) + "=2")
        .Assign(E(a, V(i)) + "=" + V(x) + "*3")
        .Display("x=" + V(x))
        .Assign(V(r) + "=2.5")
        .Display("r=" + V(r))
        .Display("d:" + V(r, "d"))
        .Assign(V(h) + "=255.75")
        .Display("x:" + V(h, "x"))
        .Assign(V(e) + "=1234.5")
        .Display("e:" + V(e, "e"))
        .Display("e3:" + V(e, "e3"))
        .Display("f:" + V(r, "f"))
        .Assign(V(q) + "=3.14159")
        .Display("f3:" + V(q, "f3"))
        .Display("a[i]=" + E(a, V(i)))
        .Assign(E(b, V(i)) + "=" + V(q) + "*2")
        .Display("b:" + E(b, V(i), "f2"))
        .Assign(V(r) + "=" + F("sqrt") + "(16.0)")
        .Display("sqrt=" + V(r, "f1"))
        .Assign(V(r) + "=" + F("pow") + "(2.0,10.0)")
        .Display("pow=" + V(r, "d"))
        .Assign(V(m) + "=" + F("mod") + "(17,5)")
        .Display("mod=" + V(m))
        .Assign(V(r) + "=" + F("floor") + "(3.7)")
        .Display("floor=" + V(r, "f1"))
        .Assign(V(r) + "=" + F("abs") + "(-2.5)")
        .Display("abs=" + V(r, "f1"))
        .Assign(V(r) + "=" + F("random"))
        .If({R(V(r), GE, "0"), R(V(r), LT, "1")}, 1, [](Writer& yes, Writer&) { yes.Display("random ok"); })
        .Assign(V(r) + "=" + F("tanh") + "(0.0)+" + F("tan") + "(0.0)")
        .Display("tan=" + V(r, "f1"))
        .Display("several " + V(x) + " and " + V(r));
}

// The inputs are read in order: 12, 3.25, 5 into a[1], and 16777217 into the real big. That value
// is 2^24+1, which a single-precision float cannot hold, so "+16777217.0" checks that the real
// keeps every digit. The last Input finds no text left, and the expected "x=0" fixes the result.
void BuildInput(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "input");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string big = AddVariable(main, "big", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    // The third prompt carries quotes, a percent sign and a trailing backslash, all of which must
    // reach the screen unchanged.
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    Writer(main)
        .Assign(V(i) + "=1")
        .Input(V(x), J("整数を入力してください"))
        .Input(V(r), J("実数を入力してください"))
        .Input(E(a, V(i)), J("値を \"a[i]\" に (100%) \\"))
        .Input(V(big), J("大きな実数"))
        .Display("x=" + V(x) + " r=" + V(r) + " a[i]=" + E(a, V(i)))
        .Display("big=" + V(big, "f1"))
        .Input(V(x), J("もう入力はありません"))
        .Display("x=" + V(x));
}

// In If and Loop calls, a flag of 1 needs every relation to hold and 0 needs any one. That is why
// "or ok" prints and "and ng" does not when x=5. The For over "3" counts i from 0 to 2.
void BuildControl(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "control");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string s = AddVariable(main, "s", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string i = AddVariable(main, J("回数"), TYPE_INT);
    Writer body(main);
    body.Assign(V(x) + "=5")
        .If({R(V(x), GT, "3")}, 1,
            [&](Writer& yes, Writer& no) {
                yes.If({R(V(x), EQ, "5")}, 1, [](Writer& innerYes, Writer& innerNo) {
                    innerYes.Display("five");
                    innerNo.Display("not five");
                });
                no.If({R(V(x), LT, "0")}, 1, [](Writer& innerYes, Writer& innerNo) {
                    innerYes.Display("negative");
                    innerNo.Display("small");
                });
            })
        .If({R(V(x), LT, "0"), R(V(x), EQ, "5"), R(V(x), GT, "100")}, 0,
            [](Writer& yes, Writer&) { yes.Display("or ok"); })
        .If({R(V(x), GT, "0"), R(V(x), LT, "10")}, 1, [](Writer&, Writer& no) { no.Display("and ng"); })
        .For("3", i, [&](Writer& loop) { loop.Display(J("回数=") + V(i)); })
        .Assign(V(s) + "=0")
        .Loop(ORDER_WHILE, {R(V(s), LT, "100")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(s) + "=" + V(s) + "+3")
                      .If({R(V(s), EQ, "6")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                      .If({R(V(s), GT, "10")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                      .Display("s=" + V(s));
              })
        .Assign(V(k) + "=0")
        .Loop(ORDER_REPEAT, {R(V(k), GE, "3"), R(V(k), EQ, "10")}, 0,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                      .Display("k=" + V(k));
              })
        .Loop(ORDER_REPEAT, {R(V(k), GE, "5"), R(V(k), GT, "0")}, 1,
              [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+1"); })
        .Display("k=" + V(k))
        .Loop(ORDER_WHILE, {"&%bt&%"}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), GT, "7")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); });
              })
        .Display("k=" + V(k))
        .Assign(V(n) + "=0")
        .Assign(V(n) + "=" + V(n) + "+1");
    // again is the n=n+1 order, not n=0, so the backward goto repeats only the increment. That
    // gives n=1, 2 and 3.
    COrder* again = body.Last();
    body.Display("n=" + V(n))
        .If({R(V(n), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); })
        .Jump(JUMP_GOTO);
    auto* forward = static_cast<COrderJump*>(body.Last());
    body.Display("skipped").Display("after goto");
    // The forward goto lands on "after goto", so "skipped" never prints.
    forward->target = body.Last();
    // End stops the program inside the branch, which is why "not reached" is absent from the
    // expected output.
    body.If({R(V(n), EQ, "3")}, 1,
            [](Writer& yes, Writer&) {
                yes.Display("end").End();
            })
        .Display("not reached");
}

// nibai doubles its argument, so x goes from 4 to 8. "big" stays silent because 8 is not over 100.
// hyouji then prints 値は8 before "ok" and "done".
void BuildRoutines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "routines");
    document.japaneseConditions = 0;
    VariableTable functionArguments;
    functionArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& function = *document.AddRoutine(TYPE_INT, "nibai", std::move(functionArguments), J("二倍を返します"));
    // The dereference assumes AddRoutine with a result type gives the routine a variable named
    // retValue. Its id is what the assignment writes.
    const std::string retValue = function.FindVariableByName("retValue")->id;
    Writer(function)
        .Assign(V(retValue) + "=" + V("a1") + "*2")
        .If({R(V("a1"), GT, "100")}, 1, [](Writer& yes, Writer&) { yes.Display("big"); });

    VariableTable subroutineArguments;
    subroutineArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "h1"));
    CRoutine& subroutine = *document.AddRoutine(-1, "hyouji", std::move(subroutineArguments), J("値を表示します"));
    Writer(subroutine).Display(J("値は") + V("h1"));

    // main comes last: its conditions and labels must still be its own.
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer body(main);
    // The two direct orders call the routines by name as plain text, so the names here must match
    // the AddRoutine names.
    body.Assign(V(x) + "=4")
        .Plain(ORDER_DIRECT, "x = nibai(x)")
        .Plain(ORDER_DIRECT, "hyouji(x)")
        .If({R(V(x), EQ, "8")}, 1, [](Writer& yes, Writer&) { yes.Display("ok"); })
        .Jump(JUMP_GOTO);
    auto* forward = static_cast<COrderJump*>(body.Last());
    body.Display("skipped").Display("done");
    forward->target = body.Last();
}

// A learner's exercise: tables with nested counted loops, arrays filled from the keyboard
// and by formula, sums and averages, integer division, negative values in every format.
void BuildLoops(CTamar2Doc& document) {
    // With n=3 the outer loop would run i from 0 to 2, but the break at i=1 ends it after two
    // rounds. The inner continue skips j=1, so p=(i+1)(j+1) gives 1, 3, 2 and 6.
    CRoutine& main = NewMain(document, "loops");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string p = AddVariable(main, "p", TYPE_INT);
    const std::string total = AddVariable(main, J("合計"), TYPE_INT);
    const std::string q = AddVariable(main, "q", TYPE_INT);
    const std::string avg = AddVariable(main, "avg", TYPE_REAL);
    const std::string t = AddVariable(main, "t", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 5);
    const std::string w = AddArray(main, "w", TYPE_REAL, 3);
    Writer(main)
        .Input(V(n), J("何段まで表示しますか"))
        .For(V(n), i,
             [&](Writer& outer) {
                 outer.For("3", j, [&](Writer& inner) {
                     inner.If({R(V(j), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                         .Assign(V(p) + "=(" + V(i) + "+1)*(" + V(j) + "+1)")
                         .Display(J("積=") + V(p));
                 });
                 outer.If({R(V(i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); });
             })
        .For("5", i, [&](Writer& loop) { loop.Assign(E(a, V(i)) + "=" + V(i) + "*" + V(i) + "-3"); })
        .For("3", i, [&](Writer& loop) { loop.Input(E(w, V(i)), J("重さ")); })
        .Assign(V(total) + "=0")
        .For("5", i, [&](Writer& loop) { loop.Assign(V(total) + "=" + V(total) + "+" + E(a, V(i))); })
        .Display(J("合計=") + V(total))
        .Assign(V(q) + "=" + V(total) + "/4")
        .Display("q=" + V(q))
        .Assign(V(avg) + "=(" + E(w, "0") + "+" + E(w, "1") + "+" + E(w, "2") + ")/3.0")
        .Display("avg=" + V(avg, "f2"))
        .Assign(V(q) + "=0-" + V(total))
        .Display("neg=" + V(q) + " " + E(a, "0"))
        .Assign(V(t) + "=" + V(q) + "*1.5")
        .Display("t=" + V(t, "f1") + " e=" + V(t, "e2"))
        .Assign(V(i) + "=0")
        .Loop(ORDER_WHILE, {R(V(i), LT, "10"), R(E(a, V(i)), LT, "10")}, 1,
              [&](Writer& loop) { loop.Assign(V(i) + "=" + V(i) + "+1"); })
        .Display("first big at " + V(i))
        .Loop(ORDER_REPEAT, {R(V(i), LE, "0"), R(V(total), GT, "1000")}, 0,
              [&](Writer& loop) {
                  loop.Assign(V(i) + "=" + V(i) + "-1").Assign(V(total) + "=" + V(total) + "*2");
              })
        .Display("i=" + V(i) + " " + J("合計=") + V(total));
}

// Leaving nested loops with a goto, a loop made of a backward goto, and a search that
// falls through when nothing is found.
void BuildEscape(CTamar2Doc& document) {
    // The search looks for i==c with j==2. For c=3 there is no i of 3, so "not found c=3" prints
    // and the backward goto reruns the decrement. For c=2 it is found at i=2, j=2.
    CRoutine& main = NewMain(document, "escape");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    Writer body(main);
    body.Assign(V(c) + "=4").Assign(V(c) + "=" + V(c) + "-1");
    COrder* again = body.Last();
    // found stays null until the inner branch builder runs. The assignment of its target assumes
    // Writer has run the nested builders by the time For returns.
    COrderJump* found = nullptr;
    body.For("3", i,
             [&](Writer& outer) {
                 outer.For("3", j, [&](Writer& inner) {
                     inner.If({R(V(i), EQ, V(c)), R(V(j), EQ, "2")}, 1, [&](Writer& yes, Writer&) {
                         yes.Jump(JUMP_GOTO);
                         found = static_cast<COrderJump*>(yes.Last());
                     });
                 });
             })
        .Display("not found c=" + V(c))
        .If({R(V(c), GT, "1")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); })
        .Jump(JUMP_GOTO);
    auto* toEnd = static_cast<COrderJump*>(body.Last());
    // When the search succeeds, control reaches this display directly. When it fails with c at 1
    // or less, the goto to toEnd skips it and lands on "done".
    body.Display("found i=" + V(i) + " j=" + V(j) + " c=" + V(c));
    found->target = body.Last();
    body.Display("done");
    toEnd->target = body.Last();
}

// The classic: a counted loop, the remainder function and an if chained in the NO branches.
void BuildFizzBuzz(CTamar2Doc& document) {
    // k=i+1 runs from 1 to 15. The chained NO branches test both remainders first, then 3 alone,
    // then 5 alone, so 15 prints FizzBuzz rather than Fizz.
    CRoutine& main = NewMain(document, "fizzbuzz");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string r3 = AddVariable(main, "r3", TYPE_INT);
    const std::string r5 = AddVariable(main, "r5", TYPE_INT);
    Writer(main).For("15", i, [&](Writer& loop) {
        loop.Assign(V(k) + "=" + V(i) + "+1")
            .Assign(V(r3) + "=" + F("mod") + "(" + V(k) + ",3)")
            .Assign(V(r5) + "=" + F("mod") + "(" + V(k) + ",5)")
            .If({R(V(r3), EQ, "0"), R(V(r5), EQ, "0")}, 1, [&](Writer& yes, Writer& no) {
                yes.Display("FizzBuzz");
                no.If({R(V(r3), EQ, "0")}, 1, [&](Writer& yes3, Writer& no3) {
                    yes3.Display("Fizz");
                    no3.If({R(V(r5), EQ, "0")}, 1, [&](Writer& yes5, Writer& no5) {
                        yes5.Display("Buzz");
                        no5.Display(V(k));
                    });
                });
            });
    });
}

// The title is set again after BuildEveryKind, so this sample's name and title read "everykind"
// whatever the shared builder set.
void BuildEveryKindSample(CTamar2Doc& document) {
    BuildEveryKind(document);
    document.SetTitle("everykind.pg1");
}

// The order of pushes is the order the parameterized tests see and name their runs by.
std::vector<SampleProgram> MakeSamples() {
    std::vector<SampleProgram> samples;
    samples.push_back({"hello", BuildHello, "", "Hello, world\nこんにちは、ソースの世界\n"});
    samples.push_back({"numbers", BuildNumbers, "",
                       "x=7\nr=2.500000\nd:2\nx:FF\ne:+1.234500e+03\ne3:+1.234e+03\nf:+2.500000\nf3:  +3.142\n"
                       "a[i]=21\nb:   +6.28\nsqrt=    +4.0\npow=1024\nmod=2\nfloor=    +3.0\nabs=    +2.5\n"
                       "random ok\ntan=    +0.0\nseveral 7 and 0.000000\n"});
    samples.push_back({"input", BuildInput, "12\n3.25\n5\n16777217\n",
                       "整数を入力してください\n実数を入力してください\n値を \"a[i]\" に (100%) \\\n大きな実数\n"
                       "x=12 r=3.250000 a[i]=5\nbig=+16777217.0\nもう入力はありません\nx=0\n"});
    samples.push_back({"control", BuildControl, "",
                       "five\nor ok\n回数=0\n回数=1\n回数=2\ns=3\ns=9\nk=2\nk=3\nk=5\nk=8\nn=1\nn=2\nn=3\n"
                       "after goto\nend\n"});
    samples.push_back({"routines", BuildRoutines, "", "値は8\nok\ndone\n"});
    samples.push_back({"loops", BuildLoops, "3\n2.5\n4\n-1\n", "何段まで表示しますか\n積=1\n積=3\n積=2\n積=6\n重さ\n重さ\n重さ\n合計=15\nq=3\navg=   +1.83\n"
                       "neg=-15 -3\nt=   -22.5 e=-2.25e+01\nfirst big at 4\ni=0 合計=240\n"});
    samples.push_back({"escape", BuildEscape, "", "not found c=3\nfound i=2 j=2 c=2\ndone\n"});
    samples.push_back({"fizzbuzz", BuildFizzBuzz, "", "1\n2\nFizz\n4\nBuzz\nFizz\n7\n8\nFizz\nBuzz\n11\nFizz\n13\n14\nFizzBuzz\n"});
    // The empty expected output and false flag keep this sample out of the compiled runs.
    samples.push_back({"everykind", BuildEveryKindSample, "", "", false});
    return samples;
}

}  // namespace

// gtest finds this overload by argument-dependent lookup and prints only the sample's name when it
// shows a parameter, instead of its bytes.
void PrintTo(const SampleProgram& sample, std::ostream* out) {
    *out << sample.name;
}

// The function-local static is built on the first call and then shared. Every later caller gets
// the same vector, and references into it stay valid until the program exits.
const std::vector<SampleProgram>& GeneratorSamples() {
    static const std::vector<SampleProgram> samples = MakeSamples();
    return samples;
}

// A plain linear search over the shared list. A name that matches nothing throws logic_error
// rather than returning a dangling reference.
const SampleProgram& FindSample(std::string_view name) {
    for (const SampleProgram& sample : GeneratorSamples()) {
        if (sample.name == name) {
            return sample;
        }
    }
    throw std::logic_error("no sample program " + std::string(name));
}
