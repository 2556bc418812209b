#pragma once

#include "model/COrder.h"

// The terminating node of a routine, or an end-of-program instruction inside the chain.
class COrderEnd : public COrder {
public:
    COrderEnd();
    COrderEnd(std::string text, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
};
