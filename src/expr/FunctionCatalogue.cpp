/*
 * Builds, once, the function dialog's rows from a fixed table, turning its UTF-8 texts into CP932.
 * The text inserted for a row is the function item followed by an argument template chosen from
 * the row's argument text. InsertedTexts indexes these texts by function name, built on first use
 * from Rows.
 */
#include "expr/FunctionCatalogue.h"

#include "expr/ExpressionText.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace {

// The arguments and comment texts are converted by cp932::Literal when Rows is first built.
struct Row {
    const char* name;
    int resultType;
    const char* arguments;  // UTF-8 in the source
    const char* comment;
};

// The order here is the order Rows returns and the dialog lists; each name goes into the inserted
// item exactly as written here.
constexpr Row kRows[] = {
    {"abs", TYPE_REAL, "実数", "絶対値"},
    {"acos", TYPE_REAL, "実数", "アークコサイン(-1～1の値でないとエラーになります)"},
    {"asin", TYPE_REAL, "実数", "アークサイン(-1～1の値でないとエラーになります)"},
    {"atan", TYPE_REAL, "実数", "アークタンジェント"},
    {"cosh", TYPE_REAL, "実数", "ハイパーボリックコサイン"},
    {"sinh", TYPE_REAL, "実数", "ハイパーボリックサイン"},
    {"tanh", TYPE_REAL, "実数", "ハイパーボリックタンジェント"},
    {"cos", TYPE_REAL, "実数", "コサイン(引数はラジアンで与えてください)"},
    {"exp", TYPE_REAL, "実数", "指数"},
    {"log", TYPE_REAL, "実数", "自然対数(0未満の値はエラーになります)"},
    {"pow", TYPE_REAL, "実数,実数", "実数 A,Bにおいて AのB乗を求めます"},
    {"mod", TYPE_LONG, "整数,整数", "整数 A,Bにおいて AをBで割った余りを求めます"},
    {"random", TYPE_REAL, "なし", "0～1の乱数を返します(引数はありません)"},
    {"floor", TYPE_LONG, "実数", "小数の切り捨て(結果は整数)"},
    {"sin", TYPE_REAL, "実数", "サイン(引数はラジアンで与えてください)"},
    {"sqrt", TYPE_REAL, "実数", "二乗根(ルートのことです。0未満の値はエラーになります)"},
    {"tan", TYPE_REAL, "実数", "タンジェント(引数はラジアンで与えてください)"},
};

// The parentheses the learner fills in, chosen by the argument text.
std::string ArgumentTemplate(std::string_view arguments) {
    // A comma means two arguments, "(,)"; the text "なし" means none and no parentheses; anything
    // else gets "()". Example: "実数,実数" gives "(,)".
    if (cp932::Find(arguments, ',') != std::string_view::npos) {
        return "(,)";
    }
    return cp932::Find(arguments, cp932::Literal("なし")) != std::string_view::npos ? "" : "()";
}

}  // namespace

const std::vector<CatalogueFunction>& FunctionCatalogue::Rows() {
    // The static is initialised only once, on first call, and C++ makes that initialisation
    // thread-safe.
    static const std::vector<CatalogueFunction> rows = [] {
        std::vector<CatalogueFunction> built;
        for (const Row& row : kRows) {
            built.push_back({row.name, row.resultType, cp932::Literal(row.arguments), cp932::Literal(row.comment)});
        }
        return built;
    }();
    return rows;
}

std::string FunctionCatalogue::InsertedText(const CatalogueFunction& function) {
    // Example: the sqrt row inserts "&%fsqrt&%()", the random row "&%frandom&%".
    return std::string(expr::kItemMarker) + "f" + function.name + std::string(expr::kItemMarker) +
           ArgumentTemplate(function.arguments);
}

const std::map<std::string, std::string, std::less<>>& FunctionCatalogue::InsertedTexts() {
    // emplace keeps the first row for a repeated name; std::less<> lets callers look names up by
    // string_view without building a string.
    static const std::map<std::string, std::string, std::less<>> texts = [] {
        std::map<std::string, std::string, std::less<>> built;
        for (const CatalogueFunction& function : Rows()) {
            built.emplace(function.name, InsertedText(function));
        }
        return built;
    }();
    return texts;
}
