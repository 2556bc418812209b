/*
 * Reads an expression text (CP932, with items) into an ExpressionTree of typed nodes, as a C
 * compiler would read the generated program. Tokenize splits the literal text into C tokens and
 * whole items; Parser builds nodes by precedence climbing, inserting Convert nodes wherever C
 * converts implicitly. An array item's index is unescaped, appended to the tree's source and read
 * as a separate token list by a nested Parser. Any error is thrown as ReadError and caught only by
 * Read, which then empties the tree and keeps the reason. Conditions are first turned into such
 * text by ConditionExpression, and variables found by identifier through a hash table filled on
 * first use.
 */
#include "expr/ExpressionReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

#include "expr/ExpressionText.h"
#include "model/COrderCondition.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace expr {

namespace {

constexpr std::string_view kTrueItem = "&%bt&%";
constexpr std::string_view kFalseItem = "&%bf&%";
// Indexed by the relation code digit, so the order follows codes 0 to 5.
constexpr std::array<std::string_view, 6> kRelationOperators = {"==", "<", ">", "<=", ">=", "!="};

struct ReadError {
    std::string reason;
};

// Thrown from any depth of tokenizing or parsing; Read is the only place that catches it.
[[noreturn]] void Fail(std::string reason) {
    throw ReadError{std::move(reason)};
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameStart(unsigned char c) {
    // Every byte from 0x80 up starts a name, so CP932 double-byte words read as names.
    return IsLetter(c) || c == '_' || c >= 0x80;
}

bool IsNamePart(unsigned char c) {
    return IsNameStart(c) || IsDigit(c);
}

// The length of the C punctuator at pos; 0 for a character that starts none. "++" and "--"
// are tokens of their own, as C reads them, that no rule takes: "1--1" is refused as the
// compiler refuses it, not read as 1-(-1).
std::size_t PunctLength(std::string_view text, std::size_t pos) {
    // Past the text's end next is '\0', which matches none of the second characters tested.
    const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
    switch (text[pos]) {
    case '&':
    case '|':
        // A single "&" or "|" starts no C operator here and is refused by Tokenize.
        return next == text[pos] ? 2 : 0;
    case '=':
    case '!':
    case '<':
    case '>':
        // Example: "<=" gives 2, "<" followed by anything else gives 1.
        return next == '=' ? 2 : 1;
    case '+':
    case '-':
        // "++" and "--" get length 2 and so become one token that BinaryAt and Unary do not take.
        return next == text[pos] ? 2 : 1;
    case '*':
    case '/':
    case '%':
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
        return 1;
    default:
        return 0;
    }
}

// C's tokens of the literal text of tree.source from begin on, and the items between them,
// appended to tree.tokens and closed by an End token.
void Tokenize(ExpressionTree& tree, std::size_t begin) {
    const std::string_view text = tree.source;
    std::size_t pos = begin;
    std::size_t blanks = begin;
    // The second field records where the blanks before a token begin, the previous token's end, so
    // each token keeps its leading space.
    const auto add = [&](TokenKind kind, std::size_t start, std::size_t end) {
        tree.tokens.push_back({kind, static_cast<std::uint32_t>(blanks), static_cast<std::uint32_t>(start),
                               static_cast<std::uint32_t>(end)});
        blanks = end;
    };
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (text.substr(pos).starts_with(kItemMarker)) {
            const std::size_t close = FindItemMarker(text, pos + 2);
            // An empty item, both markers side by side, is refused like an unclosed one.
            if (close == std::string_view::npos || close == pos + 2) {
                Fail("an item without its closing marker");
            }
            pos = close + 2;
            add(TokenKind::Item, start, pos);
            continue;
        }
        // ".5" starts a number while a lone "." does not.
        if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(static_cast<unsigned char>(text[pos + 1])))) {
            // A preprocessing number: digits, letters, points, and a sign after an exponent letter.
            ++pos;
            while (pos < text.size()) {
                const auto d = static_cast<unsigned char>(text[pos]);
                const auto before = static_cast<unsigned char>(text[pos - 1]);
                // A sign joins the number only after e, E, p or P: "1e-5" is one token, "1-5"
                // three.
                if (IsLetter(d) || IsDigit(d) || d == '_' || d == '.' ||
                    ((d == '+' || d == '-') && std::strchr("eEpP", before) != nullptr)) {
                    ++pos;
                } else {
                    break;
                }
            }
            add(TokenKind::Number, start, pos);
            continue;
        }
        if (IsNameStart(c)) {
            while (pos < text.size() && IsNamePart(static_cast<unsigned char>(text[pos]))) {
                // CharLength steps over a double-byte character whole, so its trail byte is never
                // tested as a name byte.
                pos += cp932::CharLength(text, pos);
            }
            add(TokenKind::Name, start, pos);
            continue;
        }
        const std::size_t punct = PunctLength(text, pos);
        if (punct == 0) {
            Fail("a character C does not read here: " + std::string(text.substr(pos, cp932::CharLength(text, pos))));
        }
        pos += punct;
        add(TokenKind::Punct, start, pos);
    }
    // The End token takes no bytes; Whole and Primary stop on it.
    add(TokenKind::End, text.size(), text.size());
}

