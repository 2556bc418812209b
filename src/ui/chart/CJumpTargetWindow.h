#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "何処ですか？": the small modeless prompt shown while the learner picks the target of a
// goto by clicking in the chart. Its cancel button, Escape and its title bar's close
// button all reject it; the chart view that opened it then gives up the pick.
class CJumpTargetWindow : public QDialog {
    Q_OBJECT

public:
    explicit CJumpTargetWindow(QWidget* parent = nullptr);

    QLabel& Prompt() const { return *prompt_; }
    QPushButton& CancelButton() const { return *cancel_; }

private:
    QLabel* prompt_;
    QPushButton* cancel_;
};
