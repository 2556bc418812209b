/*
 * Generates a program's source text from a flowchart document; this class gives the shared steps
 * and default operations. The constructor settles the program's name and scans every routine once.
 * That scan sets usesInput, usesBooleans, usesGotos_ and libraryFlags, and fills the name and
 * variable lookups. Generate chooses a file (a dialog, or a fixed name in run mode), writes
 * through an AtomicFile and commits it. WriteProgram builds the flow view once, then writes the
 * prologue, the banner, each routine (head, declarations and body from the structured walk), and
 * finally the library. The per-routine state currentRoutine_, currentView_, declarations and
 * indent is set by WriteRoutine before each routine's steps run, and those steps read it.
 */
#include "codegen/CCodeGen.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "codegen/CodeOutput.h"
#include "codegen/ItemMarker.h"
#include "codegen/OutputPath.h"
#include "expr/ConditionText.h"
#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "flow/NodeAs.h"
#include "model/AtomicFile.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"

namespace {

namespace fs = std::filesystem;

// In run mode, the source always goes under this name in runDirectory_, with no dialog.
constexpr std::string_view kRunFileName = "temp.cxx";
constexpr std::string_view kTrueItem = "&%bt&%";
constexpr std::string_view kFalseItem = "&%bf&%";
constexpr int kRelationCodes = 6;

// The function items expressions are searched for, with their bits: as they stand in an
// expression, and with their markers escaped inside an array element's index. A plain
// substring search: a text using tanh sets the tan bit as well.
struct LibraryItem {
    std::string_view item;
    std::string_view escapedItem;
    unsigned bit;
};
// NoteLibraryUses ORs in the bit of every entry that matches, so one text can set several bits.
constexpr std::array<LibraryItem, 7> kLibraryItems = {{
    {"&%ffloor", "$&ffloor", CCodeGen::LIB_FLOOR},
    {"&%fpow", "$&fpow", CCodeGen::LIB_POW},
    {"&%fmod", "$&fmod", CCodeGen::LIB_MOD},
    {"&%frandom", "$&frandom", CCodeGen::LIB_RANDOM},
    {"&%ftan", "$&ftan", CCodeGen::LIB_TAN},
    {"&%ftanh", "$&ftanh", CCodeGen::LIB_TANH},
    {"&%fsqrt", "$&fsqrt", CCodeGen::LIB_SQRT},
}};


// "%02d": at least two digits, after prefix.
std::string TwoDigits(int value, std::string_view prefix = {}) {
    // For example, TwoDigits(7) gives "07" and TwoDigits(12, "L") gives "L12". A negative value
    // gets no padding, so -3 stays "-3".
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string text;
    text.reserve(prefix.size() + 2 + static_cast<std::size_t>(end - digits));
    text.append(prefix);
    if (value >= 0 && value < 10) {
        text += '0';
    }
    return text.append(digits, end);
}

// True when the text is the item of a boolean variable of the routine (or of an element of
// a boolean array).
bool IsBooleanItem(const CRoutine& routine, std::string_view text) {
    // The variable's id is the text after the three-character prefix, up to the first '|' or the
    // end.
    if (!text.starts_with("&%v")) {
        return false;
    }
    text.remove_prefix(3);
    const CVariable* variable = routine.FindVariableById(text.substr(0, cp932::Find(text, '|')));
    return variable != nullptr && variable->ElementType() == TYPE_BOOL;
}

// An item's text as rendered: its first two characters, whatever they are, taken as the
// opening marker. The text itself when it starts with the marker; otherwise made in scratch.
std::string_view Marked(std::string_view text, std::string& scratch) {
    if (text.starts_with(expr::kItemMarker)) {
        return text;
    }
    // For example, a text whose first two characters are an escaped marker comes back as
    // kItemMarker followed by the rest. A text shorter than two characters becomes the bare
    // marker.
    scratch.assign(expr::kItemMarker).append(text.substr(std::min<std::size_t>(2, text.size())));
    return scratch;
}

// Calls visit with every expression text of the node: an assignment's, a display's, an
// input's target, each relation of a condition, a counted loop's count and index.
template <class Visit>
void ForEachExpression(const COrder& node, Visit&& visit) {
    switch (node.kind) {
    case ORDER_ASSIGN:
    case ORDER_DISPLAY:
    case ORDER_INPUT:  // the target; the prompt is plain text
        visit(node.text);
        break;
    case ORDER_IF:
    case ORDER_WHILE:
    case ORDER_REPEAT:
        if (const auto* condition = flow::NodeAs<COrderCondition, COrderIf>(&node)) {
            // A count below zero visits nothing, and a count above kMaxConditions stops at
            // kMaxConditions.
            const int count = std::clamp(condition->conditionCount, 0, COrderCondition::kMaxConditions);
            for (int i = 0; i < count; ++i) {
                visit(condition->conditions[i]);
            }
        }
        break;
    case ORDER_FOR:
        if (const auto* loop = flow::NodeAs<COrderFor>(&node)) {
            visit(loop->countText);
            visit(loop->indexRef);
        }
        break;
    default:  // comments, direct code and calls hold no items
        break;
    }
}

}  // namespace

