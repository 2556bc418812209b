#include "model/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, Placeholder) { EXPECT_EQ(cp932::Truncate("abc", 2), "ab"); }
