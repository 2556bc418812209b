#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/CRoutine.h"

class Host;

// The program the learner is writing: its information texts and its routines, plus the
// document state the window shows (path, title, modified flag).
class CTamar2Doc {
public:
    using RoutineList = std::list<std::unique_ptr<CRoutine>>;

    CTamar2Doc() = default;
    ~CTamar2Doc() = default;
    CTamar2Doc(const CTamar2Doc&) = delete;
    CTamar2Doc& operator=(const CTamar2Doc&) = delete;

    // A new program: "NewProgram" with the main routine holding a start and an end node.
    void OnNewDocument();
    // Destroys every routine.
    void DeleteContents();
    // Reads a program file; on failure the reason is returned and nothing here changes.
    std::optional<std::string> OnOpenDocument(const std::filesystem::path& path);
    // Writes the program atomically; on failure the reason is returned and the modified
    // flag stays as it was.
    std::optional<std::string> OnSaveDocument(const std::filesystem::path& path);

    CRoutine* FindRoutine(std::string_view routineName) const;
    // A subroutine (returnType -1) or function routine, put at the head of the list.
    CRoutine* AddRoutine(int returnType, std::string routineName, VariableTable arguments, std::string routineComment);
    void RemoveRoutine(std::string_view routineName);
    // Appends a routine read from a file.
    CRoutine* AppendRoutine(std::unique_ptr<CRoutine> routine);
    // Replaces this program with other's (as reading a file does); other is left empty.
    void TakeProgramFrom(CTamar2Doc& other);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::filesystem::path& GetPathName() const { return pathName_; }
    // Sets the path and takes the file's name as the title.
    void SetPathName(const std::filesystem::path& path);

    Host* host = nullptr;  // where the model's messages go; none: not shown

    std::string programName;
    std::string author;
    std::string comment;
    std::int32_t japaneseConditions = 1;  // view option; not stored in files
    RoutineList routines;

private:
    bool modified_ = false;
    std::string title_;
    std::filesystem::path pathName_;
};