CCodeGen::CCodeGen(CTamar2Doc& document, Host& host) : document_(document), host_(host) {
    // proposedName_ keeps the UTF-8 title and is used only for the file name proposed to the
    // learner.
    const std::string title = codegen::ProgramNameOf(document.GetTitle());
    proposedName_ = title;
    // The program name goes into sources (class and program names), so it is CP932; a title
    // CP932 cannot hold leaves the name the program information gives.
    std::optional<std::string> name = cp932::FromUtf8(title);
    // The fallback is programName up to its first '.', so "sample.tam" gives "sample"; a name with
    // no dot is used whole.
    programName = name ? *name : document.programName.substr(0, document.programName.find('.'));
    ScanProgram();
}

CCodeGen::~CCodeGen() = default;

void CCodeGen::ScanProgram() {
    // One walk gives what a search for each kind and item from every routine's first node
    // gives: whether some node of the program has it.
    for (const auto& routine : document_.routines) {
        // If two routines share a name, RoutineNamed later returns the first of them in document
        // order.
        routinesByName_.try_emplace(routine->name, routine.get());  // the first of a name stays
        indexes_[routine.get()].AddVariables(*routine);
        ForEachInFileOrder(routine->head, [&](COrder* node) { ScanNode(*routine, *node); });
    }
}

void CCodeGen::ScanNode(const CRoutine& routine, COrder& node) {
    switch (node.kind) {
    case ORDER_INPUT:
        // The flags are only ever set to 1 and never cleared, so each one records whether any node
        // of the program uses the feature.
        usesInput = 1;
        if (IsBooleanItem(routine, node.text)) {
            usesBooleans = 1;
        }
        break;
    case ORDER_JUMP:
        if (const auto* jump = flow::NodeAs<COrderJump>(&node); jump != nullptr && jump->jumpType == JUMP_GOTO) {
            usesGotos_ = true;
        }
        break;
    default:
        break;
    }
    const bool isCondition = node.kind == ORDER_IF || node.kind == ORDER_WHILE || node.kind == ORDER_REPEAT;
    ForEachExpression(node, [this, isCondition](std::string_view text) {
        NoteLibraryUses(text);
        // MayHoldItemOfKind is a cheap test done before the two searches. Once usesBooleans is
        // set, later conditions skip both.
        if (isCondition && usesBooleans == 0 && codegen::MayHoldItemOfKind(text, 'b') &&
            (text.find(kTrueItem) != std::string_view::npos || text.find(kFalseItem) != std::string_view::npos)) {
            usesBooleans = 1;
        }
    });
}

