/*
 * Java's three hooks for ItemPrinter, and a scan of the top-level token list for anything that may
 * make C's value real.
 */
#include "codegen/JavaPrinter.h"

#include "codegen/CCodeGenJava.h"
#include "model/CVariable.h"

const std::string& JavaPrinter::VariableName(const CVariable& variable) const {
    return generator_.NameOf(variable);
}

void JavaPrinter::AppendFunction(std::string& out, std::string_view name) const {
    if (name == "mod") {
        out += name;
        return;
    }
    out += "Math.";
    out += name;
    if (name == "random") {
        out += "()";
    }
}

void JavaPrinter::CutIndex(std::string& out, std::size_t index) const {
    // Only the text after index is searched, so "a[Math.abs(i)" becomes "a[(int)(Math.abs(i))"
    // before the caller closes it with "]".
    if (out.find("Math.", index) == std::string::npos) {
        return;
    }
    out.insert(index, "(int)(");
    out += ')';
}

bool JavaPrinter::MayGiveRealAfter(std::uint32_t offset) const {
    const expr::ExpressionTree& tree = Tree();
    for (std::int32_t at = 0; tree.Token(at).kind != expr::TokenKind::End; ++at) {
        const expr::SourceToken& token = tree.Token(at);
        if (token.text < offset) {
            continue;
        }
        if (token.kind != expr::TokenKind::Item) {
            // Any token other than an item that holds a point counts, such as the literal 2.5.
            if (tree.Spelling(token).find('.') != std::string_view::npos) {
                return true;
            }
            continue;
        }
        const expr::ExprNode& item = Node(ItemNode(at));
        if (item.op == expr::ExprOp::Function ? item.function != expr::LibraryFunction::Mod
                                              : item.variable != nullptr && item.variable->ElementType() == TYPE_REAL) {
            return true;
        }
    }
    return false;
}
