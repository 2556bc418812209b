#pragma once

#include <QDialog>

class CRoutine;
class CVariableListControl;

// "変数小窓": a small modeless window beside the chart listing the variables of the
// routine being edited. "小窓を隠す" only hides it; it lives as long as its owner.
class CVariableWindow : public QDialog {
    Q_OBJECT

public:
    explicit CVariableWindow(QWidget* parent = nullptr);

    // Marks the window wanted, lists the routine's variables and shows the window.
    void ShowFor(const CRoutine* routine);
    // Lists the routine's variables again (after every relayout of the chart).
    void Refresh(const CRoutine* routine);
    // Whether the learner wants the window: set by ShowFor, cleared by hiding it.
    bool IsVisibleFlag() const { return visible_; }

    CVariableListControl& List() { return *list_; }

    // Every way of closing the window (its button, Enter, Escape, the title bar) only
    // hides it.
    void done(int result) override;

private:
    CVariableListControl* list_;
    bool visible_ = false;
};