ValueType TypeOfVariable(int scalarType) {
    switch (scalarType) {
    case TYPE_INT: return ValueType::Int;
    case TYPE_LONG: return ValueType::Long;
    case TYPE_REAL: return ValueType::Real;
    // Every other scalar type, such as a routine's -1 for no result, must be handled before
    // calling this.
    default: Fail("a variable of a type other than integer or real");
    }
}

struct FunctionShape {
    std::string_view name;
    LibraryFunction function;
    int arguments;
    ValueType argumentType;
    ValueType result;
};

// Looked up by exact name, so order does not matter; mod alone takes and gives integers, and
// random takes no arguments.
constexpr std::array<FunctionShape, 17> kFunctions = {{
    {"abs", LibraryFunction::Fabs, 1, ValueType::Real, ValueType::Real},
    {"acos", LibraryFunction::Acos, 1, ValueType::Real, ValueType::Real},
    {"asin", LibraryFunction::Asin, 1, ValueType::Real, ValueType::Real},
    {"atan", LibraryFunction::Atan, 1, ValueType::Real, ValueType::Real},
    {"cosh", LibraryFunction::Cosh, 1, ValueType::Real, ValueType::Real},
    {"sinh", LibraryFunction::Sinh, 1, ValueType::Real, ValueType::Real},
    {"tanh", LibraryFunction::Tanh, 1, ValueType::Real, ValueType::Real},
    {"cos", LibraryFunction::Cos, 1, ValueType::Real, ValueType::Real},
    {"exp", LibraryFunction::Exp, 1, ValueType::Real, ValueType::Real},
    {"log", LibraryFunction::Log, 1, ValueType::Real, ValueType::Real},
    {"pow", LibraryFunction::Pow, 2, ValueType::Real, ValueType::Real},
    {"mod", LibraryFunction::Mod, 2, ValueType::Int, ValueType::Int},
    {"random", LibraryFunction::Random, 0, ValueType::Real, ValueType::Real},
    {"floor", LibraryFunction::Floor, 1, ValueType::Real, ValueType::Real},
    {"sin", LibraryFunction::Sin, 1, ValueType::Real, ValueType::Real},
    {"sqrt", LibraryFunction::Sqrt, 1, ValueType::Real, ValueType::Real},
    {"tan", LibraryFunction::Tan, 1, ValueType::Real, ValueType::Real},
}};

// One expression's tokens read into the tree, by precedence climbing.
class Parser {
public:
    // Reads the token list of tree.tokens that starts at first.
    Parser(const ExpressionReader& reader, ExpressionTree& tree, std::int32_t first)
        : reader_(reader), routine_(reader.Routine()), tree_(tree), next_(first) {}

    // A complete expression must consume every token up to End; "1 2" fails here on "2".
    std::int32_t Whole() {
        const std::int32_t root = Assignment();
        if (Peek().kind != TokenKind::End) {
            Fail("more text after the expression: " + std::string(Text(Peek())));
        }
        return root;
    }

private:
    // Tokens are looked at by position: reading an element's index appends to the list.
    const SourceToken& Peek() const { return tree_.Token(next_); }
    const SourceToken& Ahead(std::int32_t count) const { return tree_.Token(next_ + count); }
    std::string_view Text(const SourceToken& token) const { return tree_.Spelling(token); }
    // Compared byte by byte: every expression takes this test at each level of precedence.
    bool IsPunct(const SourceToken& token, std::string_view punct) const {
        // The length is compared first, so "<" does not match the token "<=".
        if (token.kind != TokenKind::Punct || token.end - token.text != punct.size()) {
            return false;
        }
        const char* spelling = tree_.source.data() + token.text;
        // Punctuators are at most two bytes, so at most two are compared.
        return spelling[0] == punct[0] && (punct.size() == 1 || spelling[1] == punct[1]);
    }
    bool TakePunct(std::string_view punct) {
        if (IsPunct(Peek(), punct)) {
            ++next_;
            return true;
        }
        return false;
    }
    void Expect(std::string_view punct) {
        if (!TakePunct(punct)) {
            Fail("\"" + std::string(punct) + "\" expected");
        }
    }
    // The token just taken.
    std::int32_t Taken() const { return next_ - 1; }

