/*
 * Constructs a variable from its four values. The id may be empty, in which case the routine
 * issues one when the variable is added.
 */
#include "model/CVariable.h"

CVariable::CVariable(std::string name, int type, std::string comment, std::string id)
    : name(std::move(name)), id(std::move(id)), type(type), comment(std::move(comment)) {}
