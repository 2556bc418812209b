/*
 * Manages one routine's chain and variables. Start and end nodes get texts chosen by the routine's
 * kind, and new nodes are linked into the chain owned through head. Variables enter only through
 * AddVariableObject, which checks the name, issues an identifier when none is given and returns
 * the result of locals.Add. Lookups by name or by identifier search locals before arguments.
 */
#include "model/CRoutine.h"

#include "model/COrderEnd.h"
#include "model/COrderStart.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "model/Host.h"

CRoutine::CRoutine() {
    // The six symbols and six phrases sit at matching positions, so index i in both tables names
    // the same comparison.
    const char* symbols[] = {"＝", "＜", "＞", "≦", "≧", "≠"};
    const char* phrases[] = {"と等しい", "より小さい", "より大きい", "以下 ", "以上 ", "と等しくない"};
    for (std::size_t i = 0; i < relationSymbols.size(); ++i) {
        relationSymbols[i] = cp932::Literal(symbols[i]);
        relationPhrases[i] = cp932::Literal(phrases[i]);
    }
}

CRoutine::~CRoutine() {
    // Both variable tables are emptied before the chain is destroyed, and the window is told only
    // after the nodes are gone.
    locals.Clear();
    arguments.Clear();
    DestroyChain(head);
    if (window != nullptr) {
        window->RoutineDestroyed();
    }
}

RoutineKind CRoutine::Kind() const {
    // isMain takes precedence: a routine with isMain 1 is main whatever its returnType. Otherwise
    // -1 means subroutine and any other value, 0 included, means function.
    if (isMain == 1) {
        return RoutineKind::Main;
    }
    return returnType == -1 ? RoutineKind::Subroutine : RoutineKind::Function;
}

const std::string& CRoutine::StartText() const {
    // Only functions get the retValue instruction; main routines and subroutines share the other
    // text.
    return Kind() == RoutineKind::Function ? cp932::Literal("retValue に関数の値を代入してください")
                                           : cp932::Literal("以下の内容が実行されます");
}

const std::string& CRoutine::EndText() const {
    switch (Kind()) {
    case RoutineKind::Main:
        return cp932::Literal("ここで止まります");
    case RoutineKind::Subroutine:
        return cp932::Literal("呼ばれた所へ帰ります");
    case RoutineKind::Function:
        break;
    }
    // Reached for Function, the one case that breaks out of the switch.
    return cp932::Literal("retValue の内容を持って帰ります");
}

COrderStart* CRoutine::CreateStartNode() {
    // The old chain is destroyed first, so calling this twice leaves no orphaned nodes.
    DestroyChain(head);
    auto* start = new COrderStart(StartText(), 0, 0, nullptr);
    head = start;
    return start;
}

COrderEnd* CRoutine::InsertEndNode(COrder* after) {
    // A null position creates nothing and returns null.
    if (after == nullptr) {
        return nullptr;
    }
    // The end node takes after's column and the next row, and is given after and after's old next
    // as its neighbours before InsertAfter splices it in.
    auto* end = new COrderEnd(EndText(), after->column, after->row + 1, after, after->next);
    InsertAfter(after, end);
    return end;
}

bool CRoutine::IssueId(std::string& id) {
    // Identifiers are never reused, also when a damaged file left the counter behind the
    // identifiers in use.
    do {
        ++variableIdCounter;
        // The counter is an unsigned 32-bit value, so after 4294967295 it wraps to 0; 0 is never
        // issued, and the wrap ends issuing with a failure.
        if (variableIdCounter == 0) {
            if (document != nullptr && document->host != nullptr) {
                document->host->ShowMessage("変数の作り過ぎで問題が発生しました。\n申し訳ありません。もうだめそうです。",
                                            "変数作成不可能", MessageIcon::Stop);
            }
            return false;
        }
        // For example, a counter at 41 is raised to 42 and tries "42"; if that id is in use, the
        // loop moves on to "43".
        id = std::to_string(variableIdCounter);
    } while (FindVariableById(id) != nullptr);
    return true;
}

bool CRoutine::AddVariableObject(std::unique_ptr<CVariable> variable) {
    // The name check is skipped while locals is empty, so the first local is added even if an
    // argument already has that name.
    if (!locals.empty() && FindVariableByName(variable->name) != nullptr) {
        return false;
    }
    // Only an empty id gets a fresh one; a given id is passed on unchanged.
    if (variable->id.empty() && !IssueId(variable->id)) {
        return false;
    }
    return locals.Add(std::move(variable));
}

bool CRoutine::AddVariable(std::string name, int type, std::string comment, std::string id) {
    return AddVariableObject(std::make_unique<CVariable>(std::move(name), type, std::move(comment), std::move(id)));
}

bool CRoutine::AddArrayVariable(std::string name, int type, std::string comment, int count, std::string id) {
    return AddVariableObject(
        std::make_unique<CVariableArray>(std::move(name), type, std::move(comment), count, std::move(id)));
}

CVariable* CRoutine::FindVariableByName(std::string_view name) const {
    std::size_t bracket = cp932::Find(name, '[');
    // The text from the first '[' onward is cut off, so "a[3]" is looked up as "a".
    std::string_view bare = name.substr(0, bracket);
    // Because locals are searched first, a local hides an argument of the same name.
    for (const VariableTable* table : {&locals, &arguments}) {
        for (const auto& variable : *table) {
            if (variable->name == bare) {
                return variable.get();
            }
        }
    }
    return nullptr;
}

CVariable* CRoutine::FindVariableById(std::string_view id) const {
    if (CVariable* variable = locals.Find(id)) {
        return variable;
    }
    return arguments.Find(id);
}