    const ExprNode& Node(std::int32_t index) const { return tree_.Node(index); }
    std::int32_t Add(ExprNode node) {
        tree_.nodes.push_back(node);
        return static_cast<std::int32_t>(tree_.nodes.size() - 1);
    }
    // A node of one token of its own.
    std::int32_t AddLeaf(ExprNode node, std::int32_t token) {
        // A leaf's span and its own token are the one token it was read from.
        node.firstToken = node.lastToken = node.token = token;
        return Add(node);
    }
    // The node's span widened to the token first (or, with last, to both ends).
    std::int32_t Widen(std::int32_t index, std::int32_t first, std::int32_t last = -1) {
        ExprNode& node = tree_.nodes[static_cast<std::size_t>(index)];
        node.firstToken = first;
        if (last >= 0) {
            node.lastToken = last;
        }
        return index;
    }
    // A value an operator can take: no whole array, no subroutine call.
    std::int32_t Value(std::int32_t index) const {
        // A Void type comes from a call of a routine without a result; such a call can stand only
        // as the whole expression.
        if (Node(index).op == ExprOp::Array || Node(index).type == ValueType::Void) {
            Fail("no value here");
        }
        return index;
    }
    std::int32_t Converted(std::int32_t index, ValueType type) {
        if (Node(Value(index)).type == type) {
            return index;
        }
        // The conversion takes its operand's span and has no token of its own.
        ExprNode convert{.op = ExprOp::Convert, .type = type, .a = index};
        convert.firstToken = Node(index).firstToken;
        convert.lastToken = Node(index).lastToken;
        return Add(convert);
    }
    // An operator between a and b: its token follows a's last.
    std::int32_t Binary(ExprOp op, ValueType type, std::int32_t a, std::int32_t b) {
        ExprNode node{.op = op, .type = type, .a = a, .b = b};
        node.firstToken = Node(a).firstToken;
        node.lastToken = Node(b).lastToken;
        // Binaries takes the operator right after the left operand's tokens; a parenthesized
        // operand is widened to its ")", so this still holds.
        node.token = Node(a).lastToken + 1;
        return Add(node);
    }
    // A prefix operator whose token was just taken.
    std::int32_t Prefix(ExprOp op, ValueType type, std::int32_t operand, std::int32_t token) {
        ExprNode node{.op = op, .type = type, .a = operand};
        node.firstToken = node.token = token;
        node.lastToken = Node(operand).lastToken;
        return Add(node);
    }
    // The larger ValueType enumerator, so the result follows the enum's declared order.
    static ValueType Common(ValueType a, ValueType b) { return std::max(a, b); }

    // Recursion on the right makes "=" group from the right: "a = b = 1" is a = (b = 1), each
    // right side converted to its left side's type. A left side that is no variable or element,
    // such as "x + 1", fails after it was read.
    std::int32_t Assignment() {
        const std::int32_t left = Binaries(kOrLevel);
        if (!TakePunct("=")) {
            return left;
        }
        const ExprOp op = Node(left).op;
        if (op != ExprOp::Variable && op != ExprOp::Element) {
            Fail("the left side of \"=\" is no variable");
        }
        const std::int32_t right = Assignment();
        return Binary(ExprOp::Assign, Node(left).type, left, Converted(right, Node(left).type));
    }

    // How tightly C's binary operators bind, loosest first; every one of them groups from
    // the left.
    enum Level : int { kNoOperator, kOrLevel, kAndLevel, kEqualityLevel, kRelationLevel, kAdditiveLevel, kMultiplicativeLevel };
    // The default level is below every real level, so a token that is no operator always ends a
    // Binaries loop.
    struct BinaryOperator {
        ExprOp op = ExprOp::Constant;
        int level = kNoOperator;
    };

