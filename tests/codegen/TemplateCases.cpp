/*
 * Builds each case's program into the "main" routine of a new, optionally titled document and has
 * the language's generator write it, then checks for a source, no host message, every present
 * piece and no absent one.
 */
#include "codegen/TemplateCases.h"

#include <gtest/gtest.h>

#include "codegen/CCodeGen.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

void ExpectTemplates(SourceLanguage language, const std::vector<TemplateCase>& cases, const std::string& title) {
    for (const TemplateCase& c : cases) {
        CTamar2Doc document;
        document.OnNewDocument();
        if (!title.empty()) {
            document.SetTitle(title);
        }
        c.build(document, *document.FindRoutine("main"));
        RecordingHost host;
        const std::optional<std::string> source = CreateCodeGen(language, document, host)->WriteSource();
        ASSERT_TRUE(source.has_value()) << c.what;
        // The streamed text is evaluated only when the check fails, so front() is reached only
        // when a message exists.
        EXPECT_TRUE(host.messages.empty()) << c.what << ": " << host.messages.front().text;
        for (const std::string& piece : c.present) {
            EXPECT_NE(source->find(piece), std::string::npos) << c.what << ": missing\n" << piece << "\nin\n" << *source;
        }
        for (const std::string& piece : c.absent) {
            EXPECT_EQ(source->find(piece), std::string::npos) << c.what << ": unexpected " << piece;
        }
    }
}
