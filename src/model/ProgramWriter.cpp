/*
 * Turns a document into the bytes of its file: the program's header strings and routine count,
 * then each routine's header, its argument and local tables, its nodes in file order and a
 * trailing id counter. Each node record is a common part followed by a part that depends on its
 * kind, and links between nodes are stored as serials rather than pointers. Everything goes
 * through one ArchiveWriter whose bytes are taken at the end. A node whose kind and class disagree
 * raises std::logic_error, and a table too large for 16 bits raises std::length_error.
 */
#include "model/ProgramWriter.h"

#include <stdexcept>

#include "model/ArchiveWriter.h"
#include "model/COrderFor.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"

namespace {

// A link that is missing is stored as this serial, which no node carries.
constexpr std::uint32_t kNoNode = 0xFFFFFFFF;

// A null link becomes kNoNode, so an IF with no noBranch writes 0xFFFFFFFF in that field.
std::uint32_t SerialOf(const COrder* node) {
    return node != nullptr ? static_cast<std::uint32_t>(node->serial) : kNoNode;
}

// A goto whose target is not picked yet is stored as a jump to itself, which no picked
// jump can be.
std::uint32_t TargetSerialOf(const COrderJump& jump) {
    const COrder& target = jump.target != nullptr ? *jump.target : static_cast<const COrder&>(jump);
    return static_cast<std::uint32_t>(target.serial);
}

// A node whose kind does not match its class would write a record no reader can take.
[[noreturn]] void Mismatch(const COrder& node) {
    // The message is Japanese and names only the kind number, because the class behind it is not
    // the one the kind implies.
    throw std::logic_error("命令の種類 " + std::to_string(node.kind) + " と中身が合っていません");
}

// Counts are stored in 16 bits; a program past that cannot be saved without losing parts.
std::uint16_t Count(std::size_t count, const char* what) {
    // For example, 65535 variables still fit, but 65536 throw before any byte of that table is
    // written; bytes written earlier for the file stay in the writer.
    if (count > 0xFFFF) {
        throw std::length_error(std::string(what) + "が多過ぎて保存できません（" + std::to_string(count) + "）");
    }
    return static_cast<std::uint16_t>(count);
}

void WriteVariables(ArchiveWriter& out, const VariableTable& table) {
    out.Word(Count(table.size(), "変数"));
    for (const auto& variable : table) {
        out.String(variable->name);
        out.Word(static_cast<std::uint16_t>(variable->type));
        out.String(variable->comment);
        out.String(variable->id);
        // Only arrays append a count word, so a variable record is one word longer or shorter
        // depending on the variable.
        if (variable->IsArray()) {
            out.Word(static_cast<std::uint16_t>(variable->GetCount()));
        }
    }
}

void WriteConditions(ArchiveWriter& out, const COrderCondition& node) {
    out.Dword(static_cast<std::uint32_t>(node.andMode));
    out.Word(static_cast<std::uint16_t>(node.conditionCount));
    // Both bounds keep the index inside the conditions array whatever conditionCount holds.
    for (int slot = 0; slot < node.conditionCount && slot < COrderCondition::kMaxConditions; ++slot) {
        out.String(node.conditions[slot]);
    }
}

void WriteNode(ArchiveWriter& out, const COrder& node) {
    // Every record starts with the same fields in this order, so any kind can be read as far as
    // row before the kind decides the rest.
    out.Word(static_cast<std::uint16_t>(node.kind));
    out.Dword(static_cast<std::uint32_t>(node.serial));
    out.Dword(node.fillColor);
    out.Word(static_cast<std::uint16_t>(node.lines));
    out.String(node.text2);
    out.String(node.text);
    out.Dword(node.textColor);
    out.Word(static_cast<std::uint16_t>(node.column));
    out.Word(static_cast<std::uint16_t>(node.row));

    // Kinds not listed here write the common part only.
    switch (node.kind) {
    case ORDER_IF:
        if (auto* branch = dynamic_cast<const COrderIf*>(&node)) {
            WriteConditions(out, *branch);
            // The else branch is the same on every case: a kind that claims a subclass the node
            // does not have stops the save.
            out.Dword(SerialOf(branch->noBranch));
        } else {
            Mismatch(node);
        }
        break;
    case ORDER_WHILE:
    case ORDER_REPEAT:
        if (auto* condition = dynamic_cast<const COrderCondition*>(&node)) {
            WriteConditions(out, *condition);
        } else {
            Mismatch(node);
        }
        break;
    case ORDER_FOR:
        if (auto* loop = dynamic_cast<const COrderFor*>(&node)) {
            out.String(loop->indexRef);
            out.String(loop->counterName);
            out.String(loop->countText);
        } else {
            Mismatch(node);
        }
        break;
    case ORDER_LOOP_END:
        if (auto* loopEnd = dynamic_cast<const COrderLoopEnd*>(&node)) {
            // The head is written from its stored serial, not through a pointer.
            out.Dword(static_cast<std::uint32_t>(loopEnd->headSerial));
        } else {
            Mismatch(node);
        }
        break;
    case ORDER_JUMP:
        if (auto* jump = dynamic_cast<const COrderJump*>(&node)) {
            out.Dword(TargetSerialOf(*jump));
            // Lane and jump type are narrowed to 16 bits with no range check.
            out.Word(static_cast<std::uint16_t>(jump->lane));
            out.Word(static_cast<std::uint16_t>(jump->jumpType));
        } else {
            Mismatch(node);
        }
        break;
    case ORDER_JOIN:
        if (auto* join = dynamic_cast<const COrderJoin*>(&node)) {
            out.Word(static_cast<std::uint16_t>(join->isNoSide));
            out.Dword(SerialOf(join->partner));
            out.Dword(SerialOf(join->owner));
        } else {
            Mismatch(node);
        }
        break;
    default:
        break;
    }
}

void WriteRoutine(ArchiveWriter& out, CRoutine& routine) {
    out.String(routine.name);
    out.Word(static_cast<std::uint16_t>(routine.returnType));
    out.String(routine.comment);
    out.Word(static_cast<std::uint16_t>(routine.loopCounter));
    out.Dword(static_cast<std::uint32_t>(routine.loopCounter));
    WriteVariables(out, routine.arguments);
    WriteVariables(out, routine.locals);
    // Numbering has to finish before the first record is written, because a node can link forward,
    // through noBranch, partner or a jump target, to a node that comes later in the same chain.
    NumberChain(routine.head, 1);
    ForEachInFileOrder(routine.head, [&out](COrder* node) { WriteNode(out, *node); });
    // The id counter follows the last node, so a reader finds it only after reading every record.
    out.Word(static_cast<std::uint16_t>(routine.variableIdCounter));
}

}  // namespace

// The document is non-const because saving renumbers each routine's nodes as a side effect.
std::string ProgramWriter::Write(CTamar2Doc& document) {
    ArchiveWriter out;
    out.String(document.programName);
    out.String(document.comment);
    out.String(document.author);
    out.Word(Count(document.routines.size(), "ルーチン"));
    for (auto& routine : document.routines) {
        WriteRoutine(out, *routine);
    }
    return out.TakeBytes();
}
