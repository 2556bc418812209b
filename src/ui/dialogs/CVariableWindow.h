#pragma once

#include <QDialog>

#include <string>
#include <unordered_set>
#include <vector>

#include "interp/Interpreter.h"

class CRoutine;
class CVariableListControl;

// "変数小窓": a small modeless window beside the chart listing the variables of the
// routine being edited. "小窓を隠す" only hides it; it lives as long as its owner.
// While a program is stepped through, a column "値" shows each variable's value; an array
// row opens into one row per element, "name[i]". What the last instruction changed is set
// in bold.
class CVariableWindow : public QDialog {
    Q_OBJECT

public:
    // The column of the values.
    static constexpr int kValueColumn = 3;

    explicit CVariableWindow(QWidget* parent = nullptr);

    // Marks the window wanted, lists the routine's variables and shows the window.
    void ShowFor(const CRoutine* routine);
    // Lists the routine's variables again (after every relayout of the chart).
    void Refresh(const CRoutine* routine);
    // Whether the learner wants the window: set by ShowFor, cleared by hiding it.
    bool IsVisibleFlag() const { return visible_; }

    // The values of the running routine's variables, matched to the rows by name, and
    // the names (an element as name[i]) the last instruction changed. They stay until
    // cleared, also across a refill of the list.
    void SetValues(std::vector<interp::VariableValue> values, std::unordered_set<std::string> changed);
    void ClearValues();

    CVariableListControl& List() { return *list_; }

    // Every way of closing the window (its button, Enter, Escape, the title bar) only
    // hides it.
    void done(int result) override;

private:
    void ApplyValues();

    CVariableListControl* list_;
    bool visible_ = false;
    std::vector<interp::VariableValue> values_;
    std::unordered_set<std::string> changed_;
};
