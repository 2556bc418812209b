/*
 * Constructs jump nodes whose text comes from the jump type, and clones them with the type and
 * base fields but a null target.
 */
#include "model/COrderJump.h"

#include "model/Cp932.h"

COrderJump::COrderJump() {
    kind = ORDER_JUMP;
}

COrderJump::COrderJump(int jumpType, int column, int row, COrder* prev, COrder* next)
    : COrder(DefaultText(jumpType), ORDER_JUMP, column, row, prev, next), jumpType(jumpType) {
    fillColor = 0xFFFFEE;
    textColor = 0x0000C8;
}

// Any type other than break and continue falls to the default text; JUMP_GOTO and unknown values
// are included.
const std::string& COrderJump::DefaultText(int jumpType) {
    switch (jumpType) {
    case JUMP_BREAK:
        return cp932::Literal("今いるループを出る");
    case JUMP_CONTINUE:
        return cp932::Literal("次の反復へ");
    default:
        return cp932::Literal("矢印の先へジャンプ");
    }
}

std::unique_ptr<COrder> COrderJump::Clone() const {
    auto copy = std::make_unique<COrderJump>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderJump::CopyFrom(const COrderJump& other) {
    jumpType = other.jumpType;
    CopyBaseFrom(other);
}
