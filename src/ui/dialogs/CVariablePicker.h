#pragma once

#include <string>

class CRoutine;
class DialogSeam;
class QWidget;

// Chooses a variable of a routine for an instruction dialog: runs the variable list
// dialog, applies the rules on arrays and integer types, asks for a display format when
// wanted, and hands back the variable item.
class CVariablePicker {
public:
    CVariablePicker(DialogSeam& seam, CRoutine& routine, QWidget* owner = nullptr);

    bool askFormat = false;   // ask for a display format for long and real variables
    std::string caption;      // CP932; the list dialog's title
    bool allowArray = true;   // false: an array index or a loop counter (single integers only)

    // True when a variable was chosen; Reference and PickedType then hold it.
    bool Run();

    const std::string& Reference() const { return reference_; }
    int PickedType() const { return pickedType_; }
    // Whether variables were created, changed or deleted along the way, chosen or not.
    bool RoutineChanged() const { return routineChanged_; }

private:
    DialogSeam& seam_;
    CRoutine& routine_;
    QWidget* owner_;
    std::string reference_;
    int pickedType_ = 0;
    bool routineChanged_ = false;
};
