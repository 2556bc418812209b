#pragma once
// Programs built in memory with the chain editor, the way the chart's insert commands
// build them: for tests, benchmarks and the fuzzer's seed corpus. Every builder starts from
// a new document (OnNewDocument), so whatever the document held is replaced, and every
// builder is deterministic: the same arguments give the same program, byte for byte once
// written. A builder throws std::logic_error when the editor refuses a step it relies on.

class CTamar2Doc;

// One small program holding every kind of node: comment, inner end, assignment, display,
// input with a prompt, two-way branches nested inside both branches of another, counted
// loops with and without a counter variable, while and repeat-until loops (the repeat with
// two conditions), jumps of all three types (gotos to an earlier node and to the node after
// a branch, leaving a loop, next pass), direct text and call; integer, real and array
// variables; Japanese texts whose second bytes are '[', '\', '{', '|' and '}'; a text longer
// than 255 bytes; a subroutine with an argument and a function routine.
void BuildEveryKind(CTamar2Doc& document);

// A main routine of about `instructions` instructions (companion nodes such as captions,
// joins and loop ends not counted) of every kind, branches and loops nested up to four
// levels deep and repeated throughout, texts of 10 to 40 bytes (some Japanese) and a
// handful of variables.
void BuildLarge(CTamar2Doc& document, int instructions);

// Two-way branches and loops nested `depth` levels deep, alternating (a branch outermost),
// with one instruction in each level and a display in the innermost. Built without
// recursion, so any depth the memory holds can be built.
void BuildDeeplyNested(CTamar2Doc& document, int depth);