void CCodeGen::NoteLibraryUses(std::string_view text) {
    // Most texts hold no function item, so they return here without the seven searches.
    if (!codegen::MayHoldItemOfKind(text, 'f')) {
        return;
    }
    for (const LibraryItem& library : kLibraryItems) {
        if (text.find(library.item) != std::string_view::npos || text.find(library.escapedItem) != std::string_view::npos) {
            libraryFlags |= library.bit;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The driver

void CCodeGen::Generate() {
    // writtenPath_ stays empty unless a file was committed. That covers every return below,
    // including a cancel and a failed write.
    writtenPath_.clear();
    if (aborted != 0) {
        return;
    }
    // Appending "" to the directory gives it a trailing separator. The text form offered is the
    // one chosen last.
    OutputFileChoice proposal{codegen::PathToUtf8(ProposedDirectory() / ""), proposedName_ + GetExtension(), textForm_};
    for (;;) {
        const std::optional<OutputFileChoice> choice = ChooseFile(proposal);
        if (!choice) {
            return;
        }
        fileName = choice->fileName;
        textForm_ = choice->form;
        const fs::path path = codegen::JoinOutputPath(choice->directory, choice->fileName);
        AtomicFile file(path);
        if (!file.IsOpen()) {
            host_.ShowMessage("ファイル名が適当ではありません\n" + codegen::PathToUtf8(path), kMessageCaption,
                              MessageIcon::None);
            // In run mode, ChooseFile gives back the same choice every time, so retrying would
            // loop forever.
            if (runMode != 0) {
                return;
            }
            proposal = *choice;  // shown again as the learner left it
            continue;
        }
        // A failed write is not offered again; WriteFile has already shown its message.
        if (!WriteFile(file, path)) {
            return;
        }
        writtenPath_ = path;
        break;
    }
    // Run mode shows no message and opens no editor.
    if (runMode == 0) {
        host_.ShowMessage("ファイル出力は終わりました", "終了", MessageIcon::Information);
        host_.OpenInEditor(writtenPath_);
    }
}

std::filesystem::path CCodeGen::ProposedDirectory() const {
    // Beside the program's file, where the learner keeps the program; a program without a
    // file yet writes into the user's own folder.
    const fs::path& program = document_.GetPathName();
    return program.has_parent_path() ? program.parent_path() : host_.DefaultOutputDirectory();
}

std::optional<OutputFileChoice> CCodeGen::ChooseFile(const OutputFileChoice& proposal) {
    if (runMode == 0) {
        return host_.ChooseOutputFile(proposal);
    }
    // The run choice keeps the current text form, so the run uses whatever form was last chosen.
    return OutputFileChoice{codegen::PathToUtf8(runDirectory_), std::string(kRunFileName), textForm_};
}

bool CCodeGen::WriteFile(AtomicFile& file, const fs::path& path) {
    WriteSource(file.Stream());
    // Only Commit's result decides success; a failure text from it is not shown, only the path.
    const std::optional<std::string> failure = file.Commit();
    if (!failure) {
        return true;
    }
    // Nothing cut short is left behind: the learner's earlier file, if any, stays as it was.
    host_.ShowMessage("ファイルに書き込めませんでした\n" + codegen::PathToUtf8(path), kMessageCaption,
                      MessageIcon::Stop);
    return false;
}

std::optional<std::string> CCodeGen::WriteSource() {
    // An aborted generator returns nullopt rather than an empty string, so a caller can tell it
    // apart from an empty program.
    if (aborted != 0) {
        return std::nullopt;
    }
    std::string source;
    CodeOutput out(source, textForm_);
    WriteProgram(out);
    out.Finish();
    return source;
}

bool CCodeGen::WriteSource(std::ostream& sink) {
    if (aborted != 0) {
        return false;
    }
    CodeOutput out(sink, textForm_);
    WriteProgram(out);
    out.Finish();
    return true;
}

void CCodeGen::WriteProgram(CodeOutput& out) {
    // The flow view is built on the first write and kept, so both WriteSource overloads and later
    // calls reuse it.
    if (!view_) {
        view_.emplace(document_, flow::FlowProgram::Purpose::Generation);
    }
    // Indentation is reset to level 0 because an earlier write may have left it deeper.
    SetIndent(0);
    WritePrologue(out);
    WriteBanner(out);
    for (const CRoutine* routine : RoutinesInWritingOrder()) {
        WriteRoutine(*routine, out);
    }
    // The library is written with no current routine, so CurrentRoutine gives the document's first
    // routine there.
    currentRoutine_ = nullptr;
    currentView_ = nullptr;
    WriteLibrary(out);
}

void CCodeGen::WriteBanner(CodeOutput& out) {
    static const std::string line = "_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/";
    // An empty author or comment is shown as the unwritten text. Every banner field goes through
    // CommentLine, so a comment delimiter inside it is split.
    const std::string& unwritten = cp932::Literal("(未記入)");
    out.Write(CommentLine(line));
    out.Write(CommentLine("t a m a r i s k 1.21"));
    out.Write(CommentLine(cp932::Literal("  作成日  ：") + BannerTime()));
    out.Write(CommentLine(cp932::Literal("  作成者  ：") + (document_.author.empty() ? unwritten : document_.author)));
    out.Write(CommentLine(cp932::Literal("  コメント：") + (document_.comment.empty() ? unwritten : document_.comment)));
    out.Write(CommentLine(line) + "\n");
}

std::string CCodeGen::BannerTime() {
    const std::tm time = host_.CurrentTime();
    // tm_mon counts months from 0, so 1 is added. Each field has at least two digits, and no year
    // is written.
    return TwoDigits(time.tm_mon + 1) + cp932::Literal("月") + TwoDigits(time.tm_mday) + cp932::Literal("日 ") + TwoDigits(time.tm_hour) +
           cp932::Literal("時") + TwoDigits(time.tm_min) + cp932::Literal("分");
}

void CCodeGen::WriteRoutine(const CRoutine& routine, CodeOutput& out) {
    // These are set first because the later steps read them rather than taking the routine, such
    // as PrintBody through View().
    currentRoutine_ = &routine;
    currentView_ = view_->Find(&routine);
    if (currentView_->manyLabels) {
        WarnOfManyLabels();
    }
    out.Write(CommentLine(routine.name + "-Routine (" + routine.comment + ")"));
    out.Write("\n");
    // declarations is refilled for each routine before its head is written.
    CollectDeclarations(routine);
    WriteRoutineHead(routine, out);
    // The body is written at level 2 and the closing brace at level 1, after the head.
    SetIndent(2);
    out.Write(CommentLine(cp932::Literal("** プログラムここから **")));
    PrintBody(out);
    out.Write(CommentLine(cp932::Literal("** プログラムここまで **")));
    SetIndent(1);
    out.Write(indent + blockClose + "\n");
}

// ---------------------------------------------------------------------------------------
// Default operations

std::string CCodeGen::RenderExpression(const CRoutine& routine, std::string_view text) {
    // A new renderer is made for each call, so no state carries over from one expression to the
    // next.
    return ExpressionRenderer(routine).Render(text);
}

std::vector<const CRoutine*> CCodeGen::RoutinesInWritingOrder() const {
    // The routines are written in document order.
    std::vector<const CRoutine*> order;
    order.reserve(document_.routines.size());
    for (const auto& routine : document_.routines) {
        order.push_back(routine.get());
    }
    return order;
}

void CCodeGen::WritePrologue(CodeOutput&) {}

void CCodeGen::WriteLibrary(CodeOutput&) {}

std::string CCodeGen::CommentLine(std::string_view text) {
    std::string line;
    // The text is escaped by AppendCommentSafe and placed between the indent and the comment
    // delimiters; the line ends with "\n".
    line.reserve(indent.size() + commentOpen.size() + text.size() + commentClose.size() + 3);
    AppendCommentLine(line, text);
    return line;
}

void CCodeGen::AppendCommentLine(std::string& out, std::string_view text) const {
    out.append(indent).append(commentOpen);
    AppendCommentSafe(out, text);
    out.append(commentClose).append("\n");
}

void CCodeGen::AppendCommentSafe(std::string& line, std::string_view text) const {
    // The closing delimiter without its blanks ("*/" of " */"); none for line comments.
    const std::size_t first = commentClose.find_first_not_of(' ');
    const std::size_t last = commentClose.find_last_not_of(' ');
    // A close that is empty, blank, or one character long is not escaped, so line comments pass
    // the text unchanged.
    if (first == std::string::npos || last == first) {
        line.append(text);
        return;
    }
    const std::string_view close = std::string_view(commentClose).substr(first, last - first + 1);
    std::size_t pos = 0;
    // The delimiters are ASCII below 0x40, never the second byte of a CP932 character.
    for (std::size_t found; (found = text.find(close, pos)) != std::string_view::npos; pos = found + close.size()) {
        line.append(text.substr(pos, found - pos)).append(1, close[0]).append(" ").append(close.substr(1));
    }
    line.append(text.substr(pos));
}

void CCodeGen::WriteRoutineHead(const CRoutine&, CodeOutput&) {}

void CCodeGen::PrintBody(CodeOutput& out) {
    // Level 2 matches the indent WriteRoutine sets before the body.
    PrintStatements(out, View().body, 2);
}

std::string CCodeGen::RenderRelation(std::string_view relation) {
    std::string result;
    AppendRelation(result, relation);
    return result;
}

void CCodeGen::AppendExpression(std::string& out, const CRoutine& routine, std::string_view text) {
    out += RenderExpression(routine, text);
}

void CCodeGen::AppendRelation(std::string& out, std::string_view relation) {
    // A boolean relation: the item and whatever stands in front of the six (for false,
    // seven) characters before it give way to the literal; a bare item becomes the literal.
    std::string replaced;
    std::string_view text = relation;
    // Without "&%b", the text is not copied.
    if (text.find("&%b") != std::string_view::npos) {
        replaced = relation;
        if (const std::size_t pos = replaced.find(kTrueItem); pos != std::string::npos) {
            // The text before the six characters that precede the item stays, and those six
            // characters, the item and everything after it become the literal. For an item at
            // position 10, characters 0 to 3 stay; for an item within the first six characters,
            // only the literal remains.
            replaced = replaced.substr(0, pos >= 6 ? pos - 6 : 0) + trueLiteral;
        }
        if (const std::size_t pos = replaced.find(kFalseItem); pos != std::string::npos) {
            replaced = replaced.substr(0, pos >= 7 ? pos - 7 : 0) + falseLiteral;
        }
        text = replaced;
    }
    // A text with no item, such as a number or a literal, is written as it stands.
    if (codegen::FindItemMarker(text) == std::string_view::npos) {
        out.append(text);
        return;
    }
    const CRoutine& routine = CurrentRoutine();
    // The opening two characters are skipped, so the next marker found is the item's closing one.
    std::string_view rest = text.substr(std::min<std::size_t>(2, text.size()));
    const std::size_t close = codegen::FindItemMarker(rest);
    if (close == std::string_view::npos) {
        AppendExpression(out, routine, text);  // the item's own error text
        return;
    }
    // The item's length includes its closing marker. Marked normalizes the item's opening two
    // characters before it is rendered.
    const std::size_t itemLength = close + expr::kItemMarker.size();
    std::string item;
    AppendExpression(out, routine, Marked(text.substr(0, 2 + itemLength), item));
    rest.remove_prefix(itemLength);
    const int code = rest.empty() ? -1 : rest.front() - '0';
    out += code >= 0 && code < kRelationCodes ? std::string_view(relationOps[code]) : std::string_view("??");
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));
    // Without an item, the right side is copied as typed, so "10" stays "10".
    if (codegen::FindItemMarker(rest) == std::string_view::npos) {
        out.append(rest);
        return;
    }
    // The right side renders as typed: a number before a variable ("1+n") stays a number.
    AppendExpression(out, routine, rest);
}

std::string CCodeGen::RenderCondition(const COrderCondition& node) {
    // A count of 0 gives an empty string. The relations are joined without parentheses, so each
    // relation's own text must keep && and || apart.
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += RenderRelation(node.conditions[i]);
        if (i + 1 < count) {
            result += node.andMode != 0 ? " && " : " || ";
        }
    }
    return result;
}

