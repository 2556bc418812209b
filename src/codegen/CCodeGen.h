#pragma once
// The common base of the generators: one object writes a whole program as one source file
// of its language. The subclass sets the language's words in its constructor and overrides
// the operations that differ; the driver Generate asks for the output file (through the
// host), writes the banner, walks the routines and calls the operations in a fixed order.
// A generator lives for one run: create it, call Generate (or WriteSource) once, destroy it.
//
// The text is built in CP932 with "\n" line ends, as the templates are written, and takes
// the run's text form (Shift_JIS with CR LF, or UTF-8 with LF) when it is complete. A
// generator never reaches the learner or the system except through the host.

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/RoutineIndex.h"
#include "codegen/TreeReader.h"
#include "flow/FlowProgram.h"
#include "model/Host.h"

class AtomicFile;
class CodeOutput;
class COrder;
class COrderCondition;
class CRoutine;
class CTamar2Doc;
class CVariable;

class CCodeGen {
public:
    // Bits of libraryFlags: the catalogue functions some expression of the program uses.
    enum LibraryBit : unsigned {
        LIB_FLOOR = 0x001,
        LIB_POW = 0x002,
        LIB_MOD = 0x004,
        LIB_RANDOM = 0x100,
        LIB_TAN = 0x200,
        LIB_TANH = 0x400,
        LIB_SQRT = 0x800,
    };
    // The caption of the plain message boxes: the application's title.
    static constexpr std::string_view kMessageCaption = "tamarisk";

    // Looks through every routine for keyboard input, library functions, boolean items and
    // jumps.
    CCodeGen(CTamar2Doc& document, Host& host);
    virtual ~CCodeGen();
    CCodeGen(const CCodeGen&) = delete;
    CCodeGen& operator=(const CCodeGen&) = delete;

    // The driver: asks for the output file, proposed beside the program's file or, for a
    // program without one, in the host's default output folder (in run mode: the run file
    // "temp.cxx" in the run directory, without asking), writes it, and outside run mode
    // tells the learner and opens the file in the text editor. Failures are reported
    // through the host. Does nothing when the generator refused the program.
    void Generate();
    // The whole source in the run's text form; nothing when the generator refused the
    // program.
    std::optional<std::string> WriteSource();
    // The same source passed on to sink piece by piece as it is made, so that it is never
    // held whole; false, with nothing written, when the generator refused the program.
    bool WriteSource(std::ostream& sink);

    void SetExtension(std::string text) { extension = std::move(text); }
    void SetRunMode(bool flag) { runMode = flag ? 1 : 0; }
    // Where run mode writes the run file: the private directory of the run.
    void SetRunDirectory(std::filesystem::path directory) { runDirectory_ = std::move(directory); }
    void SetTextForm(TextForm form) { textForm_ = form; }
    TextForm GetTextForm() const { return textForm_; }
    // The name (UTF-8, without directory) of the file last chosen for writing.
    const std::string& GetFileName() const { return fileName; }
    // The file Generate wrote; empty when it wrote none.
    const std::filesystem::path& GetWrittenPath() const { return writtenPath_; }
    bool IsAborted() const { return aborted != 0; }

    // ---- The operations a language overrides. ----
    // The text of an expression in the language; the routine's plain rendering by default.
    virtual std::string RenderExpression(const CRoutine& routine, std::string_view text);
    virtual void WritePrologue(CodeOutput& out);
    virtual void WriteLibrary(CodeOutput& out);
    // A whole comment line: indent, the comment delimiters around the text, a line feed.
    virtual std::string CommentLine(std::string_view text);
    // Appends the comment line CommentLine gives when a language keeps it as it is: no
    // string of its own for a line that goes straight into a longer one.
    void AppendCommentLine(std::string& out, std::string_view text) const;
    virtual void WriteRoutineHead(const CRoutine& routine, CodeOutput& out);
    virtual std::string GetExtension() const { return extension; }
    // Writes the statements of the routine being written; by default PrintStatements of its
    // view at level 2.
    virtual void PrintBody(CodeOutput& out);
    virtual std::string RenderRelation(std::string_view relation);
    // Appends the text of an expression in the language: RenderExpression's by default.
    virtual void AppendExpression(std::string& out, const CRoutine& routine, std::string_view text);
    virtual std::string RenderCondition(const COrderCondition& node);
    virtual std::string ReturnStatement(const CRoutine& routine);

