#include "flow/PointerTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PointerTable, EmptyTableFindsNothing) {
    const flow::PointerTable<int, int> table;
    const int key = 0;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find(&key), nullptr);
}

// Keys of one array lie a few bytes apart, as nodes do: many share low bits, and the table
// grows many times on the way; every key keeps its first value, and keys never added are
// not found.
TEST(PointerTable, KeepsEveryKeyThroughGrowth) {
    std::vector<int> keys(5000);
    flow::PointerTable<int, int> table;
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        const auto [value, added] = table.try_emplace(&keys[i], static_cast<int>(i));
        EXPECT_TRUE(added);
        EXPECT_EQ(*value, static_cast<int>(i));
    }
    const auto [again, added] = table.try_emplace(&keys[10], -1);
    EXPECT_FALSE(added);
    EXPECT_EQ(*again, 10);
    EXPECT_EQ(table.size(), keys.size() / 2);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int* found = table.find(&keys[i]);
        if (i % 2 == 0) {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, static_cast<int>(i));
        } else {
            EXPECT_EQ(found, nullptr) << i;
        }
    }
}

TEST(PointerTable, ValueChangedThroughFindStays) {
    int key = 0;
    flow::PointerTable<int, int> table;
    table.reserve(4);
    table.try_emplace(&key, 1);
    *table.find(&key) = 7;
    EXPECT_EQ(*std::as_const(table).find(&key), 7);
}

}  // namespace
