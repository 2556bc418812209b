#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Type codes of variables; codes 8 to 13 are arrays of the scalar code minus 7.
enum VariableType : int {
    TYPE_VOID = 0,
    TYPE_INT = 1,
    TYPE_LONG = 2,
    TYPE_REAL = 3,
    TYPE_CHAR = 4,
    TYPE_TEXT = 5,
    TYPE_BOOL = 6,
    TYPE_ARRAY_OFFSET = 7,
};

constexpr bool IsArrayType(int type) { return type > TYPE_ARRAY_OFFSET; }
// The type code of one value of the type: an array's element type, a scalar's own.
constexpr int ElementTypeOf(int type) { return IsArrayType(type) ? type - TYPE_ARRAY_OFFSET : type; }

// The comment that marks a counted loop's index variable, which the loop made for itself.
inline constexpr std::string_view kLoopIndexComment = "loopindex*";
constexpr bool IsValidVariableType(int type) {
    return (type >= TYPE_VOID && type <= TYPE_BOOL) || (type >= TYPE_INT + TYPE_ARRAY_OFFSET && type <= TYPE_BOOL + TYPE_ARRAY_OFFSET);
}

// A declared variable of a routine. Expression texts refer to it by id, never by name.
class CVariable {
public:
    CVariable() = default;
    CVariable(std::string name, int type, std::string comment, std::string id);
    virtual ~CVariable() = default;
    CVariable(const CVariable&) = delete;
    CVariable& operator=(const CVariable&) = delete;

    bool IsArray() const { return IsArrayType(type); }
    // The type code of one element (of the variable itself when it is no array).
    int ElementType() const { return ElementTypeOf(type); }
    bool IsLoopIndex() const { return comment == kLoopIndexComment; }
    // Elements of an array; 0 for a single variable.
    virtual int GetCount() const { return 0; }

    const std::string& GetName() const { return name; }
    const std::string& GetId() const { return id; }
    int GetType() const { return type; }
    const std::string& GetComment() const { return comment; }

    std::string name;
    std::string id;  // decimal identifier issued by the routine; the table key
    std::int32_t type = TYPE_VOID;
    std::string comment;  // kLoopIndexComment marks a counted loop's index variable
};
