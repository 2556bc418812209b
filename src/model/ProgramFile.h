#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CTamar2Doc;

// Program files on disk. Failures come back as a Japanese message (UTF-8) for the learner.
class ProgramFile {
public:
    // Reads the program into document, which should be a scratch document: on failure it
    // is left empty.
    static std::optional<std::string> Parse(std::string_view bytes, CTamar2Doc& document);
    static std::optional<std::string> Load(const std::filesystem::path& path, CTamar2Doc& document);
    // Replaces the file whole through AtomicFile: an interrupted or failed save leaves
    // either the old file or the new one.
    static std::optional<std::string> Save(const std::filesystem::path& path, CTamar2Doc& document);
    // The whole file, or the reason it cannot be read.
    static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::string& bytes);
};