    // ---- Shared operations. ----
    // indent becomes level copies of indentUnit (none for level 0 or less).
    void SetIndent(int level);
    const std::string& Indent() const { return indent; }
    // declarations becomes the routine's own variables except the index variables of
    // counted loops, a null separator, then those index variables.
    void CollectDeclarations(const CRoutine& routine);
    const std::vector<const CVariable*>& Declarations() const { return declarations; }
    // Appends what RenderRelation gives by default, its expressions by AppendExpression.
    void AppendRelation(std::string& out, std::string_view relation);
    // The whole condition as one Japanese sentence, for languages that copy it into a comment.
    std::string ConditionPhrase(const COrderCondition& node);
    // labelPrefix and the number as two digits at least (Label04).
    std::string LabelNumbered(int number) const;

    // The routine's variable and the document's routine of a name, as the routine's
    // FindVariableByName and the document's FindRoutine find them, in constant time:
    // direct code asks for every word it holds.
    const CVariable* VariableNamed(const CRoutine& routine, std::string_view name) const;
    const CRoutine* RoutineNamed(std::string_view name) const;

    bool UsesInput() const { return usesInput != 0; }
    // True when a jump of the program goes to a chosen place.
    bool UsesGotos() const { return usesGotos_; }
    unsigned LibraryFlags() const { return libraryFlags; }
    const std::string& ProgramName() const { return programName; }
    // The reader of the routine's expression texts, kept while texts of the routine are read.
    const expr::ExpressionReader& Reader(const CRoutine& routine) const { return trees_.ReaderFor(routine); }

protected:
    // The view of the routine being written, built for generation with the whole program's
    // when the first routine is written.
    const flow::FlowRoutine& View() const { return *currentView_; }
    // The view of any routine of the program, once the first routine is being written.
    const flow::FlowRoutine& ViewOf(const CRoutine& routine) const { return *view_->Find(&routine); }
    // The view's label of a node a goto writes one for: LabelNumbered of its number.
    std::string LabelOfTarget(const COrder& node) const;
    // Trees().Read(routine, text): the text read into one tree that holds until the next read.
    TreeReader& Trees() { return trees_; }

