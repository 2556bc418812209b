// Random byte strings through every operation of the layer: nothing may crash, hang or
// read out of bounds (the sanitizer build checks the last), and a few properties hold
// for every input. Pieces of items are mixed into the bytes so that most strings hold
// almost-well-formed items, which reach deeper than noise does.

#include "RoutineWithVariables.h"

#include <random>

#include "expr/ConditionText.h"
#include "expr/TextCheck.h"
#include "model/COrderCondition.h"

namespace {

class RandomText {
public:
    explicit RandomText(unsigned seed) : engine_(seed) {}

    std::string Next() {
        static const char* const pieces[] = {
            "&%", "&%v", "&%f", "&%b", "|", "!&", "&!", "$&", "1", "8", "9", "3", "10", "t", "f", "d", "x", "e", ";",
            ":", "&", "%", "!", "(", ")", "\x83\x5C", "\x83\x7C", "\x81\x5B", "\x81", "\xFC", "\xE0",
            // whole items and array parts, so that well-formed pieces meet malformed ones
            "&%v1|&%", "&%v3|f:&%", "&%v4|x&%", "&%v8|!&", "&%v9|!&$&v1|$&&!e&%", "$&v8|!&2&!$&", "&%bt&%",
            "&%fsqrt&%"};
        std::string text;
        const int length = Below(24);
        for (int i = 0; i < length; ++i) {
            if (Below(4) == 0) {
                text += static_cast<char>(Below(256));
            } else {
                text += pieces[Below(std::size(pieces))];
            }
        }
        return text;
    }

    int Below(std::size_t bound) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_)); }

private:
    std::mt19937 engine_;
};

using RandomTexts = RoutineWithVariables;

TEST_F(RandomTexts, EveryOperationEndsAndKeepsItsProperties) {
    RandomText random(20240611);
    const int modes[] = {RENDER_PLAIN, RENDER_DESCRIBED, RENDER_TYPED, RENDER_CONVERSION, RENDER_FORMAT, 5};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = random.Next();
        SCOPED_TRACE(::testing::PrintToString(text));
        document.japaneseConditions = round % 2;
        for (int mode : modes) {
            renderer.RenderText(text, mode);
            renderer.RenderVariable(text, mode);
        }
        renderer.RenderFunction(text, round % 2);
        renderer.RenderBoolean(text, round % 2);
        renderer.RenderRelation(text);
        expr::ParenBalance(text);
        expr::CheckRepeatCount(renderer, text);
        expr::CheckDisplay(renderer, text);

        // Text without an item is its own rendering.
        if (cp932::Find(text, "&%") == std::string::npos) {
            EXPECT_EQ(renderer.Render(text), text);
        }
        // Unescaping undoes escaping for any text the learner can type (no "$&" in it).
        if (text.find("$&") == std::string::npos) {
            EXPECT_EQ(expr::UnescapeIndex(expr::EscapeIndex(text)), text);
        }
        // An accepted assignment stores the left side, "=" and a leading part of the text.
        const TextCheck assignment = expr::CheckAssignment(renderer, V("1"), text);
        if (assignment.accepted) {
            const std::string right = assignment.text.substr(V("1").size() + 1);
            EXPECT_EQ(text.compare(0, right.size(), right), 0);
        } else {
            EXPECT_FALSE(assignment.message.empty());
        }
        // A condition node shows one line per used slot.
        COrderCondition node;
        node.SetKind(round % 3 == 0 ? ORDER_IF : ORDER_WHILE);
        for (int slot = 0; slot < round % 5; ++slot) {
            node.AddCondition(slot % 2 == 0 ? text : random.Next());
        }
        EXPECT_EQ(expr::ConditionLines(renderer, node).size(), static_cast<std::size_t>(node.conditionCount));
        expr::ConditionPhrase(renderer, node);
    }
}

}  // namespace
