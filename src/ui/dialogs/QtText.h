#pragma once
// Model texts (CP932 bytes) at the edge of the Qt widgets that show and take them.

#include <QString>

#include <optional>
#include <string>

namespace qttext {

// A model text as Qt shows it.
QString FromCp932(const std::string& text);
// A learner's text as a button caption shows it: an "&" stays an "&" instead of marking
// a shortcut key.
QString AsCaption(QString text);
// Pasted or composed text as one line: line breaks and tabs become blanks (CR LF one blank),
// since a node's line of text cannot hold them.
QString OneLine(QString text);
// Typed text in CP932; nothing when it holds a character CP932 cannot hold.
std::optional<std::string> ToCp932(const QString& text);
// The first character of the text CP932 cannot hold, with its code point, which still
// names it where no font can draw it: "「김」(U+AE40)". Empty when there is none.
QString FirstUnrepresentable(const QString& text);
// What the learner is told when typed or pasted text holds such a character.
QString UnrepresentableMessage(const QString& text);

}  // namespace qttext
