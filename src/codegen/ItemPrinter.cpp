/*
 * Prints expression text by two paths. When the tree is readable, AppendList copies the token list
 * from token 0 with its blanks and replaces each item token by its node's form in the language.
 * Otherwise ItemRenderer reruns the plain rendering and swaps names and calls in the rendered
 * text. Both paths end in VariableName, AppendFunction and CutIndex, so a subclass supplies only
 * those three.
 */
#include "codegen/ItemPrinter.h"

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace {

// The plain rendering with the printer's items: text the reader could not read.
class ItemRenderer : public ExpressionRenderer {
public:
    ItemRenderer(const CRoutine& routine, const ItemPrinter& printer) : ExpressionRenderer(routine), printer_(printer) {}

    // Only plain renderings are rewritten. The identifier lies between the leading 'v' and the
    // first '|' at a character boundary, with or without the opening marker before it.
    std::string RenderVariable(std::string_view item, int mode) const override {
        std::string rendered = ExpressionRenderer::RenderVariable(item, mode);
        if (mode != RENDER_PLAIN) {
            return rendered;
        }
        if (item.starts_with(expr::kItemMarker)) {
            item.remove_prefix(expr::kItemMarker.size());
        }
        const std::size_t bar = cp932::Find(item, '|');
        const CVariable* variable =
            item.starts_with('v') && bar != std::string_view::npos ? FindVariable(item.substr(1, bar - 1)) : nullptr;
        if (variable == nullptr || !rendered.starts_with(variable->name)) {
            return rendered;  // an error text
        }
        std::string text = printer_.VariableName(*variable);
        // Whatever follows the C name is kept. For example, "a[i+1]" for variable a gives the
        // language name, "[", then "i+1" passed through CutIndex, then "]".
        const std::string_view suffix = std::string_view(rendered).substr(variable->name.size());
        if (!suffix.starts_with('[')) {
            return text.append(suffix);
        }
        // "[" index "]", and what the format adds after it.
        const std::size_t close = suffix.rfind(']');
        text += '[';
        const std::size_t index = text.size();
        text.append(suffix.substr(1, close - 1));
        printer_.CutIndex(text, index);
        return text.append(suffix.substr(close));
    }

    // The base gives only the catalogue name. AppendFunction writes the call, and the parentheses,
    // when asked for, are added around it here.
    std::string RenderFunction(std::string_view item, bool paren) const override {
        const std::string name = ExpressionRenderer::RenderFunction(item, false);
        std::string text = paren ? "(" : "";
        printer_.AppendFunction(text, name);
        return paren ? text + ")" : text;
    }

private:
    const ItemPrinter& printer_;
};

}  // namespace

void ItemPrinter::AppendText(std::string& out, const CRoutine& routine, std::string_view text) const {
    if (Tree().Readable()) {
        AppendList(out, 0);
    } else {
        AppendRendered(out, routine, text);
    }
}

void ItemPrinter::AppendRendered(std::string& out, const CRoutine& routine, std::string_view text) const {
    out += ItemRenderer(routine, *this).Render(text);
}

std::string ItemPrinter::Variable(std::int32_t node) const {
    if (Tree().Token(Node(node).token).kind != expr::TokenKind::Item) {
        return SourcePrinter::Variable(node);
    }
    std::string text;
    AppendItem(text, node);
    return text;
}

std::string ItemPrinter::FunctionName(std::int32_t node) const {
    std::string text;
    AppendFunction(text, CatalogueName(node));
    return text;
}

std::int32_t ItemPrinter::ItemNode(std::int32_t token) const {
    std::int32_t node = 0;
    while (Node(node).token != token) {
        ++node;
    }
    return node;
}

void ItemPrinter::AppendList(std::string& out, std::int32_t first) const {
    const expr::ExpressionTree& tree = Tree();
    for (std::int32_t at = first;; ++at) {
        const expr::SourceToken& token = tree.Token(at);
        // Blanks are fetched only when blanks precede the token. The End token's blanks are still
        // written before returning, so trailing blanks are kept.
        if (token.start != token.text) {
            out += tree.Blanks(token);  // mostly none: no call for those
        }
        if (token.kind == expr::TokenKind::End) {
            return;
        }
        if (token.kind == expr::TokenKind::Item) {
            AppendItem(out, ItemNode(at));
        } else {
            out += tree.Spelling(token);
        }
    }
}

void ItemPrinter::AppendItem(std::string& out, std::int32_t node) const {
    const expr::ExprNode& item = Node(node);
    if (item.op == expr::ExprOp::Function) {
        AppendFunction(out, CatalogueName(node));
        return;
    }
    out += VariableName(*item.variable);
    if (IsElementItem(node)) {
        out += '[';
        const std::size_t index = out.size();
        AppendList(out, Tree().Token(item.token).inner);
        CutIndex(out, index);
        out += ']';
    }
}

// For "&%fsin&%" the marker is 2 characters, so the name starts at 3 and runs 8 - 4 - 1 = 3
// characters, giving "sin".
std::string_view ItemPrinter::CatalogueName(std::int32_t node) const {
    // "&%f" name "&%"
    const std::string_view item = Spelling(Node(node).token);
    return item.substr(expr::kItemMarker.size() + 1, item.size() - 2 * expr::kItemMarker.size() - 1);
}
