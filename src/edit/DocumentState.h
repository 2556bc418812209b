#pragma once
// One state of a document for the editing history and for recovery: the bytes of its
// program file, and the routine shown with its selection. The selected node is named by
// its serial in those bytes (the writer numbers every routine's nodes in file order, and
// the reader gives every node the serial it had), so the selection survives a rebuild of
// the routines from the bytes.

#include <optional>
#include <string>

class COrder;
class CRoutine;
class CTamar2Doc;

struct DocumentState {
    std::string bytes;
    std::string routine = "main";
    int selectedSerial = -1;  // -1: no node; 0 is the terminating end node
    int place = 0;

    // Writes the document, which numbers its nodes anew; the selection is then named by
    // the selected node's serial.
    static DocumentState Capture(CTamar2Doc& document, const CRoutine* shown, const COrder* selected, int place);
    // Replaces the document's information texts and routines with the state's; the path,
    // title and modified flag stay. On bytes the reader refuses, the reason comes back and
    // the document is unchanged.
    std::optional<std::string> RestoreInto(CTamar2Doc& document) const;
    // The node of the routine that carries the serial, or null.
    static COrder* FindBySerial(const CRoutine& routine, int serial);
};
