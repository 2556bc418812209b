#pragma once

#include "model/COrder.h"

// Comment, assignment, display, input, direct text, call and caption nodes: no fields of their own.
class COrderPlain : public COrder {
public:
    COrderPlain();
    COrderPlain(std::string text, int kind, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
};
