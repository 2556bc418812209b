/*
 * Constructs end nodes: the default form sets only the kind, the full form also sets colours, and
 * cloning uses CloneBase.
 */
#include "model/COrderEnd.h"

COrderEnd::COrderEnd() {
    kind = ORDER_END;
}

COrderEnd::COrderEnd(std::string text, int column, int row, COrder* prev, COrder* next)
    : COrder(std::move(text), ORDER_END, column, row, prev, next) {
    fillColor = 0xFFFFFF;
    textColor = 0x0000C8;
}

std::unique_ptr<COrder> COrderEnd::Clone() const {
    return CloneBase(*this);
}
