#pragma once

#include "model/COrderCondition.h"

// The two-way branch. Its next is the "YES" caption node; noBranch is the "NO" caption
// node, the first node of the NO branch, which the routine owns through this pointer.
class COrderIf : public COrderCondition {
public:
    COrderIf();
    COrderIf(std::string text, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
    // Copies what the condition copy does; never the NO branch.
    void CopyFrom(const COrderIf& other);
    using COrderCondition::CopyFrom;

    void SetNoBranch(COrder* node) { noBranch = node; }
    COrder* GetNoBranch() const { return noBranch; }

    COrder* noBranch = nullptr;
    std::int32_t noBranchSerial = 0;  // only while reading a file
};
