#pragma once
// A node as one of the node classes, as dynamic_cast gives it. Every node of a program is
// looked at this way while a source is made; the classes the node's kind usually comes
// with are told by the node's exact type, a comparison instead of a search of the class tree.

#include <typeinfo>

#include "model/COrder.h"

namespace flow {

// Target or one of the classes Usual derived from it: one comparison each; any other
// class: dynamic_cast.
template <class Target, class... Usual>
const Target* NodeAs(const COrder* node) {
    if (node == nullptr) {
        return nullptr;
    }
    const std::type_info& type = typeid(*node);
    if (type == typeid(Target) || ((type == typeid(Usual)) || ...)) {
        return static_cast<const Target*>(node);
    }
    return dynamic_cast<const Target*>(node);
}

}  // namespace flow
