/*
 * Turns the bytes of a program file into a document's routines, variables and linked node chains.
 * Read parses the header and the routine count. ReadRoutine reads each routine's fields and its
 * argument and local variables. ChainReader reads the node records, checks that branches and loops
 * nest and close in order, and then turns stored serials into pointers. Each refusal goes through
 * a Fail that does not return and names the byte offset; ChainReader's created_ frees the nodes of
 * a routine it did not finish.
 */
#include "model/ProgramReader.h"

#include <unordered_map>
#include <vector>

#include "model/ArchiveReader.h"
#include "model/COrderEnd.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/COrderPlain.h"
#include "model/COrderStart.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/ChainWalk.h"

namespace {

// The smallest records the format has, to refuse counts the rest of the file cannot hold.
constexpr std::size_t kMinVariableRecord = 1 + 2 + 1 + 1;
// Mirrors the fields ReadNode reads for every kind, with each string at its shortest of 1 byte: 2
// + 4 + 4 + 2 + 1 + 1 + 4 + 2 + 2 = 22 bytes.
constexpr std::size_t kMinNodeRecord = 2 + 4 + 4 + 2 + 1 + 1 + 4 + 2 + 2;
// Name, return type, comment, the loop count word and dword, two variable counts, a start and an
// end node, and the last identifier: 1 + 2 + 1 + 2 + 4 + 2 + 2 + 44 + 2 = 60 bytes.
constexpr std::size_t kMinRoutineRecord = 1 + 2 + 1 + 2 + 4 + 2 + 2 + 2 * kMinNodeRecord + 2;

// A terminating end node carries one of these serials; the writer uses 0.
constexpr std::uint32_t kEndSerial = 0;
constexpr std::uint32_t kEndSerialAlt = 0xFFFFFFFF;

std::string Num(std::uint64_t value) {
    return std::to_string(value);
}

// WHILE and REPEAT share COrderCondition, and every kind without a class of its own here becomes
// COrderPlain, so the caller must still set the kind.
std::unique_ptr<COrder> NewNodeOfKind(int kind) {
    switch (kind) {
    case ORDER_START:
        return std::make_unique<COrderStart>();
    case ORDER_END:
        return std::make_unique<COrderEnd>();
    case ORDER_IF:
        return std::make_unique<COrderIf>();
    case ORDER_FOR:
        return std::make_unique<COrderFor>();
    case ORDER_WHILE:
    case ORDER_REPEAT:
        return std::make_unique<COrderCondition>();
    case ORDER_LOOP_END:
        return std::make_unique<COrderLoopEnd>();
    case ORDER_JUMP:
        return std::make_unique<COrderJump>();
    case ORDER_JOIN:
        return std::make_unique<COrderJoin>();
    default:
        return std::make_unique<COrderPlain>();
    }
}

// Reads one routine's chain. Nodes are owned by `created` until the whole routine has been
// read and checked, so that a refused file frees everything it built.
class ChainReader {
public:
    // The reservations only bound growth. With 220 bytes left, at most 220 / 22 + 1 = 11 records
    // fit, and bySerial_ gets one slot more for its index 0.
    ChainReader(ArchiveReader& in, CRoutine& routine) : in_(in), routine_(routine) {
        // No routine holds more records than the rest of the file has room for.
        const std::size_t mostRecords = in.Remaining() / kMinNodeRecord + 1;
        created_.reserve(mostRecords);
        bySerial_.reserve(mostRecords + 1);
    }
    // Read empties created_ at its end, so anything left means the routine was refused; the head's
    // next may then point into nodes that created_ is about to free.
    ~ChainReader() {
        if (!created_.empty()) {
            routine_.head->next = nullptr;  // refused: the nodes read so far go with created_
        }
    }
    ChainReader(const ChainReader&) = delete;
    ChainReader& operator=(const ChainReader&) = delete;

    void Read();

private:
    // An IF, loop head or IF branch whose closing record has not come yet.
    struct OpenFrame {
        COrder* node;
        bool yesSide = false;         // for an IF: its NO branch is complete
        COrderJoin* noJoin = nullptr;  // for an IF: the join that ended its NO branch
    };

