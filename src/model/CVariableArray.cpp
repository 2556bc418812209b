/*
 * Constructs an array variable: the shared fields go to CVariable, and the element count is kept
 * here.
 */
#include "model/CVariableArray.h"

CVariableArray::CVariableArray(std::string name, int type, std::string comment, int count, std::string id)
    : CVariable(std::move(name), type, std::move(comment), std::move(id)), count(count) {}