    // The binary operator the token spells; level kNoOperator for any other token. One
    // look at the token instead of one at each level: most operands stand alone.
    BinaryOperator BinaryAt(const SourceToken& token) const {
        if (token.kind != TokenKind::Punct) {
            return {};
        }
        const char* spelling = tree_.source.data() + token.text;
        const bool pair = token.end - token.text == 2;
        const bool equalsSecond = pair && spelling[1] == '=';
        switch (spelling[0]) {
        // Only the pair "||" reaches here, since Tokenize refuses a single "|"; "&" likewise.
        case '|':
            return {ExprOp::Or, kOrLevel};
        case '&':
            return {ExprOp::And, kAndLevel};
        case '=':
            return equalsSecond ? BinaryOperator{ExprOp::Equal, kEqualityLevel} : BinaryOperator{};
        case '!':
            return equalsSecond ? BinaryOperator{ExprOp::NotEqual, kEqualityLevel} : BinaryOperator{};
        case '<':
            return {equalsSecond ? ExprOp::LessEqual : ExprOp::Less, kRelationLevel};
        case '>':
            return {equalsSecond ? ExprOp::GreaterEqual : ExprOp::Greater, kRelationLevel};
        case '+':
            // "++" or "--" is no operator, so the expression ends before it and Whole reports the
            // text after it.
            return pair ? BinaryOperator{} : BinaryOperator{ExprOp::Add, kAdditiveLevel};
        case '-':
            return pair ? BinaryOperator{} : BinaryOperator{ExprOp::Subtract, kAdditiveLevel};
        case '*':
            return {ExprOp::Multiply, kMultiplicativeLevel};
        case '/':
            return {ExprOp::Divide, kMultiplicativeLevel};
        case '%':
            return {ExprOp::Remainder, kMultiplicativeLevel};
        default:
            return {};
        }
    }

    // An operand followed by binary operators that bind at least as tightly as level, each
    // taking the operand to its right with what binds tighter still.
    std::int32_t Binaries(int level) {
        // Each operator's right side takes only tighter operators. "1 - 2 - 3": the right of the
        // first "-" stops before the second, giving (1 - 2) - 3; "1 + 2 * 3": the right of "+"
        // takes 2 * 3.
        std::int32_t left = Unary();
        for (;;) {
            const BinaryOperator binary = BinaryAt(Peek());
            if (binary.level < level) {
                return left;
            }
            ++next_;
            const std::int32_t right = Binaries(binary.level + 1);
            left = Combined(binary, left, right);
        }
    }

    std::int32_t Combined(BinaryOperator binary, std::int32_t left, std::int32_t right) {
        switch (binary.level) {
        case kOrLevel:
        case kAndLevel:
            // Logical operands are not converted; C compares each with zero and the result is an
            // int.
            return Binary(binary.op, ValueType::Int, Value(left), Value(right));
        case kEqualityLevel:
        case kRelationLevel:
            return Comparison(binary.op, left, right);
        default:
            return Arithmetic(binary.op, left, right);
        }
    }

    std::int32_t Comparison(ExprOp op, std::int32_t left, std::int32_t right) {
        // Both sides are brought to the common type; the comparison itself gives an int 0 or 1.
        const ValueType common = Common(Node(Value(left)).type, Node(Value(right)).type);
        return Binary(op, ValueType::Int, Converted(left, common), Converted(right, common));
    }

    std::int32_t Arithmetic(ExprOp op, std::int32_t left, std::int32_t right) {
        const ValueType common = Common(Node(Value(left)).type, Node(Value(right)).type);
        // "%" with an int and a long is read, with a real refused, as C refuses it.
        if (op == ExprOp::Remainder && common == ValueType::Real) {
            Fail("\"%\" of a real");
        }
        return Binary(op, common, Converted(left, common), Converted(right, common));
    }

    std::int32_t Unary() {
        // Kept so that a prefix node's span starts at its operator token.
        const std::int32_t first = next_;
        if (TakePunct("-")) {
            const std::int32_t operand = Value(Unary());
            return Prefix(ExprOp::Negate, Node(operand).type, operand, first);
        }
        if (TakePunct("+")) {
            // A unary plus makes no node: the operand is only widened over the "+".
            return Widen(Value(Unary()), first);
        }
        if (TakePunct("!")) {
            return Prefix(ExprOp::Not, ValueType::Int, Value(Unary()), first);
        }
        // "(x)" with a variable x is no cast, since only int, long and double are taken; Primary
        // then reads it as parentheses.
        if (const std::optional<ValueType> cast = Cast()) {
            // A cast to the operand's own type makes no node: its tokens go to the operand.
            return Widen(Converted(Unary(), *cast), first);
        }
        return Postfix(Primary());
    }

    // "(int)", "(long)" or "(double)" ahead: the cast's type.
    std::optional<ValueType> Cast() {
        // Ahead(2) is read only when Ahead(1) is a Name, so at most the End token is reached.
        if (!IsPunct(Peek(), "(") || Ahead(1).kind != TokenKind::Name || !IsPunct(Ahead(2), ")")) {
            return std::nullopt;
        }
        const std::string_view word = Text(Ahead(1));
        const std::optional<ValueType> type = word == "int"      ? std::optional(ValueType::Int)
                                              : word == "long"   ? std::optional(ValueType::Long)
                                              : word == "double" ? std::optional(ValueType::Real)
                                                                 : std::nullopt;
        if (type) {
            next_ += 3;
        }
        return type;
    }

