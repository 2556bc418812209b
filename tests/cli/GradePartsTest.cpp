// The input and output a graded program sees, and the progress a long batch tells.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/CaseIo.h"
#include "cli/GradeProgress.h"
#include "model/Cp932.h"

namespace {

TEST(CaseIo, GivesTheCaseLinesThenTheEndAndStopsTheRunAtItsOutputLimit) {
    const std::vector<std::string> lines{"1", ""};
    // Output limit of 8 bytes.
    CaseIo io(lines, 8);
    int stops = 0;
    io.OnOverflow([&stops] { ++stops; });
    EXPECT_EQ(io.ReadLine(), "1");
    EXPECT_EQ(io.ReadLine(), "");
    // Once the lines run out, every read returns nullopt, not just the first.
    EXPECT_EQ(io.ReadLine(), std::nullopt);
    EXPECT_EQ(io.ReadLine(), std::nullopt);

    const std::string answer = cp932::Literal("答");  // two bytes, printed in two pieces
    // The pieces add up to 2 bytes, then 2, then 1, which makes 5 bytes. Adding "123" brings it to
    // 8, which still fits; the 9th byte overflows.
    io.Write("= ");
    io.Write(answer.substr(0, 1));
    io.Write(answer.substr(1));
    io.Write("\n");
    // The two separate bytes join back into one character.
    EXPECT_EQ(io.PrintedText(), "= 答\n");
    EXPECT_FALSE(io.Overflowed());
    io.Write("123");  // 8 bytes would fit; 9 do not
    io.Write("4");
    EXPECT_TRUE(io.Overflowed());
    io.Write("5");
    // The stop callback runs once, even though more is written after the overflow. Only the 8
    // bytes that fit are kept.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(io.PrintedText(), "= 答\n123");
}

TEST(GradeProgress, TellsNothingForAShortBatchAndEveryProgramOnceItIsLong) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    std::ostringstream err;
    // Time comes from the injected clock, which the test moves forward by hand. The batch has 3
    // programs.
    GradeProgress quiet(err, 3, [&now] { return now; });
    quiet.Starting(0, "a.pg1");
    now += 1s;
    // Only one second has passed, so nothing is printed, not even at Finished.
    quiet.Starting(1, "b.pg1");
    quiet.Finished();
    EXPECT_EQ(err.str(), "");

    GradeProgress progress(err, 3, [&now] { return now; });
    progress.Starting(0, "a.pg1");
    now += GradeProgress::kQuietTime;
    // Once kQuietTime has passed, each program that starts is reported with its 1-based number out
    // of 3, and Finished reports the total.
    progress.Starting(1, "b.pg1");
    progress.Starting(2, "c.pg1");
    progress.Finished();
    EXPECT_EQ(err.str(), "採点中 2/3: b.pg1\n採点中 3/3: c.pg1\n採点が終わりました (3 プログラム)\n");
}

}  // namespace
