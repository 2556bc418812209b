#pragma once

#include "model/COrder.h"

// A jump: to a node the learner picked, out of the enclosing loop, or to its next pass.
// For leaving a loop and the next pass, target is the loop's end node.
class COrderJump : public COrder {
public:
    COrderJump();
    COrderJump(int jumpType, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
    // Copies the jump type, then the base fields; never the target or the lane.
    void CopyFrom(const COrderJump& other);

    // The node text a new jump of the type gets.
    static const std::string& DefaultText(int jumpType);

    void SetTarget(COrder* node) { target = node; }
    COrder* GetTarget() const { return target; }
    int GetJumpType() const { return jumpType; }
    int GetLane() const { return lane; }
    void SetLane(int value) { lane = value; }

    COrder* target = nullptr;  // not owned
    std::int32_t lane = 0;     // 1 to 3, set by the layout
    std::int32_t jumpType = JUMP_GOTO;
    std::int32_t targetSerial = 0;  // only while reading a file
};
