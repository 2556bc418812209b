#pragma once
// The languages sources are written in, by the codes the language dialog passes on, with
// their command-line names and their generators.

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class CCodeGen;
class CTamar2Doc;
class Host;

enum class SourceLanguage : int {
    Pascal = 0,
    C = 1,
    Java = 2,
    Fortran = 4,
    Basic = 5,
    Cobol = 6,
};

// Every language, in the order of their codes.
inline constexpr std::array<SourceLanguage, 6> kSourceLanguages = {
    SourceLanguage::Pascal, SourceLanguage::C,     SourceLanguage::Java,
    SourceLanguage::Fortran, SourceLanguage::Basic, SourceLanguage::Cobol,
};

// The language of a command-line name: "pascal", "c", "java", "fortran", "basic", "cobol".
std::optional<SourceLanguage> LanguageFromName(std::string_view name);
std::string_view LanguageName(SourceLanguage language);

// A generator of the language on the document; null only for a value that names no language.
std::unique_ptr<CCodeGen> CreateCodeGen(SourceLanguage language, CTamar2Doc& document, Host& host);
