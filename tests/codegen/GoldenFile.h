#pragma once
// Golden files: generated sources compared byte for byte with the expected files kept in
// tests/codegen/golden/<program>/. When a change of the output is intended, run the tests
// with TAMARISK_UPDATE_GOLDEN=1 to rewrite the files, and review them with git diff.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Success when actual equals the file's bytes (or, when updating, once the file holds
// actual). A failure shows where the texts first differ, line by line, in UTF-8.
::testing::AssertionResult MatchesGolden(const std::filesystem::path& file, const std::string& actual);