    // A whole array given a subscript in literal text.
    std::int32_t Postfix(std::int32_t operand) {
        // Only a whole array read from a plain name is subscripted here; an array item carries its
        // own index.
        if (Node(operand).op == ExprOp::Array && TakePunct("[")) {
            const std::int32_t index = Assignment();
            Expect("]");
            const std::int32_t element = Element(Node(operand).variable, Node(operand).slot, index);
            // The element node is the last one added, since Element adds it after its index; it
            // takes the array name as its token.
            tree_.nodes.back().token = Node(operand).token;
            return Widen(element, Node(operand).firstToken, Taken());
        }
        return operand;
    }

    std::int32_t Primary() {
        // The token is taken before the switch, so End falls to the default branch and fails.
        const std::int32_t at = next_++;
        const SourceToken& token = tree_.Token(at);
        switch (token.kind) {
        case TokenKind::Number:
            return Number(at);
        case TokenKind::Item:
            return Item(at);
        case TokenKind::Name:
            return Name(at);
        case TokenKind::Punct:
            if (IsPunct(token, "(")) {
                const std::int32_t inner = Assignment();
                Expect(")");
                return Widen(inner, at, Taken());
            }
            Fail("\"" + std::string(Text(token)) + "\" where a value belongs");
        default:
            Fail("the expression ends too early");
        }
    }

