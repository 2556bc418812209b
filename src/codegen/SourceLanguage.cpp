/*
 * Maps each language to its command-line name through one table, and to a newly made generator
 * through a switch. The caller owns the generator returned.
 */
#include "codegen/SourceLanguage.h"

#include <array>
#include <utility>

#include "codegen/CCodeGenBasic.h"
#include "codegen/CCodeGenC.h"
#include "codegen/CCodeGenCobol.h"
#include "codegen/CCodeGenFortran.h"
#include "codegen/CCodeGenJava.h"
#include "codegen/CCodeGenPascal.h"

namespace {

// Names are lowercase and compared exactly, so "C" or "Pascal" gives no language.
constexpr std::array<std::pair<SourceLanguage, std::string_view>, 6> kNames = {{
    {SourceLanguage::Pascal, "pascal"},
    {SourceLanguage::C, "c"},
    {SourceLanguage::Java, "java"},
    {SourceLanguage::Fortran, "fortran"},
    {SourceLanguage::Basic, "basic"},
    {SourceLanguage::Cobol, "cobol"},
}};

}  // namespace

std::optional<SourceLanguage> LanguageFromName(std::string_view name) {
    for (const auto& [language, languageName] : kNames) {
        if (languageName == name) {
            return language;
        }
    }
    return std::nullopt;
}

std::string_view LanguageName(SourceLanguage language) {
    for (const auto& [known, name] : kNames) {
        if (known == language) {
            return name;
        }
    }
    // A value outside the enumeration gives an empty name.
    return {};
}

std::unique_ptr<CCodeGen> CreateCodeGen(SourceLanguage language, CTamar2Doc& document, Host& host) {
    switch (language) {
    case SourceLanguage::C:
        return std::make_unique<CCodeGenC>(document, host);
    case SourceLanguage::Basic:
        return std::make_unique<CCodeGenBasic>(document, host);
    case SourceLanguage::Pascal:
        return std::make_unique<CCodeGenPascal>(document, host);
    case SourceLanguage::Fortran:
        return std::make_unique<CCodeGenFortran>(document, host);
    case SourceLanguage::Java:
        return std::make_unique<CCodeGenJava>(document, host);
    case SourceLanguage::Cobol:
        return std::make_unique<CCodeGenCobol>(document, host);
    // Reached only by a value that is none of the six codes, such as 3, which lies in the gap
    // between Java and Fortran.
    default:
        return nullptr;
    }
}
