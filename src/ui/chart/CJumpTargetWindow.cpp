/*
 * A small non-modal prompt shown while the learner clicks the label a goto should jump to. Its
 * only control is a cancel button that rejects the dialog.
 */
#include "ui/chart/CJumpTargetWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CJumpTargetWindow::CJumpTargetWindow(QWidget* parent)
    : QDialog(parent),
      prompt_(new QLabel(QStringLiteral("どのラベルですか？　クリックして下さい。\n止めるときはキャンセルボタンで。"), this)),
      cancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)) {
    setWindowTitle(QStringLiteral("何処ですか？"));
    setModal(false);
    // The chart keeps the keyboard while the learner clicks in it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    cancel_->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(prompt_, 1);
    layout->addWidget(cancel_, 0, Qt::AlignTop);
    // A fixed size follows the layout's hint, so the dialog cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}