    std::int32_t Number(std::int32_t at) {
        const std::string_view text = Text(tree_.Token(at));
        // "0x1e" has an "e" yet is a hexadecimal integer, since real is tested only when hex is
        // false.
        const bool hex = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        const bool real = !hex && text.find_first_of(".eE") != std::string_view::npos;
        if (real) {
            ExprNode node{.type = ValueType::Real};
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), node.real);
            // A text from_chars does not fully consume fails, so "1.5f" is refused.
            if (error != std::errc() || end != text.data() + text.size()) {
                Fail("no real number C reads: " + std::string(text));
            }
            return AddLeaf(node, at);
        }
        std::string_view digits = text;
        bool longSuffix = false;
        // Example: "1LL" keeps digits "1", prefix and suffix 2 bytes, accepted; "1LLL" has 3 and
        // fails the size test below, "0x1LL" has 4 and passes.
        while (!digits.empty() && (digits.back() == 'l' || digits.back() == 'L')) {
            digits.remove_suffix(1);
            longSuffix = true;
        }
        // A leading 0 with more digits is octal, so "08" fails at the 8; a lone "0" is decimal.
        const int base = hex ? 16 : digits.size() > 1 && digits[0] == '0' ? 8 : 10;
        if (hex) {
            digits.remove_prefix(2);
        }
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || text.size() - digits.size() > (hex ? 4u : 2u) ||
            value > static_cast<std::uint64_t>(LLONG_MAX)) {
            Fail("no integer C reads as int or long: " + std::string(text));
        }
        // An unsuffixed decimal is the first of int, long that holds it; octal and hex would
        // pass through unsigned int, which the interpreter does not hold.
        ExprNode node{.type = ValueType::Long, .integer = static_cast<std::int64_t>(value)};
        // With a 32-bit int: "2147483648" unsuffixed becomes a long, "0x80000000" fails as
        // unsigned, and "0x100000000" becomes a long.
        if (!longSuffix && value <= INT_MAX) {
            node.type = ValueType::Int;
        } else if (!longSuffix && base != 10 && value <= UINT_MAX) {
            Fail("an unsigned int constant: " + std::string(text));
        }
        return AddLeaf(node, at);
    }

    std::int32_t Item(std::int32_t at) {
        const std::string_view item = Text(tree_.Token(at));
        // The payload has at least one byte, since Tokenize refused empty items.
        const std::string_view payload = item.substr(kItemMarker.size(), item.size() - 2 * kItemMarker.size());
        switch (payload[0]) {
        case 'v':
            return VariableItem(payload.substr(1), at);
        case 'f':
            return FunctionItem(payload.substr(1), at);
        default:
            // A boolean item outside a condition renders as true or false, which C does not
            // know; in a condition it was made TRUE or FALSE (1 or 0) before reading.
            Fail("an item that renders as no C value");
        }
    }

    std::int32_t VariableItem(std::string_view payload, std::int32_t at) {
        // The identifier ends at the first "|"; without one, or with an empty identifier, the
        // variable is unknown.
        const std::size_t bar = FindCharacter(payload, '|');
        const ExpressionReader::Known known =
            bar == std::string_view::npos ? ExpressionReader::Known{} : reader_.FindById(payload.substr(0, bar));
        const CVariable* variable = known.variable;
        if (variable == nullptr || bar == 0) {
            Fail("an unknown variable");
        }
        if (!variable->IsArray()) {
            return Scalar(*variable, known.slot, at);
        }
        const std::string_view suffix = payload.substr(bar + 1);
        const std::size_t open = suffix.starts_with('!') ? FindMarker(suffix, '!', '&') : std::string_view::npos;
        // The escaped index lies between the two bytes at open and the two bytes at close, as the
        // substr below takes it.
        const std::size_t close = open == std::string_view::npos ? open : FindMarker(suffix, '&', '!', open + 2);
        if (close == std::string_view::npos) {
            Fail("an array element without its index");
        }
        // The index is read from the end of the source, as tokens of a list of its own;
        // payload points into the source and is not used once it grows.
        const std::string_view escaped = suffix.substr(open + 2, close - open - 2);
        const std::size_t begin = tree_.source.size();
        // The offset is taken before reserve, which may move the source and leave escaped pointing
        // at freed memory; the view is rebuilt from the offset after it.
        const auto from = static_cast<std::size_t>(escaped.data() - tree_.source.data());
        // Unescaped, the index keeps its length: with room for it made first, it is appended
        // from its own place in the source, which the appending never moves.
        tree_.source.reserve(begin + escaped.size());
        AppendUnescapedIndex(tree_.source, std::string_view(tree_.source).substr(from, escaped.size()));
        const auto first = static_cast<std::int32_t>(tree_.tokens.size());
        // The index's tokens go after the current list and end with their own End token; the outer
        // Parser's next_ is an index and stays valid.
        Tokenize(tree_, begin);
        // The item token records where its index's tokens start.
        tree_.tokens[static_cast<std::size_t>(at)].inner = first;
        Parser inner(reader_, tree_, first);
        const std::int32_t element = Element(variable, known.slot, inner.Whole());
        tree_.nodes.back().token = at;
        // The whole element spans only its item token.
        return Widen(element, at, at);
    }

    std::int32_t Scalar(const CVariable& variable, int slot, std::int32_t at) {
        ExprNode node{.op = ExprOp::Variable, .type = TypeOfVariable(variable.type), .slot = slot, .variable = &variable};
        return AddLeaf(node, at);
    }

    // An element node; its caller gives it its tokens.
    std::int32_t Element(const CVariable* array, int slot, std::int32_t index) {
        // An int or long index is read; a real one is refused.
        const ValueType indexType = Node(Value(index)).type;
        if (indexType == ValueType::Real) {
            Fail("an array index that is a real");
        }
        ExprNode node{.op = ExprOp::Element,
                      .type = TypeOfVariable(array->ElementType()),
                      .a = index,
                      .slot = slot,
                      .variable = array};
        return Add(node);
    }

    int Slot(const CVariable& variable) const { return reader_.Slot(variable); }

    std::int32_t FunctionItem(std::string_view name, std::int32_t at) {
        const auto shape = std::find_if(kFunctions.begin(), kFunctions.end(), [name](const FunctionShape& f) { return f.name == name; });
        if (shape == kFunctions.end()) {
            Fail("a function the catalogue does not hold: " + std::string(name));
        }
        ExprNode node{.op = ExprOp::Function, .type = shape->result, .function = shape->function};
        node.firstToken = node.lastToken = node.token = at;
        // A function without arguments takes no parentheses after its item.
        if (shape->arguments > 0) {
            Expect("(");
            // Arguments are converted to the catalogue's type, so mod(7.5, 2) cuts 7.5 to an int.
            node.a = Converted(Assignment(), shape->argumentType);
            if (shape->arguments > 1) {
                Expect(",");
                node.b = Converted(Assignment(), shape->argumentType);
            }
            Expect(")");
            node.lastToken = Taken();
        }
        return Add(node);
    }

    std::int32_t Name(std::int32_t at) {
        const std::string_view name = Text(tree_.Token(at));
        // A name directly followed by "(" is always read as a call, never as a variable.
        if (TakePunct("(")) {
            return Call(name, at);
        }
        const CVariable* variable = routine_.FindVariableByName(name);
        // The found variable's name must equal the word byte for byte.
        if (variable == nullptr || variable->name != name) {
            Fail("a word that names no variable: " + std::string(name));
        }
        if (!variable->IsArray()) {
            return Scalar(*variable, Slot(*variable), at);
        }
        // A whole array is a node of its own, which Value refuses except where Postfix subscripts
        // it or Call passes it.
        ExprNode node{.op = ExprOp::Array, .type = TypeOfVariable(variable->ElementType()), .slot = Slot(*variable), .variable = variable};
        return AddLeaf(node, at);
    }

    // name points into the source: it is not used once the arguments are read.
    std::int32_t Call(std::string_view name, std::int32_t at) {
        const CRoutine* callee = routine_.document != nullptr ? routine_.document->FindRoutine(name) : nullptr;
        // Without a document no routine is found; main is never called.
        if (callee == nullptr || callee->name == "main") {
            Fail("a call of no routine of the program: " + std::string(name));
        }
        // Nested calls add their own arguments to tree_.arguments while these are read, so these
        // are collected here and appended afterwards as one run.
        std::vector<std::int32_t> arguments;
        if (!TakePunct(")")) {
            do {
                arguments.push_back(Assignment());
            } while (TakePunct(","));
            Expect(")");
        }
        if (arguments.size() != callee->arguments.size()) {
            Fail("a call with the wrong number of arguments");
        }
        std::size_t i = 0;
        for (const auto& parameter : callee->arguments) {
            std::int32_t& argument = arguments[i++];
            if (parameter->IsArray()) {
                const ExprNode& given = Node(argument);
                // An array argument must be a whole array whose variable type equals the
                // parameter's.
                if (given.op != ExprOp::Array || given.variable->type != parameter->type) {
                    Fail("an array argument that is no array of the parameter's type");
                }
            } else {
                // Scalar arguments are converted to the parameter's type, as C does for a
                // prototyped call.
                argument = Converted(argument, TypeOfVariable(parameter->type));
            }
        }
        const ValueType result = callee->returnType == -1 ? ValueType::Void : TypeOfVariable(callee->returnType);
        ExprNode node{.op = ExprOp::Call,
                      .type = result,
                      .first = static_cast<std::int32_t>(tree_.arguments.size()),
                      .count = static_cast<std::int32_t>(arguments.size()),
                      .routine = callee};
        // The call's span runs from its name to its ")".
        node.firstToken = node.token = at;
        node.lastToken = Taken();
        tree_.arguments.insert(tree_.arguments.end(), arguments.begin(), arguments.end());
        return Add(node);
    }

    const ExpressionReader& reader_;
    const CRoutine& routine_;
    ExpressionTree& tree_;
    std::int32_t next_;
};

