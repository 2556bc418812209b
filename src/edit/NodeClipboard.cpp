#include "edit/NodeClipboard.h"

#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"

namespace {

// A copy of the node spliced in after the node as it stands: the kinds without companions.
COrder* SpliceCopy(const COrder& copy, COrder* after) {
    std::unique_ptr<COrder> node = copy.Clone();
    node->SetPosition(after->column, after->row + 1);
    InsertAfter(after, node.get());
    return node.release();
}

}  // namespace

NodeClipboard::NodeClipboard() = default;
NodeClipboard::~NodeClipboard() = default;

bool NodeClipboard::Copy(const COrder& node) {
    node_.reset();
    const COrder* source = &node;
    if (node.kind == ORDER_LOOP_END) {
        source = static_cast<const COrderLoopEnd&>(node).head;
    }
    if (source == nullptr || source->kind == ORDER_START || IsCompanionKind(source->kind)) {
        return false;
    }
    node_ = source->Clone();
    return true;
}

EditOutcome NodeClipboard::Cut(ChartEditor& editor, COrder* node) {
    if (node == nullptr) {
        return {};
    }
    Copy(*node);
    return editor.DeleteNode(node);
}

void NodeClipboard::Clear() {
    node_.reset();
}

bool NodeClipboard::CanPasteAfter(const COrder* node) {
    return ChartEditor::CanInsertAfter(node);
}

EditOutcome NodeClipboard::Paste(CRoutine& routine, COrder* after, Host* host) {
    if (node_ == nullptr || !CanPasteAfter(after)) {
        return {};
    }
    after = ChartEditor::InsertionPoint(after);
    ChainEditor chain(routine);
    EditOutcome outcome;
    outcome.changed = true;
    switch (node_->kind) {
    case ORDER_COMMENT:
    case ORDER_END:
    case ORDER_ASSIGN:
    case ORDER_DISPLAY:
    case ORDER_INPUT:
    case ORDER_DIRECT:
        SpliceCopy(*node_, after);
        return outcome;
    case ORDER_IF: {
        // New, empty branches under the copied conditions.
        const auto* copy = static_cast<const COrderIf*>(node_.get());  // a clone: its kind fixes its class
        chain.AddIf(after, {}, 1)->CopyFrom(*copy);
        return outcome;
    }
    case ORDER_WHILE:
    case ORDER_REPEAT: {
        // A new loop end, as high as the copied conditions make it.
        const auto* copy = static_cast<const COrderCondition*>(node_.get());  // a clone: its kind fixes its class
        chain.AddConditionLoop(after, copy->kind, ChainEditor::ConditionsOf(*copy), copy->andMode)->CopyFrom(*copy);
        return outcome;
    }
    case ORDER_FOR: {
        // A new loop end and a new index variable; the count and counter are the copy's.
        const auto* copy = static_cast<const COrderFor*>(node_.get());  // a clone: its kind fixes its class
        if (!ChartEditor::CounterExists(routine, copy->counterName, host)) {
            return {};  // its counter was deleted since the copy
        }
        chain.AddFor(after, copy->countText, copy->counterName);
        return outcome;
    }
    case ORDER_JUMP: {
        const auto* copy = static_cast<const COrderJump*>(node_.get());  // a clone: its kind fixes its class
        // A goto gets no target: the learner picks one, as for a new goto.
        COrderJump* jump = ChartEditor::AddJump(routine, after, copy->jumpType, host);
        if (jump == nullptr) {
            return {};
        }
        jump->CopyFrom(*copy);
        if (jump->jumpType == JUMP_GOTO) {
            outcome.pickTarget = jump;
            outcome.newJump = true;
        }
        return outcome;
    }
    default:
        return {};
    }
}
