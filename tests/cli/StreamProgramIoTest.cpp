// The command line's input and output of an interpreted program: output is flushed before
// the program waits for a line, not after every display, which would make a program that
// prints much many times slower than its C program.

#include "cli/StreamProgramIo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    int sync() override {
        ++flushes;
        return std::stringbuf::sync();
    }
};

TEST(StreamProgramIo, FlushesBeforeItWaitsForALineOnly) {
    CountingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in("5\n");
    StreamProgramIo io(in, out, true);
    for (int i = 0; i < 1000; ++i) {
        io.Write("line\n");
    }
    EXPECT_EQ(buffer.flushes, 0);
    io.Write("prompt\n");
    EXPECT_EQ(io.ReadLine(), "5");
    EXPECT_EQ(buffer.flushes, 1);
    EXPECT_EQ(buffer.str().size(), 1000 * 5 + 7u);
}

}  // namespace