// The relation's item text as the generator renders it: its first two characters,
// whatever they are, taken as the opening marker.
std::string Marked(std::string_view text) {
    // The first two bytes are replaced by the item marker; a text shorter than that becomes the
    // marker alone.
    return std::string(kItemMarker).append(text.substr(std::min<std::size_t>(2, text.size())));
}

// One relation as expression text whose C rendering is the generator's.
std::string RelationExpression(std::string_view relation) {
    std::string replaced(relation);
    // Everything from six bytes before the true item on is replaced by "1"; for the false item,
    // from seven bytes before, by "0".
    if (const std::size_t pos = replaced.find(kTrueItem); pos != std::string::npos) {
        replaced = replaced.substr(0, pos >= 6 ? pos - 6 : 0) + "1";
    }
    if (const std::size_t pos = replaced.find(kFalseItem); pos != std::string::npos) {
        replaced = replaced.substr(0, pos >= 7 ? pos - 7 : 0) + "0";
    }
    std::string_view text = replaced;
    // A relation without any item is read as it stands.
    if (FindItemMarker(text) == std::string_view::npos) {
        return replaced;
    }
    // The first two bytes are skipped as the opening marker, then the closing one is searched.
    std::string_view rest = text.substr(std::min<std::size_t>(2, text.size()));
    const std::size_t close = FindItemMarker(rest);
    if (close == std::string_view::npos) {
        return replaced;  // the reader finds the item without its closing marker
    }
    const std::size_t itemLength = close + kItemMarker.size();
    std::string result = Marked(text.substr(0, 2 + itemLength));
    rest.remove_prefix(itemLength);
    const int code = rest.empty() ? -1 : rest.front() - '0';
    if (code < 0 || code >= static_cast<int>(kRelationOperators.size())) {
        return result + "??";
    }
    result += kRelationOperators[static_cast<std::size_t>(code)];
    rest.remove_prefix(1);
    // A right operand holding an item has its first two bytes re-marked; a literal one is kept as
    // it is.
    return result + (FindItemMarker(rest) == std::string_view::npos ? std::string(rest) : Marked(rest));
}

}  // namespace

