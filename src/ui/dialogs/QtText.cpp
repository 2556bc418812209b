/*
 * Converts text between the model's CP932 bytes and Qt strings, going through UTF-8 with the cp932
 * helpers, and reshapes text for captions and one-line fields. FirstUnrepresentable checks each
 * code point on its own with ToCp932, so UnrepresentableMessage can name the exact character that
 * failed and its code point.
 */
#include "ui/dialogs/QtText.h"

#include <QList>

#include "model/Cp932.h"

namespace qttext {

QString FromCp932(const std::string& text) {
    return QString::fromStdString(cp932::ToUtf8(text));
}

QString AsCaption(QString text) {
    return text.replace(QChar(u'&'), QStringLiteral("&&"));
}

QString OneLine(QString text) {
    // The CR LF pair is replaced first so that it becomes one blank. The loop below would
    // otherwise turn it into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            c = u' ';
        }
    }
    return text;
}

std::optional<std::string> ToCp932(const QString& text) {
    return cp932::FromUtf8(text.toStdString());
}

QString FirstUnrepresentable(const QString& text) {
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (!ToCp932(character)) {
            // The code point is written in upper-case hex with at least four digits: 0xAE40 gives
            // "AE40" and 0x41 gives "0041".
            const QString hex = QString::number(uint(code), 16).toUpper().rightJustified(4, QChar(u'0'));
            return QStringLiteral("「%1」(U+%2)").arg(character, hex);
        }
    }
    return {};
}

QString UnrepresentableMessage(const QString& text) {
    return QStringLiteral("使えない文字%1が入っています。\nこの文字を消すか、別の文字に置き換えて下さい。")
        .arg(FirstUnrepresentable(text));
}

}  // namespace qttext
