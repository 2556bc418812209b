#pragma once
// The library functions the learner may use in an assignment, in the order the function
// dialog lists them. Choosing a row inserts its function item followed by a template for
// its arguments: "(,)" for two arguments, "()" for one, nothing for none (random; the
// generators add its parentheses). Texts are CP932.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CatalogueFunction {
    std::string name;
    int resultType = 0;     // type code of the result; also picks the row's icon
    std::string arguments;  // shown as it stands, e.g. "実数,実数" or "なし"
    std::string comment;    // the explanation shown in the list
};

class FunctionCatalogue {
public:
    // The seventeen rows in list order.
    static const std::vector<CatalogueFunction>& Rows();
    // What choosing the row inserts into the expression.
    static std::string InsertedText(const CatalogueFunction& function);
    // The inserted text of every row by function name.
    static const std::map<std::string, std::string, std::less<>>& InsertedTexts();
};
