#pragma once

#include <array>

#include "model/COrder.h"

// A node holding up to four conditions joined by AND or OR: while and repeat-until loop
// heads, and the base of the two-way branch.
class COrderCondition : public COrder {
public:
    static constexpr int kMaxConditions = 4;

    COrderCondition();
    COrderCondition(std::string text, int kind, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
    // Copies the used conditions and the AND/OR mode, then the base fields.
    virtual void CopyFrom(const COrderCondition& other);

    // Stores text in the next free slot; ignored when all four are used.
    void AddCondition(std::string condition);
    // Sets the number of used slots and the box height: n + 1 lines, but 4 for n = 4.
    void SetConditionCount(int n);
    // Ignored for a slot outside 0 to 3.
    void SetCondition(int slot, std::string condition);
    void SetAndMode(int mode) { andMode = mode; }

    const std::string& GetCondition(int slot) const { return conditions.at(slot); }
    int GetConditionCount() const { return conditionCount; }
    int GetAndMode() const { return andMode; }

    std::array<std::string, kMaxConditions> conditions;
    std::int32_t andMode = 1;  // 1: AND, 0: OR
    std::int32_t conditionCount = 0;
};
