/*
 * Turns a system error number into a short Japanese reason for the learner. Permission errors,
 * EACCES or EPERM, read differently for reading and writing, and any number not listed falls back
 * to a generic sentence that quotes the number.
 */
#include "model/SystemErrorText.h"

#include <cerrno>

std::string SystemErrorText(int error, FileAccess access) {
    switch (error) {
    case ENOENT:
        return "見つかりません";
    case EACCES:
    case EPERM:
        // Only this case looks at access; every other reason is the same for reading and writing.
        return access == FileAccess::Read ? "読み取りの権限がありません" : "書き込みの権限がありません";
    case EISDIR:
        return "フォルダーです";
    case ENOTDIR:
        return "途中の名前がフォルダーではありません";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case ELOOP:
        return "シンボリックリンクが多すぎるか、循環しています";
    case EROFS:
        return "書き込みのできない場所です";
    case ENOSPC:
        return "ディスクの空きがありません";
    case EDQUOT:
        return "ディスクの使用量の上限に達しました";
    case EFBIG:
        return "ファイルが大きすぎます";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリーが足りません";
    case EBUSY:
    case ETXTBSY:
        return "使用中です";
    case EEXIST:
        return "同じ名前のものがすでにあります";
    case EIO:
        return "読み書きの途中で装置のエラーが起きました";
    case ENXIO:
    case ENODEV:
        return "装置がありません";
    default:
        // The number appears in decimal inside full-width parentheses.
        return "システムのエラーです（エラー番号 " + std::to_string(error) + "）";
    }
}
