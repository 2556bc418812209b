#include "ui/dialogs/CVariablePicker.h"

#include "expr/ExpressionText.h"
#include "expr/TextCheck.h"
#include "model/CVariable.h"
#include "ui/dialogs/CDisplayFormatDialog.h"
#include "ui/dialogs/CVariableListDialog.h"
#include "ui/dialogs/DialogSeam.h"

namespace {

// Long and real variables, single or arrays, can be shown in another format.
bool TakesDisplayFormat(int type) {
    return ElementTypeOf(type) == TYPE_LONG || ElementTypeOf(type) == TYPE_REAL;
}

}  // namespace

CVariablePicker::CVariablePicker(DialogSeam& seam, CRoutine& routine, QWidget* owner)
    : seam_(seam), routine_(routine), owner_(owner) {}

bool CVariablePicker::Run() {
    // Every refusal and a cancelled format question send the learner back to the list.
    for (;;) {
        CVariableListDialog list(seam_, routine_, owner_);
        list.SetTitle(caption);
        list.SetAllowArray(allowArray);
        const int result = seam_.Exec(list);
        routineChanged_ = routineChanged_ || list.RoutineChanged();
        if (result != QDialog::Accepted) {
            return false;
        }
        const int type = list.PickedType();
        if (std::optional<std::string> refusal = expr::CheckPickedVariable(type, allowArray)) {
            seam_.ShowMessage(owner_, QString::fromStdString(*refusal), QString(), DialogSeam::Icon::Warning);
            continue;
        }
        // The item without its closing marker, so that a format can follow the payload.
        const std::string& chosen = list.Reference();
        std::string item = chosen.substr(0, chosen.size() - expr::kItemMarker.size());
        if (askFormat && TakesDisplayFormat(type)) {
            CDisplayFormatDialog format(seam_, owner_);
            if (seam_.Exec(format) != QDialog::Accepted) {
                continue;
            }
            item += format.Format();
        }
        reference_ = item + std::string(expr::kItemMarker);
        pickedType_ = type;
        return true;
    }
}
