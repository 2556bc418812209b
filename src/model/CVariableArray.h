#pragma once

#include "model/CVariable.h"

// An array variable: its type code is above 7.
class CVariableArray : public CVariable {
public:
    CVariableArray() = default;
    CVariableArray(std::string name, int type, std::string comment, int count, std::string id);

    int GetCount() const override { return count; }

    std::int32_t count = 0;
};
