// The editing history's states: the selection named by serial survives rebuilding the
// routines from the bytes, and bytes the reader refuses leave the document as it was.

#include <gtest/gtest.h>

#include "edit/DocumentState.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderLoopEnd.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ProgramWriter.h"

namespace {

class DocumentStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.OnNewDocument();
        main = document.FindRoutine("main");
        ChainEditor editor(*main);
        branch = editor.AddIf(main->head, {"a<1"}, 1);
        noSide = editor.AddPlain(ChainEditor::NoJoin(*branch)->prev, ORDER_COMMENT, "no side");
        loop = editor.AddFor(ChainEditor::YesJoin(*branch), "3");
    }

    CTamar2Doc document;
    CRoutine* main = nullptr;
    COrderIf* branch = nullptr;
    COrder* noSide = nullptr;
    COrderFor* loop = nullptr;
};

// Every figure kind, on either side of a branch, in a loop and the terminating end, is
// found again in the routines read back from the captured bytes.
TEST_F(DocumentStateTest, SelectionSurvivesRestoring) {
    COrder* end = ChainEditor::LoopEndOf(*loop)->next;
    for (COrder* selected : {main->head, static_cast<COrder*>(branch), noSide, static_cast<COrder*>(loop),
                             static_cast<COrder*>(ChainEditor::LoopEndOf(*loop)), end}) {
        const DocumentState state = DocumentState::Capture(document, main, selected, 1);
        const std::string kind = std::to_string(selected->kind);
        CTamar2Doc restored;
        ASSERT_FALSE(state.RestoreInto(restored)) << kind;
        CRoutine* routine = restored.FindRoutine(state.routine);
        ASSERT_NE(routine, nullptr);
        COrder* found = DocumentState::FindBySerial(*routine, state.selectedSerial);
        ASSERT_NE(found, nullptr) << kind;
        EXPECT_EQ(found->kind, selected->kind);
        EXPECT_EQ(found->text, selected->text) << kind;
        EXPECT_EQ(ProgramWriter::Write(restored), state.bytes);
    }
    EXPECT_EQ(DocumentState::FindBySerial(*main, -1), nullptr);
    EXPECT_EQ(DocumentState::Capture(document, main, nullptr, 0).selectedSerial, -1);
}

// Bytes the reader refuses give the reason and change nothing: path, texts and routines
// stay.
TEST_F(DocumentStateTest, RefusedBytesChangeNothing) {
    document.comment = "kept";
    const std::string before = ProgramWriter::Write(document);
    DocumentState broken = DocumentState::Capture(document, main, nullptr, 0);
    broken.bytes.resize(broken.bytes.size() / 2);
    EXPECT_TRUE(broken.RestoreInto(document).has_value());
    EXPECT_EQ(document.FindRoutine("main"), main);
    EXPECT_EQ(ProgramWriter::Write(document), before);
}

}  // namespace
