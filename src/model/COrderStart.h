#pragma once

#include "model/COrder.h"

// The first node of a routine.
class COrderStart : public COrder {
public:
    COrderStart();
    COrderStart(std::string text, int column, int row, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
};
