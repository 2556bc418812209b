#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/VariableTable.h"

class COrder;
class COrderEnd;
class COrderStart;
class CTamar2Doc;

enum class RoutineKind { Main, Subroutine, Function };

// An auxiliary view attached to a routine; told when the routine goes away.
class RoutineWindow {
public:
    virtual ~RoutineWindow() = default;
    virtual void RoutineDestroyed() = 0;
};

// A routine: its chain of instruction nodes (owned through head) and its two variable
// tables, arguments and locals, keyed by identifier.
class CRoutine {
public:
    CRoutine();
    virtual ~CRoutine();
    CRoutine(const CRoutine&) = delete;
    CRoutine& operator=(const CRoutine&) = delete;

    RoutineKind Kind() const;
    // The texts of the start and end nodes for this kind of routine.
    const std::string& StartText() const;
    const std::string& EndText() const;

    // Creates the start node at column 0, row 0 without links and makes it head; any
    // chain the routine had is destroyed.
    COrderStart* CreateStartNode();
    // Inserts an end node after the node, one row below it.
    COrderEnd* InsertEndNode(COrder* after);

    // Adds a local variable; with an empty id the routine issues the next identifier.
    // Fails on a name already in use (looked for only when locals is not empty), on an
    // id already in use, and when identifiers are exhausted (with a message).
    bool AddVariable(std::string name, int type, std::string comment, std::string id = {});
    bool AddArrayVariable(std::string name, int type, std::string comment, int count, std::string id = {});

    // The variable of that name (a subscript in square brackets is ignored): locals
    // first, then arguments.
    CVariable* FindVariableByName(std::string_view name) const;
    // The variable of that identifier: locals first, then arguments.
    CVariable* FindVariableById(std::string_view id) const;

    COrder* GetHead() const { return head; }

    std::uint32_t variableIdCounter = 0;  // last identifier issued
    std::int32_t returnType = 0;          // -1: subroutine; otherwise the function's type
    std::int32_t extentWidth = 0;         // laid-out chart size plus 100 each
    std::int32_t extentHeight = 0;
    std::int32_t isMain = 1;
    COrder* head = nullptr;  // the start node; owns the chain
    std::string name = "main";
    std::string comment;
    CTamar2Doc* document = nullptr;
    RoutineWindow* window = nullptr;
    std::int32_t loopCounter = 0;  // counted loops created so far; names index variables
    VariableTable locals;
    VariableTable arguments;
    std::array<std::string, 6> relationSymbols;
    std::array<std::string, 6> relationPhrases;

private:
    bool AddVariableObject(std::unique_ptr<CVariable> variable);
    bool IssueId(std::string& id);
};
