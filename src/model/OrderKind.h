#pragma once
// Kind codes of instruction nodes (16 bits in program files) and the jump types.

enum OrderKind : int {
    ORDER_COMMENT = 0,
    ORDER_START = 1,
    ORDER_END = 2,
    ORDER_ASSIGN = 3,
    ORDER_DISPLAY = 4,
    ORDER_INPUT = 5,
    ORDER_IF = 6,
    ORDER_FOR = 7,
    ORDER_WHILE = 8,
    ORDER_REPEAT = 9,
    ORDER_LOOP_END = 10,
    ORDER_JUMP = 11,
    ORDER_JOIN = 12,
    // 13 and 14 are not assigned.
    ORDER_DIRECT = 15,
    ORDER_CALL = 16,
    ORDER_CAPTION = 17,
};

enum JumpType : int {
    JUMP_GOTO = 0,
    JUMP_BREAK = 1,
    JUMP_CONTINUE = 2,
};

// True for the kinds a node class exists for.
constexpr bool IsKnownKind(int kind) {
    return (kind >= ORDER_COMMENT && kind <= ORDER_JOIN) || (kind >= ORDER_DIRECT && kind <= ORDER_CAPTION);
}

constexpr bool IsLoopHeadKind(int kind) {
    return kind == ORDER_FOR || kind == ORDER_WHILE || kind == ORDER_REPEAT;
}

// Captions and joins: the parts of a branch's frame, which are no instructions of their own.
constexpr bool IsCompanionKind(int kind) {
    return kind == ORDER_JOIN || kind == ORDER_CAPTION;
}
