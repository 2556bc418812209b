#pragma once

#include "model/COrder.h"

class COrderIf;

// The end marker of one branch of a two-way branch. Both joins of an IF have the node
// after the IF as next; only the YES-side join owns it.
class COrderJoin : public COrder {
public:
    COrderJoin();
    COrderJoin(std::string text, int column, int row, COrder* prev, COrder* next, COrderIf* owner);
    std::unique_ptr<COrder> Clone() const override;
    // Copies the base fields only, never the partner or the owner.
    void CopyFrom(const COrderJoin& other);

    COrderJoin* GetPartner() const { return partner; }
    void SetPartner(COrderJoin* join) { partner = join; }
    COrderIf* GetOwner() const { return owner; }
    void SetOwner(COrderIf* node) { owner = node; }
    bool IsNoSide() const { return isNoSide != 0; }
    void SetNoSide(int value) { isNoSide = value; }

    COrderJoin* partner = nullptr;  // not owned
    COrderIf* owner = nullptr;      // not owned
    std::int32_t isNoSide = 0;      // 0: ends the YES branch, 1: ends the NO branch
    std::int32_t partnerSerial = 0;  // only while reading a file
    std::int32_t ownerSerial = 0;    // only while reading a file
};
