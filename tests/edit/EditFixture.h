#pragma once
// A new program whose main routine the tests edit, with scripted dialogs and a recording
// host. Every test ends by checking the routine's links and that the program saves, reads
// back and saves again to the same bytes.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "edit/ChainChecks.h"
#include "edit/ChartEditor.h"
#include "edit/ScriptedEditDialogs.h"
#include "support/RecordingHost.h"

class EditFixture : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(chaincheck::LinkProblems(main), "");
        EXPECT_TRUE(chaincheck::SavesAndReadsBack(document));
    }

    std::string Chain() const { return chaincheck::Describe(main); }

    CTamar2Doc document;
    CRoutine& main = chain::NewMain(document, "edit");
    ScriptedEditDialogs dialogs;
    RecordingHost host;
    ChartEditor editor{main, dialogs, &host};
};