    COrder* ReadNode();
    void ReadConditions(COrderCondition& node);
    void Register(COrder* node, std::size_t offset);
    COrder* Lookup(std::uint32_t serial) const;
    void CloseNoBranch(COrderJoin& join, std::size_t offset);
    void CloseIf(COrderJoin& join, std::size_t offset);
    void CloseLoop(COrderLoopEnd& loopEnd, std::size_t offset);
    void ResolveJumps();
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const { in_.Fail(offset, what); }

    ArchiveReader& in_;
    CRoutine& routine_;
    std::vector<std::unique_ptr<COrder>> created_;
    // Serials run 1, 2, 3, ... in record order in every file the writer makes: those are
    // kept by index, any other in a map, so a hostile serial costs no more than its record.
    std::vector<COrder*> bySerial_{nullptr};
    std::unordered_map<std::uint32_t, COrder*> otherSerials_;
    COrder* endNode_ = nullptr;
    // Which of the two end serials this routine's terminating end used, so Lookup answers for that
    // one only.
    std::uint32_t endSerial_ = kEndSerial;
    std::vector<OpenFrame> open_;
    std::vector<std::pair<COrderJump*, std::size_t>> jumps_;
    std::vector<COrderJoin*> noJoins_;
    int expectCaption_ = 0;  // a caption record must come next: 1 opens a NO branch, 2 a YES branch
    // The NO-branch serial of the IF just read, which its NO caption must carry.
    std::uint32_t expectSerial_ = 0;
};

// Stored as the AND/OR mode dword, a count word and that many strings; the count is checked before
// any slot is set.
void ChainReader::ReadConditions(COrderCondition& node) {
    const std::size_t offset = in_.Offset();
    node.SetAndMode(static_cast<std::int32_t>(in_.Dword("AND/OR の指定")));
    const std::uint16_t count = in_.Word("条件の数");
    if (count > COrderCondition::kMaxConditions) {
        // offset + 4 steps over the mode dword and names the count word itself.
        Fail(offset + 4, "条件の数が " + Num(count) + " です（4 つまでです）");
    }
    node.SetConditionCount(count);
    for (int slot = 0; slot < count; ++slot) {
        node.SetCondition(slot, in_.String("条件"));
    }
}

// Reads the fields common to all kinds in their stored order, then the tail of its kind; the node
// goes to created_ only after its last field.
COrder* ChainReader::ReadNode() {
    const std::size_t offset = in_.Offset();
    const std::uint16_t kind = in_.Word("命令の種類");
    if (!IsKnownKind(kind)) {
        Fail(offset, "命令の種類 " + Num(kind) + " はありません");
    }
    std::unique_ptr<COrder> node = NewNodeOfKind(kind);
    node->SetKind(kind);
    node->serial = static_cast<std::int32_t>(in_.Dword("命令の通し番号"));
    node->fillColor = in_.Dword("塗りつぶしの色");
    node->SetLines(in_.Word("行数"));
    node->text2 = in_.String("命令の第 2 テキスト");
    // The second text comes before the first in the record.
    node->SetText(in_.String("命令のテキスト"));
    node->textColor = in_.Dword("文字の色");
    node->column = in_.Word("列");
    node->row = in_.Word("行");

    switch (kind) {
    case ORDER_IF: {
        auto& branch = static_cast<COrderIf&>(*node);
        ReadConditions(branch);
        // The stored fill colour of an IF is replaced by a fixed one.
        branch.fillColor = 0xE1E1FF;
        branch.noBranchSerial = static_cast<std::int32_t>(in_.Dword("NO 側の通し番号"));
        break;
    }
    case ORDER_FOR: {
        auto& loop = static_cast<COrderFor&>(*node);
        loop.indexRef = in_.String("ループ変数");
        loop.counterName = in_.String("カウンタ変数");
        loop.countText = in_.String("繰り返し回数");
        break;
    }
    case ORDER_WHILE:
        ReadConditions(static_cast<COrderCondition&>(*node));
        break;
    case ORDER_REPEAT:
        // The conditions of a repeat-until loop show at its end; its head is one line.
        ReadConditions(static_cast<COrderCondition&>(*node));
        node->SetLines(1);
        break;
    case ORDER_LOOP_END:
        static_cast<COrderLoopEnd&>(*node).headSerial = static_cast<std::int32_t>(in_.Dword("ループの先頭の通し番号"));
        break;
    case ORDER_JUMP: {
        auto& jump = static_cast<COrderJump&>(*node);
        jump.targetSerial = static_cast<std::int32_t>(in_.Dword("ジャンプ先の通し番号"));
        jump.lane = in_.Word("ジャンプの線");
        jump.jumpType = in_.Word("ジャンプの種類");
        // The offset steps back over the 2-byte type word just read.
        if (jump.jumpType > JUMP_CONTINUE) {
            Fail(in_.Offset() - 2, "ジャンプの種類 " + Num(jump.jumpType) + " はありません");
        }
        break;
    }
    case ORDER_JOIN: {
        auto& join = static_cast<COrderJoin&>(*node);
        join.isNoSide = in_.Word("分岐の側");
        // Only 0 (YES side) and 1 (NO side) pass; the file-order walk stops only at a join whose
        // value is exactly 1.
        if (join.isNoSide > 1) {
            Fail(in_.Offset() - 2, "合流点の側 " + Num(join.isNoSide) + " はありません");
        }
        join.partnerSerial = static_cast<std::int32_t>(in_.Dword("相手の合流点の通し番号"));
        join.ownerSerial = static_cast<std::int32_t>(in_.Dword("条件分岐の通し番号"));
        break;
    }
    default:
        break;
    }
    created_.push_back(std::move(node));
    return created_.back().get();
}

// The terminating end goes to endNode_ only. Serial 0 and the alternative belong to it alone, and
// every other serial must be new. Serials that arrive in order extend bySerial_ and the rest go to
// the map: for 1, 2, 5, 3 the vector takes 1, 2 and 3, and the map takes 5.
void ChainReader::Register(COrder* node, std::size_t offset) {
    const auto serial = static_cast<std::uint32_t>(node->serial);
    if (node->kind == ORDER_END && node->next == nullptr && (serial == kEndSerial || serial == kEndSerialAlt)) {
        endNode_ = node;
        endSerial_ = serial;
        return;
    }
    if (serial == kEndSerial || serial == kEndSerialAlt) {
        Fail(offset, "通し番号 " + Num(serial) + " は終わりの命令だけのものです");
    }
    if (Lookup(serial) != nullptr) {
        Fail(offset, "通し番号 " + Num(serial) + " が 2 度使われています");
    }
    if (serial == bySerial_.size()) {
        bySerial_.push_back(node);
    } else {
        otherSerials_.emplace(serial, node);
    }
}

// Checks the end node first, then the vector, and hashes only when some serial went to the map.
COrder* ChainReader::Lookup(std::uint32_t serial) const {
    if (endNode_ != nullptr && serial == endSerial_) {
        return endNode_;
    }
    if (serial < bySerial_.size() && bySerial_[serial] != nullptr) {
        return bySerial_[serial];
    }
    if (otherSerials_.empty()) {
        return nullptr;
    }
    auto found = otherSerials_.find(serial);
    return found != otherSerials_.end() ? found->second : nullptr;
}

// A NO-side join must close the innermost open frame, which must be an IF still on its NO side,
// and it must name that IF as its owner. The frame then waits for its YES side, and the join is
// kept for the final fix-up of its next.
void ChainReader::CloseNoBranch(COrderJoin& join, std::size_t offset) {
    if (open_.empty() || open_.back().node->kind != ORDER_IF || open_.back().yesSide) {
        Fail(offset, "NO 側の合流点が条件分岐の NO 側の終わりにありません");
    }
    OpenFrame& frame = open_.back();
    if (static_cast<std::uint32_t>(join.ownerSerial) != static_cast<std::uint32_t>(frame.node->serial)) {
        Fail(offset, "合流点の持ち主 " + Num(static_cast<std::uint32_t>(join.ownerSerial)) + " がこの条件分岐ではありません");
    }
    join.owner = static_cast<COrderIf*>(frame.node);
    frame.yesSide = true;
    frame.noJoin = &join;
    noJoins_.push_back(&join);
}

// A YES-side join closes an IF whose NO side is done and pops it. Both joins must name the same
// IF, and each must name the other as partner, before the pair is linked both ways; Link needs
// that pairing to carry the YES side's next over to the NO join.
void ChainReader::CloseIf(COrderJoin& join, std::size_t offset) {
    if (open_.empty() || open_.back().node->kind != ORDER_IF || !open_.back().yesSide) {
        Fail(offset, "YES 側の合流点が条件分岐の YES 側の終わりにありません");
    }
    OpenFrame frame = open_.back();
    open_.pop_back();
    if (static_cast<std::uint32_t>(join.ownerSerial) != static_cast<std::uint32_t>(frame.node->serial)) {
        Fail(offset, "合流点の持ち主 " + Num(static_cast<std::uint32_t>(join.ownerSerial)) + " がこの条件分岐ではありません");
    }
    if (static_cast<std::uint32_t>(join.partnerSerial) != static_cast<std::uint32_t>(frame.noJoin->serial) ||
        static_cast<std::uint32_t>(frame.noJoin->partnerSerial) != static_cast<std::uint32_t>(join.serial)) {
        Fail(offset, "合流点の相手が同じ条件分岐のもう一方の合流点ではありません");
    }
    join.owner = static_cast<COrderIf*>(frame.node);
    join.partner = frame.noJoin;
    frame.noJoin->partner = &join;
}

// The head is found by serial and must be the innermost open frame, so a loop cannot close across
// a branch or another loop. FOR, IF, loop end is refused because the IF is on top.
void ChainReader::CloseLoop(COrderLoopEnd& loopEnd, std::size_t offset) {
    COrder* head = Lookup(static_cast<std::uint32_t>(loopEnd.headSerial));
    if (head == nullptr || !IsLoopHeadKind(head->kind)) {
        Fail(offset, "ループの終わりの先頭 " + Num(static_cast<std::uint32_t>(loopEnd.headSerial)) +
                         " がループの先頭ではありません");
    }
    if (open_.empty() || open_.back().node != head) {
        Fail(offset, "ループの終わりが、その先頭と同じ所で閉じていません");
    }
    open_.pop_back();
    loopEnd.head = head;
    if (head->kind == ORDER_REPEAT) {
        // A repeat-until loop end shows the conditions below its own line, so 3 conditions give 4
        // lines.
        loopEnd.SetLines(static_cast<COrderCondition*>(head)->conditionCount + 1);
    }
}

// Runs after the whole routine is read, because a goto may point forward. Any picked target must
// be a serial of this routine, and a break or continue must land on a loop end.
void ChainReader::ResolveJumps() {
    for (auto [jump, offset] : jumps_) {
        const auto serial = static_cast<std::uint32_t>(jump->targetSerial);
        // A goto stored as a jump to itself has no target picked yet.
        const bool unpicked = jump->jumpType == JUMP_GOTO && serial == static_cast<std::uint32_t>(jump->serial);
        jump->target = unpicked ? nullptr : Lookup(serial);
        if (jump->target == nullptr && !unpicked) {
            Fail(offset, "ジャンプ先 " + Num(serial) + " がこのルーチンの中にありません");
        }
        if (jump->target != nullptr && jump->jumpType != JUMP_GOTO && jump->target->kind != ORDER_LOOP_END) {
            Fail(offset, "ループを出るジャンプか次の反復へのジャンプの行き先 " + Num(serial) + " がループの終わりではありません");
        }
    }
}

void ChainReader::Read() {
    COrder* start = routine_.head;
    const std::size_t startOffset = in_.Offset();
    COrder* first = ReadNode();
    if (first->kind != ORDER_START) {
        Fail(startOffset, "ルーチンが開始の命令で始まっていません");
    }
    // The serial is copied before pop_back frees the node read from the file; the start node from
    // CreateStartNode takes that node's place.
    start->serial = first->serial;
    created_.pop_back();  // the stored start node is replaced by the routine's own
    if (static_cast<std::uint32_t>(start->serial) != 1) {
        Fail(startOffset, "開始の命令の通し番号が 1 ではありません");
    }
    Register(start, startOffset);

    COrder* prev = start;
    for (;;) {
        const std::size_t offset = in_.Offset();
        // Checked before each record, so a chain that never reaches its end is refused once too
        // few bytes remain for another node.
        if (in_.Remaining() < kMinNodeRecord) {
            Fail(offset, "ファイルが途中で終わっています（ルーチンの終わりの命令がありません）");
        }
        COrder* node = ReadNode();
        // After an IF, the next record must be the NO caption carrying the IF's NO-branch serial.
        // After a NO-side join it must be a caption, whose serial is not checked.
        if (expectCaption_ != 0) {
            if (node->kind != ORDER_CAPTION) {
                Fail(offset, expectCaption_ == 1 ? "条件分岐の NO 側が「NO 処理」で始まっていません"
                                                 : "条件分岐の YES 側が「YES 処理」で始まっていません");
            }
            if (expectCaption_ == 1 && static_cast<std::uint32_t>(node->serial) != expectSerial_) {
                Fail(offset, "条件分岐の NO 側の通し番号がその最初の命令を指していません");
            }
            expectCaption_ = 0;
        }
        // Only an end with serial 0 or the alternative stops the routine; other end nodes are
        // ordinary records in the chain.
        const bool terminates = node->kind == ORDER_END && (static_cast<std::uint32_t>(node->serial) == kEndSerial ||
                                                            static_cast<std::uint32_t>(node->serial) == kEndSerialAlt);
        switch (node->kind) {
        case ORDER_START:
            // Fail does not return, so this case does not fall through.
            Fail(offset, "開始の命令がルーチンの途中にあります");
        case ORDER_IF:
            open_.push_back({node});
            expectCaption_ = 1;
            expectSerial_ = static_cast<std::uint32_t>(static_cast<COrderIf*>(node)->noBranchSerial);
            break;
        case ORDER_FOR:
        case ORDER_WHILE:
        case ORDER_REPEAT:
            open_.push_back({node});
            break;
        case ORDER_LOOP_END:
            CloseLoop(static_cast<COrderLoopEnd&>(*node), offset);
            break;
        case ORDER_JUMP:
            jumps_.emplace_back(static_cast<COrderJump*>(node), offset);
            break;
        case ORDER_JOIN: {
            auto& join = static_cast<COrderJoin&>(*node);
            if (join.isNoSide != 0) {
                CloseNoBranch(join, offset);
            } else {
                CloseIf(join, offset);
            }
            break;
        }
        case ORDER_END:
            if (terminates && !open_.empty()) {
                Fail(offset, "ルーチンの終わりの前に閉じていない条件分岐かループがあります");
            }
            break;
        default:
            break;
        }

        // Linking from a YES-side join also sets its NO partner's next, since CloseIf paired them
        // above.
        Link(prev, node);
        Register(node, offset);
        if (node->kind == ORDER_IF) {
            static_cast<COrderIf*>(node)->noBranch = nullptr;  // set when its first node is linked below
        }
        // Only the first caption after an IF takes noBranch; the YES caption, also linked from the
        // IF, finds it already set.
        if (node->kind == ORDER_CAPTION && prev->kind == ORDER_IF && static_cast<COrderIf*>(prev)->noBranch == nullptr) {
            static_cast<COrderIf*>(prev)->noBranch = node;
        }
        prev = node;
        // Linking the YES caption from the IF overwrites the IF's next, which pointed at the NO
        // caption; that caption stays reachable through noBranch.
        if (node->kind == ORDER_JOIN && static_cast<COrderJoin*>(node)->isNoSide != 0) {
            prev = open_.back().node;  // the YES branch hangs from the IF's next
            expectCaption_ = 2;
        }
        if (terminates) {
            break;
        }
    }

    // Each NO-side join leads to the same node as its partner, which is the node after the whole
    // branch.
    for (COrderJoin* join : noJoins_) {
        join->next = join->partner->next;
    }
    ResolveJumps();
    for (auto& node : created_) {
        node.release();  // the routine owns them now, through its chain
    }
    // Emptied so that the destructor leaves the chain attached.
    created_.clear();
}

// The count is checked against the rest of the file before anything is read: 100 variables need at
// least 100 * 5 = 500 bytes. Array types carry one more word, their element count. An identifier
// already in the table refuses the file.
void ReadVariables(ArchiveReader& in, VariableTable& table) {
    const std::size_t countOffset = in.Offset();
    const std::uint16_t count = in.Word("変数の数");
    if (count * kMinVariableRecord > in.Remaining()) {
        in.Fail(countOffset, "変数の数 " + Num(count) + " がファイルの残りに収まりません");
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t offset = in.Offset();
        std::string name = in.String("変数名");
        const std::uint16_t type = in.Word("変数の型");
        if (!IsValidVariableType(type)) {
            in.Fail(offset, "変数の型 " + Num(type) + " はありません");
        }
        std::string comment = in.String("変数のコメント");
        std::string id = in.String("変数の識別番号");
        std::unique_ptr<CVariable> variable;
        if (IsArrayType(type)) {
            const std::uint16_t elements = in.Word("配列の大きさ");
            variable = std::make_unique<CVariableArray>(std::move(name), type, std::move(comment), elements, std::move(id));
        } else {
            variable = std::make_unique<CVariable>(std::move(name), type, std::move(comment), std::move(id));
        }
        // Copied because the variable is moved into the table before the message may need its
        // identifier.
        const std::string idText = variable->id;
        if (!table.Add(std::move(variable))) {
            in.Fail(offset, "変数の識別番号 " + idText + " が 2 度使われています");
        }
    }
}

// Fields are read in their stored order. The start node must exist before ChainReader runs,
// because it takes the stored start serial. The last identifier number follows the chain.
std::unique_ptr<CRoutine> ReadRoutine(ArchiveReader& in, CTamar2Doc& document) {
    auto routine = std::make_unique<CRoutine>();
    routine->document = &document;
    routine->name = in.String("ルーチン名");
    // Which routine is the main one is not stored; it is the one named "main", so that
    // the other routines keep their start and end texts and their captions.
    routine->isMain = routine->name == "main" ? 1 : 0;
    routine->returnType = static_cast<std::int16_t>(in.Word("戻り値の型"));
    routine->comment = in.String("ルーチンのコメント");
    routine->loopCounter = in.Word("ループの数");
    // Read only to keep the position in step.
    in.Dword("ループの数");  // a copy that is not used
    ReadVariables(in, routine->arguments);
    ReadVariables(in, routine->locals);
    routine->CreateStartNode();
    ChainReader(in, *routine).Read();
    routine->variableIdCounter = in.Word("変数の識別番号の最後");
    return routine;
}

}  // namespace

// Emptied before anything is read, so an earlier program never mixes with this one. Three routines
// need at least 3 * 60 = 180 bytes, and main is looked for only after every routine has been
// appended.
void ProgramReader::Read(std::string_view bytes, CTamar2Doc& document) {
    ArchiveReader in(bytes);
    document.DeleteContents();
    document.programName = in.String("プログラム名");
    document.comment = in.String("プログラムのコメント");
    document.author = in.String("作成者");
    const std::size_t countOffset = in.Offset();
    const std::uint16_t count = in.Word("ルーチンの数");
    if (count * kMinRoutineRecord > in.Remaining()) {
        in.Fail(countOffset, "ルーチンの数 " + Num(count) + " がファイルの残りに収まりません");
    }
    for (int i = 0; i < count; ++i) {
        document.AppendRoutine(ReadRoutine(in, document));
    }
    if (document.FindRoutine("main") == nullptr) {
        in.Fail(countOffset, "プログラムに main ルーチンがありません");
    }
}
