#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "expr/ConditionText.h"

class CExpressionEdit;
class CRoutine;
class DialogSeam;
class QButtonGroup;
class QPushButton;
class QRadioButton;

// One relation of a condition: a variable on the left, a relation, and on the right a
// typed number or character or another variable. Relations that order values are offered
// only for a numeric left variable; a variable on the right must be of the left one's kind
// (any two numeric types, or the same type). The result is the relation text a condition
// node stores: the left variable item, the relation code digit and the right side.
class CConditionInputDialog : public QDialog {
    Q_OBJECT

public:
    CConditionInputDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // What to set before the dialog runs (CP932 texts).
    void SetTitle(const std::string& title);
    // A relation to change; a text that is not a comparison leaves the dialog empty.
    void SetCondition(const std::string& relation);

    // The relation text after OK.
    const std::string& Condition() const { return condition_; }
    // Whether the routine's variables changed while the dialog was open.
    bool RoutineChanged() const { return routineChanged_; }

    CExpressionEdit& LeftEdit() const { return *left_; }
    CExpressionEdit& RightEdit() const { return *right_; }
    QPushButton& LeftButton() const { return *leftButton_; }
    QPushButton& RightButton() const { return *rightButton_; }
    QRadioButton& RelationButton(int code) const { return *relations_.at(code); }
    QPushButton& OkButton() const { return *ok_; }
    // The checked relation code; -1 while none is checked.
    int RelationCode() const;

    void accept() override;

private:
    void ChooseLeft();
    void ChooseRight();
    // Shows the left variable item and offers the relations its scalar type allows.
    void SetLeft(const std::string& item, int scalarType);
    void EnableRelations();
    // The scalar type of the variable a left item names; -1 for an unknown variable.
    int ScalarTypeOfItem(const std::string& item) const;
    void UpdateOk();
    void Refuse(const QString& message);
    void AfterPicker(bool routineChanged);

    DialogSeam& seam_;
    CRoutine& routine_;
    CExpressionEdit* left_;
    CExpressionEdit* right_;
    QPushButton* leftButton_;
    QPushButton* rightButton_;
    QButtonGroup* relationGroup_;
    std::array<QRadioButton*, expr::kRelationCodes> relations_{};
    QPushButton* ok_;
    int leftType_ = 0;  // scalar type code of the left variable (an array's element type)
    std::string condition_;
    bool routineChanged_ = false;
};
