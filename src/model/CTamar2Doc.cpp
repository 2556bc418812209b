/*
 * Holds the program's routine list and its file state. New programs and added routines each get a
 * CRoutine that points back here and holds a start node followed by an end node. Opening reads
 * into a separate document and takes its contents only when ProgramFile reports no error. Opening
 * and saving each clear the modified flag only after success.
 */
#include "model/CTamar2Doc.h"

#include "model/COrderStart.h"
#include "model/Cp932.h"
#include "model/ProgramFile.h"

void CTamar2Doc::OnNewDocument() {
    // The old routines go before the fresh main routine is made, so the list ends up holding
    // exactly one routine.
    DeleteContents();
    pathName_.clear();
    modified_ = false;
    programName = "NewProgram";
    // The title is the program name converted with cp932::ToUtf8.
    title_ = cp932::ToUtf8(programName);
    author.clear();
    comment.clear();

    auto routine = std::make_unique<CRoutine>();
    routine->document = this;
    routine->name = "main";
    routine->comment = cp932::Literal("メインルーチンです");
    routine->returnType = 0;
    routine->isMain = 1;
    // CreateStartNode returns the new head, and the end node goes right after it, one row below.
    routine->InsertEndNode(routine->CreateStartNode());
    routines.push_front(std::move(routine));
}

void CTamar2Doc::DeleteContents() {
    routines.clear();
}

std::optional<std::string> CTamar2Doc::OnOpenDocument(const std::filesystem::path& path) {
    // A scratch document receives the file, so a failed load leaves this document untouched.
    CTamar2Doc read;
    if (std::optional<std::string> error = ProgramFile::Load(path, read)) {
        return error;
    }
    TakeProgramFrom(read);
    // The path and title change only after the contents have been taken over.
    SetPathName(path);
    modified_ = false;
    return std::nullopt;
}

std::optional<std::string> CTamar2Doc::OnSaveDocument(const std::filesystem::path& path) {
    if (std::optional<std::string> error = ProgramFile::Save(path, *this)) {
        return error;
    }
    SetPathName(path);
    modified_ = false;
    return std::nullopt;
}

CRoutine* CTamar2Doc::FindRoutine(std::string_view routineName) const {
    // Returns the first routine of that name in list order, or null.
    for (const auto& routine : routines) {
        if (routine->name == routineName) {
            return routine.get();
        }
    }
    return nullptr;
}

CRoutine* CTamar2Doc::AddRoutine(int returnType, std::string routineName, VariableTable arguments,
                                 std::string routineComment) {
    auto routine = std::make_unique<CRoutine>();
    routine->document = this;
    routine->isMain = 0;
    routine->returnType = returnType;
    routine->name = std::move(routineName);
    routine->comment = std::move(routineComment);
    routine->arguments = std::move(arguments);
    // Only functions get a retValue local. In a fresh routine the counter is 0, so retValue
    // receives id "1" unless an argument already uses that id.
    if (returnType != -1) {
        routine->AddVariable("retValue", returnType, cp932::Literal("この変数に関数の値を代入してください"));
    }
    routine->InsertEndNode(routine->CreateStartNode());
    // AddRoutine puts routines at the front and AppendRoutine at the back, so a routine added
    // after a file load comes before the file's routines.
    routines.push_front(std::move(routine));
    return routines.front().get();
}

void CTamar2Doc::RemoveRoutine(std::string_view routineName) {
    // Only the first routine of that name is erased, and with it its chain; an unknown name
    // changes nothing.
    for (auto it = routines.begin(); it != routines.end(); ++it) {
        if ((*it)->name == routineName) {
            routines.erase(it);
            return;
        }
    }
}

CRoutine* CTamar2Doc::AppendRoutine(std::unique_ptr<CRoutine> routine) {
    routine->document = this;
    routines.push_back(std::move(routine));
    return routines.back().get();
}

void CTamar2Doc::TakeProgramFrom(CTamar2Doc& other) {
    DeleteContents();
    programName = std::move(other.programName);
    author = std::move(other.author);
    comment = std::move(other.comment);
    routines = std::move(other.routines);
    // A moved-from std::list is only guaranteed valid, not empty, so it is cleared explicitly.
    other.routines.clear();
    // The back pointers are reset so that the routines' messages go through this document's host.
    for (auto& routine : routines) {
        routine->document = this;
    }
}

void CTamar2Doc::SetPathName(const std::filesystem::path& path) {
    pathName_ = path;
    // Only the file name, without its directories, becomes the title.
    title_ = path.filename().string();
}
