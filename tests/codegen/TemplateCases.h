#pragma once
// Template tests of a generator: each case builds a program on a new document and names
// pieces its source (UTF-8 with LF, so the pieces read as written) must hold and must not.

#include <functional>
#include <string>
#include <vector>

#include "codegen/SourceLanguage.h"

class CRoutine;
class CTamar2Doc;

struct TemplateCase {
    const char* what;
    std::function<void(CTamar2Doc&, CRoutine& main)> build;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// Checks every case against the language's source of its program; the program must be
// written without a message. title, when given, is the document's title.
void ExpectTemplates(SourceLanguage language, const std::vector<TemplateCase>& cases, const std::string& title = {});