std::string CCodeGen::ReturnStatement(const CRoutine&) {
    return "return retValue";
}

// ---------------------------------------------------------------------------------------
// Shared operations

void CCodeGen::SetIndent(int level) {
    // A negative level is clamped to 0.
    level = std::max(level, 0);
    // indent must still hold exactly level units, so an indent changed elsewhere is rebuilt.
    if (level == indentLevel_ && indent.size() == static_cast<std::size_t>(level) * indentUnit.size()) {
        return;  // already so: nodes of one level follow each other
    }
    // The units of the last level that the new one shares stay; only the rest is made.
    const bool whole = indentLevel_ >= 0 && indent.size() == static_cast<std::size_t>(indentLevel_) * indentUnit.size();
    const int kept = whole ? std::min(level, indentLevel_) : 0;
    indent.resize(static_cast<std::size_t>(kept) * indentUnit.size());
    for (int i = kept; i < level; ++i) {
        indent += indentUnit;
    }
    indentLevel_ = level;
}

void CCodeGen::WarnOfManyLabels() {
    // Once per routine: the labels still work, with three digits.
    host_.ShowMessage("プログラムが飛びすぎのようですが・・・。\n正常に実行できなくてすみません。", kMessageCaption,
                      MessageIcon::None);
}

const CVariable* CCodeGen::VariableNamed(const CRoutine& routine, std::string_view name) const {
    const auto index = indexes_.find(&routine);
    // The constructor indexes every routine the document held. Any other routine is searched
    // through its own FindVariableByName.
    return index != indexes_.end() ? index->second.VariableNamed(name) : routine.FindVariableByName(name);
}

