/*
 * Captures a document as program-file bytes plus the view's routine name, selection serial and
 * place, and restores it. RestoreInto parses into a scratch document before taking its program,
 * and FindBySerial finds the saved selection again.
 */
#include "edit/DocumentState.h"

#include "model/COrder.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"

DocumentState DocumentState::Capture(CTamar2Doc& document, const CRoutine* shown, const COrder* selected, int place) {
    DocumentState state;
    state.bytes = ProgramWriter::Write(document);
    if (shown != nullptr) {
        state.routine = shown->name;
    }
    // Read only after Write has renumbered the nodes, so the serial matches the one the bytes
    // carry.
    state.selectedSerial = selected != nullptr ? selected->GetSerial() : -1;
    state.place = place;
    return state;
}

std::optional<std::string> DocumentState::RestoreInto(CTamar2Doc& document) const {
    CTamar2Doc read;
    if (std::optional<std::string> error = ProgramFile::Parse(bytes, read)) {
        return error;
    }
    document.TakeProgramFrom(read);
    return std::nullopt;
}

COrder* DocumentState::FindBySerial(const CRoutine& routine, int serial) {
    COrder* found = nullptr;
    if (serial < 0) {
        return found;
    }
    ForEachInFileOrder(routine.head, [&found, serial](COrder* node) {
        if (found == nullptr && node->GetSerial() == serial) {
            found = node;
        }
    });
    return found;
}
