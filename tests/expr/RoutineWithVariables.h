#pragma once
// A routine in a document holding a variable of every type code, arrays, Japanese names
// whose second bytes are "|" and "{", and arguments; plus helpers that write items the
// way the dialogs do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"

// A Japanese constant as the model holds it.
inline std::string J(std::string_view utf8) {
    return cp932::Literal(utf8);
}

// The variable item of id, with an array part or format after the bar.
inline std::string V(std::string_view id, std::string_view tail = {}) {
    return "&%v" + std::string(id) + "|" + std::string(tail) + "&%";
}

// The array part for an index expression.
inline std::string Index(std::string_view index) {
    return "!&" + expr::EscapeIndex(index) + "&!";
}

class RoutineWithVariables : public ::testing::Test {
protected:
    RoutineWithVariables() {
        routine.document = &document;
        document.japaneseConditions = 0;
        routine.AddVariable("x", TYPE_INT, "", "1");
        routine.AddVariable("n", TYPE_LONG, "", "2");
        routine.AddVariable("r", TYPE_REAL, "", "3");
        routine.AddVariable("c", TYPE_CHAR, "", "4");
        routine.AddVariable("s", TYPE_TEXT, "", "5");
        routine.AddVariable("flag", TYPE_BOOL, "", "6");
        routine.AddVariable("v", TYPE_VOID, "", "7");
        routine.AddArrayVariable("a", TYPE_INT + TYPE_ARRAY_OFFSET, "", 10, "8");
        routine.AddArrayVariable(J("ポソー"), TYPE_REAL + TYPE_ARRAY_OFFSET, "", 5, "9");
        routine.AddVariable("va", TYPE_ARRAY_OFFSET, "", "10");  // void array: not an array
        routine.AddVariable(J("ボ"), TYPE_INT, "", "11");
        routine.arguments.Add(std::make_unique<CVariable>("arg", TYPE_INT, "", "20"));
        routine.arguments.Add(std::make_unique<CVariable>("shadow", TYPE_REAL, "", "1"));
    }

    CTamar2Doc document;
    CRoutine routine;
    ExpressionRenderer renderer{routine};
};
