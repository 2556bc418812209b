/*
 * Shows the proposed file name and folder in two line edits and the text form as two radio
 * buttons, one of them checked from the proposal. Choice reads all three back into an
 * OutputFileChoice. OK is enabled only while the file name is not empty.
 */
#include "ui/dialogs/COutputFileDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/DialogParts.h"

COutputFileDialog::COutputFileDialog(const OutputFileChoice& proposal, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("出力ファイル"));
    auto* explanation = new QLabel(QStringLiteral("下のファイル名でソースファイルを作ります。\n"
                                                  "変更する場合は書き換えて下さい。\n"
                                                  "やめたい場合はキャンセルで戻れます。"),
                                   this);
    fileName_ = new QLineEdit(QString::fromStdString(proposal.fileName), this);
    directory_ = new QLineEdit(QString::fromStdString(proposal.directory), this);
    auto* forms = new QGroupBox(QStringLiteral("文字コードと改行"), this);
    utf8_ = new QRadioButton(QStringLiteral("UTF-8・LF（Linux のコンパイラやエディタ向け）"), forms);
    shiftJis_ = new QRadioButton(QStringLiteral("Shift_JIS・CR LF（Windows 向け）"), forms);
    (proposal.form == TextForm::ShiftJisCrLf ? shiftJis_ : utf8_)->setChecked(true);
    auto* formLayout = new QVBoxLayout(forms);
    formLayout->addWidget(utf8_);
    formLayout->addWidget(shiftJis_);

    ok_ = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);
    // The lambda runs on each change of the name and once right away, so a proposal with an empty
    // file name opens with OK disabled; an empty folder does not block OK.
    auto updateOk = [this] { ok_->setEnabled(!fileName_->text().isEmpty()); };
    connect(fileName_, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(QStringLiteral("出力ファイル名"), this));
    layout->addWidget(fileName_);
    layout->addWidget(new QLabel(QStringLiteral("出力場所"), this));
    layout->addWidget(directory_);
    layout->addWidget(forms);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));
    resize(420, sizeHint().height());
}

OutputFileChoice COutputFileDialog::Choice() const {
    // toStdString gives the texts as UTF-8 bytes, unlike the CP932 texts of the other dialogs.
    return {directory_->text().toStdString(), fileName_->text().toStdString(),
            shiftJis_->isChecked() ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf};
}
