#include "model/Cp932.h"

#include <gtest/gtest.h>

namespace {

// "ソ" is 83 5C, "ー" 81 5B, "マ" 83 7D, "表" 95 5C: trail bytes equal to "\", "[", "}".
const std::string kSo = "\x83\x5C";
const std::string kBar = "\x81\x5B";
const std::string kMa = "\x83\x7D";

TEST(Cp932, ConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"ソー", kSo + kBar},
        {"\\~", "\\~"},  // CP932 keeps backslash and tilde, unlike plain Shift_JIS
        {"ｷｬﾝｾﾙ", "\xB7\xAC\xDD\xBE\xD9"},
        {"①", "\x87\x40"},  // an NEC special character, only in CP932
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::FromUtf8(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(cp932::ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, RefusesWhatItCannotHold) {
    EXPECT_EQ(cp932::FromUtf8("😀"), std::nullopt);
    EXPECT_EQ(cp932::FromUtf8("a\xFF"), std::nullopt);  // not UTF-8
}

TEST(Cp932, BadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(cp932::ToUtf8("a\x83"), "a\xEF\xBF\xBD");       // lead byte at the end
    EXPECT_EQ(cp932::ToUtf8("\xA0z"), "\xEF\xBF\xBDz");         // unassigned single byte
    EXPECT_EQ(cp932::ToUtf8("\x85\x40x"), "\xEF\xBF\xBDx");    // unassigned double byte
}

TEST(Cp932, LiteralIsConvertedOnceAndKept) {
    const std::string& first = cp932::Literal("ソ");
    EXPECT_EQ(first, kSo);
    EXPECT_EQ(&first, &cp932::Literal("ソ"));
}

TEST(Cp932, TruncateNeverSplitsACharacter) {
    const std::string text = "a" + kSo + "b" + kMa;  // 6 bytes
    struct Case {
        std::size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {0, ""}, {1, "a"}, {2, "a"}, {3, "a" + kSo}, {4, "a" + kSo + "b"}, {5, "a" + kSo + "b"}, {6, text}, {99, text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::Truncate(text, c.max), c.expected) << c.max;
    }
    EXPECT_EQ(cp932::Truncate("a\x83", 2), "a\x83");  // a lone lead byte at the end is one byte
}

TEST(Cp932, FindStepsOverTrailBytes) {
    const std::string text = kSo + "\\" + kBar + "[" + kMa + "}";
    EXPECT_EQ(cp932::Find(text, '\\'), 2u);
    EXPECT_EQ(cp932::Find(text, '['), 5u);
    EXPECT_EQ(cp932::Find(text, '}'), 8u);
    EXPECT_EQ(cp932::Find(kSo + kBar, '['), std::string::npos);
    EXPECT_EQ(cp932::Find(text, '\\', 3), std::string::npos);
}

TEST(Cp932, AStrayLeadByteNeverHidesTheNextCharacter) {
    // 0x81 followed by "&" is no character: the "&" stays a character of its own.
    EXPECT_EQ(cp932::CharLength("\x81&%", 0), 1u);
    EXPECT_EQ(cp932::Find("\x81&%v1|&%", "&%"), 1u);
    EXPECT_EQ(cp932::ToUtf8("\x81&"), "\xEF\xBF\xBD&");
    EXPECT_EQ(cp932::CharLength(kSo, 0), 2u);
}

TEST(Cp932, FindMarkerOnlyAtCharacterBoundaries) {
    // "ポ" is 83 7C: its trail byte is "|".
    const std::string text = "&%v\x83|&%";
    EXPECT_EQ(cp932::Find(text, "|&%"), std::string::npos);
    EXPECT_EQ(cp932::Find(text, "&%", 1), 5u);
    EXPECT_EQ(cp932::Find(text + "|&%", "|&%"), 7u);
    EXPECT_EQ(cp932::Find("x&%a&%", "&%", 2), 4u);
    EXPECT_EQ(cp932::Find("abc", "&%"), std::string::npos);
}

}  // namespace
