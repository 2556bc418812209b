/*
 * Checks the function catalogue against a fixed list of seventeen names in a set order. Each row
 * must carry that name and a long result for mod and floor, or a real result for every other
 * function. A few rows' argument and comment texts are pinned as they are stored. The inserted
 * text of each row is the function item followed by its argument template, and the renderer shows
 * it as the bare name plus that template.
 */
#include "RoutineWithVariables.h"

#include <vector>

#include "expr/FunctionCatalogue.h"

namespace {

using Catalogue = RoutineWithVariables;

TEST(FunctionCatalogueRows, SeventeenFunctionsInListOrder) {
    const std::vector<std::string> names = {"abs", "acos", "asin", "atan", "cosh", "sinh", "tanh", "cos",  "exp",
                                            "log", "pow",  "mod",  "random", "floor", "sin", "sqrt", "tan"};
    const auto& rows = FunctionCatalogue::Rows();
    ASSERT_EQ(rows.size(), names.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(rows[i].name, names[i]);
        // Only mod and floor give an integer result, so a new integer function must be added to
        // this test as well.
        const bool integerResult = names[i] == "mod" || names[i] == "floor";
        EXPECT_EQ(rows[i].resultType, integerResult ? TYPE_LONG : TYPE_REAL);
    }
    // By list position, rows 1, 11, 12 and 15 are acos, mod, random and sqrt.
    EXPECT_EQ(rows[1].comment, J("アークコサイン(-1～1の値でないとエラーになります)"));
    EXPECT_EQ(rows[11].arguments, J("整数,整数"));
    EXPECT_EQ(rows[12].arguments, J("なし"));
    EXPECT_EQ(rows[15].comment, J("二乗根(ルートのことです。0未満の値はエラーになります)"));
}

TEST_F(Catalogue, InsertedTextIsTheItemWithItsArgumentTemplate) {
    const auto& texts = FunctionCatalogue::InsertedTexts();
    EXPECT_EQ(texts.size(), 17u);
    const std::pair<std::string, std::string> cases[] = {
        {"sqrt", "&%fsqrt&%()"},
        {"pow", "&%fpow&%(,)"},
        {"mod", "&%fmod&%(,)"},
        {"random", "&%frandom&%"},
        {"tanh", "&%ftanh&%()"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(texts.contains(name));
        EXPECT_EQ(texts.find(name)->second, text);
    }
    // Every row's text renders as its name and template.
    for (const CatalogueFunction& function : FunctionCatalogue::Rows()) {
        const std::string text = FunctionCatalogue::InsertedText(function);
        EXPECT_EQ(texts.find(function.name)->second, text);
        // The item wraps the name as "&%f" + name + "&%", which adds five characters. For sqrt,
        // "&%fsqrt&%()" gives substr(4 + 5) = "()", so the rendering must be "sqrt()".
        EXPECT_EQ(renderer.Render(text), function.name + text.substr(function.name.size() + 5));
    }
}

}  // namespace