    // What a walk over statements meets, in the order languages write them: "the branch, its
    // YES chain one level deeper, a middle, its NO chain, an end", and "the loop's head, its
    // body one level deeper, its end".
    class StatementVisitor {
    public:
        virtual ~StatementVisitor() = default;
        // Every statement, a branch's and a loop's head included.
        virtual void Statement(const flow::FlowStatement& statement, int level) = 0;
        // The join that ends a side of a branch, at the side's level.
        virtual void Join(const COrder& join, int level) = 0;
        // The same given by its branch and side (the NO side when otherwise is set), whose
        // statement holds the join's marks; by default Join of the side's join.
        virtual void SideJoin(const flow::FlowStatement& branch, bool otherwise, int level) {
            Join(*branch.SideJoin(otherwise), level);
        }
        // Between the two sides of the branch, and after them, at the branch's level.
        virtual void Else(const flow::FlowStatement& branch, int level) = 0;
        virtual void BranchEnd(const flow::FlowStatement& branch, int level) = 0;
        // After a loop's body when the loop has its end node, at the loop's level.
        virtual void LoopEnd(const flow::FlowStatement& loop, int level) = 0;
    };
    // Walks the statements without recursion. A branch side that ends the routine before
    // its join ends the walk, as its chain ends the program.
    static void WalkStatements(flow::StatementBlock statements, int level, StatementVisitor& visitor);
    // Writes the statements by a walk that calls the Print operations below.
    void PrintStatements(CodeOutput& out, flow::StatementBlock statements, int level);
    virtual void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level);
    virtual void PrintJoin(CodeOutput& out, const COrder& join, int level);
    // The join of the branch's side (the NO side when otherwise is set); by default PrintJoin
    // of the join.
    virtual void PrintSideJoin(CodeOutput& out, const flow::FlowStatement& branch, bool otherwise, int level);
    virtual void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level);
    virtual void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level);
    virtual void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level);

    // The routines in the order they are written: the document's order, unless a language
    // needs its main program after the routines it calls.
    virtual std::vector<const CRoutine*> RoutinesInWritingOrder() const;

    // The names a language gives a list of the learner's names (the routines, or the
    // variables of one routine), in list order. A name the language takes as it stands
    // (made(name) is the name itself) keeps it unless taken or an earlier one has it; any
    // other gets made(name), with "_2", "_3", ... after it while that is taken. taken holds
    // the names the list must not meet, and on return the list's names as well.
    static std::vector<std::string> UniqueNames(const std::vector<std::string_view>& names,
                                                const std::function<std::string(std::string_view)>& made,
                                                std::unordered_set<std::string>& taken);

    // Direct code with its words (letters, digits, "_", "$" and double-byte characters)
    // given by rename(word, called), where called tells that "(" follows the word; words in
    // string and character literals, and after "." or "->", stay as they are.
    static std::string RenameWords(std::string_view text, const std::function<std::string(std::string_view, bool)>& rename);

    // The type word of a type code 0 to 5; empty for any other code.
    const std::string& TypeWord(int type) const;
    // The routine being written; the program's first routine before and after a run.
    const CRoutine& CurrentRoutine() const;
    CTamar2Doc& Document() const { return document_; }
    Host& GetHost() const { return host_; }

    // ---- Words and state; a subclass constructor sets the words. ----
    int usesInput = 0;
    unsigned libraryFlags = 0;
    // 1 when a condition holds a boolean item or a boolean variable is read: the language's
    // true and false literals are then used.
    int usesBooleans = 0;
    std::array<std::string, 6> typeNames;
    std::array<std::string, 6> relationOps;
    std::string labelPrefix = "Label";
    std::string blockOpen;
    std::string blockClose;
    std::string statementEnd;
    std::string trueLiteral;
    std::string falseLiteral;
    std::string programName;  // CP932
    std::string commentOpen;
    std::string commentClose;
    std::string indent;
    std::string indentUnit;
    std::string extension;
    std::vector<const CVariable*> declarations;  // null: the separator
    std::string fileName;
    int aborted = 0;
    int runMode = 0;

private:
    // One walk over the program for what the constructor finds.
    void ScanProgram();
    void ScanNode(const CRoutine& routine, COrder& node);
    // Sets the bits of the library functions the expression text uses.
    void NoteLibraryUses(std::string_view text);
    // The whole program: prologue, banner, routines, library.
    void WriteProgram(CodeOutput& out);
    void WriteBanner(CodeOutput& out);
    void WriteRoutine(const CRoutine& routine, CodeOutput& out);
    // Tells the learner that a routine has so many labels that they take three digits.
    void WarnOfManyLabels();
    // The file chosen for this run, asking the learner outside run mode; nothing when the
    // learner cancels.
    std::optional<OutputFileChoice> ChooseFile(const OutputFileChoice& proposal);
    // The folder the output-file dialog starts in: the program file's, or the host's
    // default for a program without a file.
    std::filesystem::path ProposedDirectory() const;
    // Writes the source into the opened file and puts it in place; false, with the learner
    // told and the target as it was, when it could not be written whole.
    bool WriteFile(AtomicFile& file, const std::filesystem::path& path);
    std::string BannerTime();
    // Appends the comment text with every closing delimiter in it broken up, so that it
    // cannot end the comment early.
    void AppendCommentSafe(std::string& line, std::string_view text) const;

    CTamar2Doc& document_;
    Host& host_;
    TextForm textForm_ = TextForm::Utf8Lf;
    std::filesystem::path runDirectory_;
    std::filesystem::path writtenPath_;
    std::string proposedName_;  // UTF-8: the program name as the title gives it
    const CRoutine* currentRoutine_ = nullptr;

    std::unordered_map<const CRoutine*, RoutineIndex> indexes_;
    std::unordered_map<std::string_view, const CRoutine*> routinesByName_;  // views of the names
    std::optional<flow::FlowProgram> view_;
    const flow::FlowRoutine* currentView_ = nullptr;
    int indentLevel_ = -1;  // the level indent was last set to
    bool usesGotos_ = false;
    mutable TreeReader trees_;  // reading changes no output
};
