/*
 * Edits the program name, the author and the comment. The members hold them as CP932 bytes and the
 * fields hold QStrings. The constructor cuts an extension off the name, fills the fields and
 * records what each field gives back right away. accept compares each field against that record:
 * an unchanged field returns its original bytes, and an edited one is converted to CP932, with a
 * refusal for characters CP932 cannot hold. ApplyTo is static and separate, so the caller passes
 * the accepted texts to the document itself.
 */
#include "ui/dialogs/CProgramInfoDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/QtText.h"

namespace {

// The comment is kept with the line ends the classic edit control wrote (CR LF); the
// edit field works with LF.
QString CommentForEditing(const std::string& comment) {
    // For example, a stored "a\r\nb" is shown as "a\nb"; WithCrLf turns the LFs back into CR LF
    // when the text is compared and taken.
    return qttext::FromCp932(comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithCrLf(QString text) {
    return text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
}

}  // namespace

CProgramInfoDialog::CProgramInfoDialog(const std::string& programName, const std::string& author,
                                       const std::string& comment, QWidget* parent)
    : QDialog(parent), programName_(programName), author_(author), comment_(comment) {
    setWindowTitle(QStringLiteral("このプログラムについて"));
    // accept sends all of its messages through this member. It is a public std::function, so a
    // caller can replace the warning box after construction.
    showMessage = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("tamarisk"), text);
    };

    // A name given with an extension (a file name, say) is shown without it.
    const std::size_t dot = cp932::Find(programName_, '.');
    // For example, "sample.tam" is shown as "sample". Because the member itself is cut, an
    // untouched name field gives back the cut bytes, not the ones passed in.
    if (dot != std::string::npos) {
        programName_.resize(dot);
    }

    nameEdit_ = new QLineEdit(qttext::FromCp932(programName_), this);
    nameEdit_->setObjectName(QStringLiteral("programName"));
    authorEdit_ = new QLineEdit(qttext::FromCp932(author_), this);
    authorEdit_->setObjectName(QStringLiteral("author"));
    commentEdit_ = new QPlainTextEdit(this);
    commentEdit_->setObjectName(QStringLiteral("comment"));
    commentEdit_->setPlainText(CommentForEditing(comment_));
    // The texts as the fields give them back: a field still holding them was not edited.
    shownName_ = nameEdit_->text();
    shownAuthor_ = authorEdit_->text();
    shownComment_ = commentEdit_->toPlainText();
    commentEdit_->setTabChangesFocus(true);

    auto* nameLabel = new QLabel(QStringLiteral("プログラム名"), this);
    nameLabel->setBuddy(nameEdit_);
    auto* authorLabel = new QLabel(QStringLiteral("作成者"), this);
    authorLabel->setBuddy(authorEdit_);
    auto* commentLabel = new QLabel(QStringLiteral("コメント"), this);
    commentLabel->setBuddy(commentEdit_);
    auto* intro = new QLabel(QStringLiteral("このプログラムについての簡単な紹介を\n下の欄に書き込んで下さい。"), this);

    auto* ok = dialogparts::OkButton(*this, QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = dialogparts::CancelButton(*this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(nameEdit_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("（注意：半角英字）"), this), 0, 2);
    fields->addWidget(authorLabel, 1, 0);
    fields->addWidget(authorEdit_, 1, 1, 1, 2);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(intro);
    layout->addWidget(commentLabel);
    layout->addWidget(commentEdit_, 1);
    layout->addLayout(dialogparts::ConfirmRow(ok, cancel));

    setTabOrder(nameEdit_, authorEdit_);
    setTabOrder(authorEdit_, commentEdit_);
    setTabOrder(commentEdit_, ok);
    setTabOrder(ok, cancel);
    resize(400, 300);
}

void CProgramInfoDialog::ApplyTo(CTamar2Doc& document, const std::string& programName, const std::string& author,
                                 const std::string& comment) {
    document.programName = programName;
    document.author = author;
    document.comment = comment;
    // The title gets UTF-8 while the three document fields stay CP932.
    document.SetTitle(cp932::ToUtf8(programName));  // titles are shown as UTF-8
    document.SetModifiedFlag(true);
}

void CProgramInfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set after the base class has shown the dialog, so the name field holds it on
    // opening.
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

bool CProgramInfoDialog::TakeText(const QString& label, QWidget* field, const QString& typed, const QString& shown,
                                  const std::string& original, std::string& result) {
    // An untouched field keeps its bytes, also those that form no CP932 character.
    if (typed == shown) {
        result = original;
        return true;
    }
    // An empty optional means some character has no CP932 form; the message then names the first
    // such character.
    if (std::optional<std::string> bytes = qttext::ToCp932(typed)) {
        result = std::move(*bytes);
        return true;
    }
    showMessage(QStringLiteral("%1に使えない文字%2が入っています。\nこの文字を消すか、別の文字に置き換えて下さい。")
                    .arg(label, qttext::FirstUnrepresentable(typed)));
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

void CProgramInfoDialog::accept() {
    const QString name = nameEdit_->text();
    // An empty name is refused before any conversion, while an empty author is only warned about
    // further down.
    if (name.isEmpty()) {
        showMessage(QStringLiteral("プログラム名は必ず埋めて下さい"));
        nameEdit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::string programName;
    std::string author;
    std::string comment;
    // The fields are taken in order and || stops at the first refusal, so the focus lands on the
    // first bad field. The members are changed only after all three pass.
    if (!TakeText(QStringLiteral("「プログラム名」"), nameEdit_, name, shownName_, programName_, programName) ||
        !TakeText(QStringLiteral("「作成者」"), authorEdit_, authorEdit_->text(), shownAuthor_, author_, author) ||
        !TakeText(QStringLiteral("「コメント」"), commentEdit_, WithCrLf(commentEdit_->toPlainText()),
                  WithCrLf(shownComment_), comment_, comment)) {
        return;
    }
    // The message does not stop the dialog: it still closes, with "nobody" stored as the author.
    if (author.empty()) {
        showMessage(QStringLiteral("作成者は出来れば埋めて下さい"));
        author = "nobody";
    }
    // This is the only place the members change, so after Cancel or a refusal ProgramName() and
    // the others still return the opening texts.
    programName_ = std::move(programName);
    author_ = std::move(author);
    comment_ = std::move(comment);
    QDialog::accept();
}
