#pragma once
// The generators find the "&%" that opens or closes an item with the expression layer's
// scan (see expr::FindItemMarker).

#include "expr/ExpressionText.h"

namespace codegen {

using expr::FindItemMarker;

}  // namespace codegen
