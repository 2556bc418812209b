#pragma once
// Building test programs the way the chart's insert commands do, with items written as the
// dialogs write them.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "expr/ExpressionText.h"
#include "model/COrderIf.h"
#include "model/COrderFor.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainEditor.h"
#include "model/Cp932.h"

namespace chain {

// A new program titled title.pg1; its main routine.
inline CRoutine& NewMain(CTamar2Doc& document, const std::string& title) {
    document.OnNewDocument();
    document.SetTitle(title + ".pg1");
    return *document.FindRoutine("main");
}

inline const std::string& J(std::string_view utf8) {
    return cp932::Literal(utf8);
}

// The item of a variable, with an optional display format after the bar ("d", "f3").
inline std::string V(const std::string& id, const std::string& format = {}) {
    return "&%v" + id + "|" + format + "&%";
}

// The item of an array element indexed by an expression.
inline std::string E(const std::string& arrayId, const std::string& index, const std::string& format = {}) {
    return "&%v" + arrayId + "|!&" + expr::EscapeIndex(index) + "&!" + format + "&%";
}

inline std::string F(const std::string& name) {
    return "&%f" + name + "&%";
}

// A relation: the left variable item, the relation code, the right operand.
enum Relation { EQ = 0, LT = 1, GT = 2, LE = 3, GE = 4, NE = 5 };
inline std::string R(const std::string& left, Relation code, const std::string& right) {
    return left + std::to_string(static_cast<int>(code)) + right;
}

inline std::string AddVariable(CRoutine& routine, const std::string& name, int type) {
    if (!routine.AddVariable(name, type, "")) {
        throw std::logic_error("test program: variable " + name);
    }
    return routine.FindVariableByName(name)->id;
}

inline std::string AddArray(CRoutine& routine, const std::string& name, int elementType, int count) {
    if (!routine.AddArrayVariable(name, elementType + TYPE_ARRAY_OFFSET, "", count)) {
        throw std::logic_error("test program: array " + name);
    }
    return routine.FindVariableByName(name)->id;
}

// Adds instructions one after the other.
class Writer {
public:
    explicit Writer(CRoutine& routine, COrder* after = nullptr)
        : editor_(routine), after_(after != nullptr ? after : routine.head) {}

    Writer& Assign(const std::string& text) { return Plain(ORDER_ASSIGN, text); }
    Writer& Display(const std::string& text) { return Plain(ORDER_DISPLAY, text); }
    Writer& Input(const std::string& variable, const std::string& prompt) {
        after_ = editor_.AddPlain(after_, ORDER_INPUT, variable, prompt);
        return *this;
    }
    Writer& Plain(int kind, const std::string& text) {
        after_ = editor_.AddPlain(after_, kind, text);
        return *this;
    }
    Writer& End() {
        after_ = editor_.AddEnd(after_);
        return *this;
    }
    Writer& Jump(int type, COrder* target = nullptr) {
        after_ = editor_.AddJump(after_, type, target);
        if (after_ == nullptr) {
            throw std::logic_error("test program: jump outside a loop");
        }
        return *this;
    }
    // A branch: fill(yes, no) writes its two sides; the writer goes on after it.
    Writer& If(const std::vector<std::string>& conditions, int andMode, const std::function<void(Writer&, Writer&)>& fill) {
        COrderIf* branch = editor_.AddIf(after_, conditions, andMode);
        Writer yes(*this, branch->next);
        Writer no(*this, branch->noBranch);
        fill(yes, no);
        after_ = ChainEditor::YesJoin(*branch);
        return *this;
    }
    Writer& For(const std::string& count, const std::string& counterId, const std::function<void(Writer&)>& body) {
        return Loop(editor_.AddFor(after_, count, counterId), body);
    }
    Writer& Loop(int kind, const std::vector<std::string>& conditions, int andMode, const std::function<void(Writer&)>& body) {
        return Loop(editor_.AddConditionLoop(after_, kind, conditions, andMode), body);
    }
    COrder* Last() const { return after_; }

private:
    Writer(const Writer& parent, COrder* after) : editor_(parent.editor_), after_(after) {}
    Writer& Loop(COrder* head, const std::function<void(Writer&)>& body) {
        Writer inside(*this, head);
        body(inside);
        after_ = ChainEditor::LoopEndOf(*head);
        return *this;
    }

    ChainEditor editor_;
    COrder* after_;
};

}  // namespace chain