const CRoutine* CCodeGen::RoutineNamed(std::string_view name) const {
    const auto found = routinesByName_.find(name);
    return found != routinesByName_.end() ? found->second : nullptr;
}

void CCodeGen::CollectDeclarations(const CRoutine& routine) {
    declarations.clear();
    for (const auto& variable : routine.locals) {
        if (!variable->IsLoopIndex()) {
            declarations.push_back(variable.get());
        }
    }
    // The nullptr separates ordinary locals from loop indexes, and each group keeps the order of
    // locals. Readers of declarations must expect this one null entry.
    declarations.push_back(nullptr);
    for (const auto& variable : routine.locals) {
        if (variable->IsLoopIndex()) {
            declarations.push_back(variable.get());
        }
    }
}

std::string CCodeGen::ConditionPhrase(const COrderCondition& node) {
    return expr::ConditionPhrase(ExpressionRenderer(CurrentRoutine()), node);
}

std::string CCodeGen::LabelNumbered(int number) const {
    // For example, with labelPrefix "L", 5 gives "L05" and 123 gives "L123".
    return TwoDigits(number, labelPrefix);
}

std::string CCodeGen::LabelOfTarget(const COrder& node) const {
    return LabelNumbered(View().NumberOf(node));
}

const std::string& CCodeGen::TypeWord(int type) const {
    static const std::string none;
    // A type out of range gives a reference to an empty string that lives for the whole program.
    return type >= 0 && type < static_cast<int>(typeNames.size()) ? typeNames[type] : none;
}