ExpressionTree ExpressionReader::Read(std::string_view text) const {
    ExpressionTree tree;
    Read(text, tree);
    return tree;
}

void ExpressionReader::Read(std::string_view text, ExpressionTree& into) const {
    // The tree is emptied first, so a reused tree carries nothing over from an earlier read.
    into.nodes.clear();
    into.arguments.clear();
    into.tokens.clear();
    into.error.clear();
    into.root = -1;
    try {
        into.source.assign(text);
        // Items are long and a token stands for a few characters: room for all of them at once.
        into.tokens.reserve(text.size() / 3 + 2);
        into.nodes.reserve(text.size() / 3 + 2);
        Tokenize(into, 0);
        Parser parser(*this, into, 0);
        into.root = parser.Whole();
    } catch (const ReadError& error) {
        // On any failure the tree is left empty with root -1 and only the reason kept; the Parser
        // may have added nodes and tokens before it threw.
        into.nodes.clear();
        into.arguments.clear();
        into.tokens.clear();
        into.source.clear();
        into.root = -1;
        into.error = error.reason;
    }
}

std::string ExpressionReader::ConditionExpression(const COrderCondition& node) {
    // The count is clamped to 0 to kMaxConditions; with 0 the text is empty, which the reader
    // refuses as ending too early.
    const int count = std::clamp(node.conditionCount, 0, COrderCondition::kMaxConditions);
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += node.andMode != 0 ? " && " : " || ";
        }
        text += RelationExpression(node.conditions[static_cast<std::size_t>(i)]);
    }
    return text;
}

ExpressionTree ExpressionReader::ReadCondition(const COrderCondition& node) const {
    return Read(ConditionExpression(node));
}

void ExpressionReader::FileVariables() const {
    // Set first, so the lookups this filing makes through EntryOf do not start another filing.
    filed_ = true;
    const std::size_t count = routine_.arguments.size() + routine_.locals.size();
    // The table is a power of two of at least 2 * count + 2 entries, so fewer than half are taken
    // and every probe ends at an empty entry. Example: 3 variables need 8 entries, 4 need 16.
    byId_.assign(std::bit_ceil(2 * count + 2), IdEntry{});
    int slot = 0;
    for (const VariableTable* table : {&routine_.arguments, &routine_.locals}) {
        for (const auto& entry : *table) {
            // Slots number the arguments from 0 and then the locals, in table order.
            slots_.emplace(entry.get(), slot);
            // An own variable takes the place of an argument with the same identifier.
            IdEntry& filed = EntryOf(entry->id);
            filed = IdEntry{entry->id, Known{entry.get(), slot}};
            ++slot;
        }
    }
}

namespace {

// The comparison of two identifiers of a few digits, byte by byte: a call of the library's
// comparison costs more than the bytes it compares.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Open addressing with linear probing: returns the entry holding id or the empty entry where it
// would go, so an unknown id yields an empty Known.
ExpressionReader::IdEntry& ExpressionReader::EntryOf(std::string_view id) const {
    // FNV-1a over the identifier's bytes, its high bits taken by a Fibonacci step.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : id) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    const std::size_t mask = byId_.size() - 1;
    // The high bits of the product pick the start; the mask wraps each step to the table's size.
    for (std::size_t at = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & mask;; at = (at + 1) & mask) {
        IdEntry& entry = byId_[at];
        // An empty entry is recognised by its identifier view having no data pointer.
        if (entry.id.data() == nullptr || SameBytes(entry.id, id)) {
            return entry;
        }
    }
}

ExpressionReader::Known ExpressionReader::FindById(std::string_view id) const {
    // The table is built on the first lookup, not when the reader is made.
    if (!filed_) {
        FileVariables();
    }
    return EntryOf(id).known;
}

int ExpressionReader::Slot(const CVariable& variable) const {
    if (!filed_) {
        FileVariables();
    }
    const auto found = slots_.find(&variable);
    // -1 for a variable that is neither an argument nor a local of this routine.
    return found != slots_.end() ? found->second : -1;
}

// The same numbering as FileVariables, arguments first and then locals, found by a linear scan and
// without a table, so it needs no reader.
int ExpressionReader::SlotOf(const CRoutine& routine, const CVariable& variable) {
    int slot = 0;
    for (const VariableTable* table : {&routine.arguments, &routine.locals}) {
        for (const auto& entry : *table) {
            if (entry.get() == &variable) {
                return slot;
            }
            ++slot;
        }
    }
    return -1;
}

}  // namespace expr
