#pragma once
// The learner reads why a file could not be opened or written in Japanese: system error
// numbers (errno, which std::error_code holds for the system and generic categories too)
// as short Japanese reasons, with a Japanese fallback that names the number.

#include <string>

// What was being done when the error came: a missing permission reads differently.
enum class FileAccess { Read, Write };

// The reason for a system error number, in Japanese (UTF-8).
std::string SystemErrorText(int error, FileAccess access = FileAccess::Read);