std::vector<std::string> CCodeGen::UniqueNames(const std::vector<std::string_view>& names,
                                                const std::function<std::string(std::string_view)>& made,
                                                std::unordered_set<std::string>& taken) {
    // The names that need no change are claimed first, so that only a changed name is
    // ever numbered.
    std::vector<std::string> result(names.size());
    // taken is shared across calls and grows with each name given. For example, take {"a_b",
    // "a-b"} where made turns '-' into '_'. The first pass claims "a_b" for the unchanged first
    // name. The second pass finds "a_b" taken and gives the second name "a_b_2".
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = made(names[i]);
        if (name == names[i] && taken.insert(name).second) {
            result[i] = std::move(name);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!result[i].empty()) {
            continue;
        }
        const std::string base = made(names[i]);
        std::string name = base;
        for (int number = 2; !taken.insert(name).second; ++number) {
            name = base + "_" + std::to_string(number);
        }
        result[i] = std::move(name);
    }
    return result;
}

std::string CCodeGen::RenameWords(std::string_view text, const std::function<std::string(std::string_view, bool)>& rename) {
    // Bytes 0x80 and above count as word characters, so CP932 characters join a word whole through
    // CharLength.
    const auto isWordCharacter = [text](std::size_t pos) {
        const auto c = static_cast<unsigned char>(text[pos]);
        return c >= 0x80 || std::isalnum(c) != 0 || c == '_' || c == '$';
    };
    std::string result;
    char quote = 0;  // the quote of the literal the scan is in
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = pos;
        // Words are only collected outside a quoted literal, so text inside quotes is never
        // renamed.
        while (quote == 0 && end < text.size() && isWordCharacter(end)) {
            end += cp932::CharLength(text, end);
        }
        if (end == pos) {
            const std::size_t length = cp932::CharLength(text, pos);
            const char c = length == 1 ? text[pos] : 0;
            // An escaped character is copied with its backslash, so \" inside a literal does not
            // end it.
            if (quote != 0 && c == '\\' && pos + 1 < text.size()) {
                end = pos + 1 + cp932::CharLength(text, pos + 1);  // an escape and what it escapes
            } else {
                // A quote opens a literal only outside one and closes it only if it is the same
                // quote, so ' inside "…" changes nothing.
                quote = quote == 0 && (c == '"' || c == '\'') ? c : quote == c ? 0 : quote;
                end = pos + length;
            }
            result.append(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        const std::string_view word = text.substr(pos, end - pos);
        const std::string_view before = text.substr(0, pos);
        const std::size_t next = text.find_first_not_of(" \t", end);
        // Names after "." or "->", such as x in p.x or p->x, are copied unchanged.
        if (before.ends_with('.') || before.ends_with("->")) {
            result.append(word);
        } else {
            // The flag tells whether a '(' follows after blanks: it is true for f in "f (x)".
            result += rename(word, next != std::string_view::npos && text[next] == '(');
        }
        pos = end;
    }
    return result;
}

const CRoutine& CCodeGen::CurrentRoutine() const {
    // With no current routine, this gives the first routine; the document must hold at least one.
    return currentRoutine_ != nullptr ? *currentRoutine_ : *document_.routines.front();
}

// ---------------------------------------------------------------------------------------
// The structured walk

void CCodeGen::WalkStatements(flow::StatementBlock statements, int level, StatementVisitor& visitor) {
    using flow::StatementKind;
    // The statements are walked with an explicit stack of open blocks instead of recursion. A
    // branch or loop pushes its body one level deeper, and the block's end decides which closing
    // visit follows.
    struct Block {
        flow::StatementBlock::Iterator next;
        flow::StatementBlock::Iterator last;
        const flow::FlowStatement* owner;  // the branch or loop the block belongs to
        bool otherwise;                    // the block is a branch's NO side
        int level;
    };
    std::vector<Block> open{{statements.begin(), statements.end(), nullptr, false, level}};
    while (!open.empty()) {
        Block& block = open.back();
        if (block.next != block.last) {
            const flow::FlowStatement& statement = *block.next++;
            // The level is copied before any push, because push_back can move the blocks and leave
            // block dangling.
            const int at = block.level;
            visitor.Statement(statement, at);
            switch (statement.kind) {
            case StatementKind::Branch:
            case StatementKind::CountedLoop:
            case StatementKind::WhileLoop:
            case StatementKind::RepeatLoop: {
                const flow::StatementBlock body = statement.Body();
                open.push_back({body.begin(), body.end(), &statement, false, at + 1});
                break;
            }
            default:
                break;
            }
            continue;
        }
        // The block is copied before pop_back for the same reason; its owner and side are read
        // after the pop.
        const Block done = block;
        open.pop_back();
        if (done.owner == nullptr) {
            continue;
        }
        const flow::FlowStatement& owner = *done.owner;
        const int ownerLevel = done.level - 1;
        if (owner.kind != StatementKind::Branch) {
            // Only a loop with an end node gets LoopEnd.
            if (owner.end != nullptr) {
                visitor.LoopEnd(owner, ownerLevel);
            }
            continue;
        }
        if (owner.SideJoin(done.otherwise) == nullptr) {
            // This return stops the whole walk, so no further statement of any still-open block is
            // visited.
            return;  // the side ended the routine
        }
        visitor.SideJoin(owner, done.otherwise, done.level);
        if (!done.otherwise) {
            visitor.Else(owner, ownerLevel);
            const flow::StatementBlock otherwise = owner.Otherwise();
            // The NO side is walked at the same level as the YES side, marked otherwise so that
            // its end leads to BranchEnd.
            open.push_back({otherwise.begin(), otherwise.end(), &owner, true, done.level});
        } else {
            visitor.BranchEnd(owner, ownerLevel);
        }
    }
}

void CCodeGen::PrintStatements(CodeOutput& out, flow::StatementBlock statements, int level) {
    // Printer turns each visit into the generator's matching Print call, passing out along.
    class Printer : public StatementVisitor {
    public:
        Printer(CCodeGen& generator, CodeOutput& out) : generator_(generator), out_(out) {}
        void Statement(const flow::FlowStatement& statement, int level) override { generator_.PrintStatement(out_, statement, level); }
        void Join(const COrder& join, int level) override { generator_.PrintJoin(out_, join, level); }
        void SideJoin(const flow::FlowStatement& branch, bool otherwise, int level) override {
            generator_.PrintSideJoin(out_, branch, otherwise, level);
        }
        void Else(const flow::FlowStatement& branch, int level) override { generator_.PrintElse(out_, branch, level); }
        void BranchEnd(const flow::FlowStatement& branch, int level) override { generator_.PrintBranchEnd(out_, branch, level); }
        void LoopEnd(const flow::FlowStatement& loop, int level) override { generator_.PrintLoopEnd(out_, loop, level); }

    private:
        CCodeGen& generator_;
        CodeOutput& out_;
    };
    Printer printer(*this, out);
    WalkStatements(statements, level, printer);
}

void CCodeGen::PrintStatement(CodeOutput&, const flow::FlowStatement&, int) {}

void CCodeGen::PrintJoin(CodeOutput&, const COrder&, int) {}

void CCodeGen::PrintSideJoin(CodeOutput& out, const flow::FlowStatement& branch, bool otherwise, int level) {
    // WalkStatements calls this only after finding a side join, so the join node it dereferences
    // is there.
    PrintJoin(out, *branch.SideJoin(otherwise), level);
}

// These steps write nothing in this class, so a generator that keeps them gets no else, branch end
// or loop end text.
void CCodeGen::PrintElse(CodeOutput&, const flow::FlowStatement&, int) {}

void CCodeGen::PrintBranchEnd(CodeOutput&, const flow::FlowStatement&, int) {}

void CCodeGen::PrintLoopEnd(CodeOutput&, const flow::FlowStatement&, int) {}
