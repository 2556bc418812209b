// Why a file could not be read or written, in Japanese: the system's error numbers as the
// learner reads them, and the whole message of a program file that is not there.

#include "model/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "model/CTamar2Doc.h"

namespace {

TEST(SystemErrorText, ErrorNumbersReadAsJapaneseReasons) {
    struct Case {
        int error;
        FileAccess access;
        std::string text;
    };
    const Case cases[] = {
        {ENOENT, FileAccess::Read, "見つかりません"},
        {EACCES, FileAccess::Read, "読み取りの権限がありません"},
        {EACCES, FileAccess::Write, "書き込みの権限がありません"},
        {EPERM, FileAccess::Write, "書き込みの権限がありません"},
        {EISDIR, FileAccess::Read, "フォルダーです"},
        {ENOTDIR, FileAccess::Read, "途中の名前がフォルダーではありません"},
        {ENAMETOOLONG, FileAccess::Read, "名前が長すぎます"},
        {EROFS, FileAccess::Write, "書き込みのできない場所です"},
        {ENOSPC, FileAccess::Write, "ディスクの空きがありません"},
        {EMFILE, FileAccess::Read, "開いているファイルが多すぎます"},
        {EIO, FileAccess::Read, "読み書きの途中で装置のエラーが起きました"},
        {EPROTO, FileAccess::Read, "システムのエラーです（エラー番号 " + std::to_string(EPROTO) + "）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemErrorText(c.error, c.access), c.text);
    }
    // Every number gives a reason with no Latin letter in it: nothing of the system's
    // English texts comes through.
    for (int error = 0; error < 140; ++error) {
        const std::string text = SystemErrorText(error, FileAccess::Read);
        EXPECT_FALSE(text.empty()) << error;
        for (const char c : text) {
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << error << ": " << text;
        }
    }
}

TEST(SystemErrorText, AMissingProgramFileIsToldInJapanese) {
    CTamar2Doc document;
    document.OnNewDocument();
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "tamarisk-no-such-file.pg1";
    std::filesystem::remove(missing);
    EXPECT_EQ(document.OnOpenDocument(missing), "ファイルを開けません: 見つかりません");
}

}  // namespace
