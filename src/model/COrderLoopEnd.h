#pragma once

#include "model/COrder.h"

// The end of a loop; head is the loop's head node (counted, while or repeat-until).
class COrderLoopEnd : public COrder {
public:
    COrderLoopEnd();
    COrderLoopEnd(std::string text, int column, int row, COrder* prev, COrder* next, COrder* head);
    std::unique_ptr<COrder> Clone() const override;
    // The box is two lines high with a text, one without.
    void SetText(std::string newText) override;
    // Copies the base fields only, never the head.
    void CopyFrom(const COrderLoopEnd& other);

    void SetHead(COrder* node) { head = node; }
    COrder* GetHead() const { return head; }
    int GetDepth() const { return depth; }
    void SetDepth(int value) { depth = value; }

    COrder* head = nullptr;  // not owned
    std::int32_t depth = 0;  // nesting level, set by the layout
    std::int32_t headSerial = 0;
};
