#pragma once

#include <QIcon>
#include <QString>
#include <QTreeWidget>

class CRoutine;

// The list of a routine's variables: one row per variable, sorted by name, with the
// columns "変数名" (with an icon for the type), "型" and "コメント". The index variables
// of counted loops are not listed. Single selection. The name and type columns start at
// 70 and 40 pixels and widen to fit what they show.
class CVariableListControl : public QTreeWidget {
    Q_OBJECT

public:
    // What each row keeps beside its texts, in column 0.
    enum Role {
        NameRole = Qt::UserRole,  // the name as CP932 bytes (QByteArray)
        IdRole,                   // the identifier (QByteArray)
        TypeRole,                 // the type code (int)
    };

    explicit CVariableListControl(QWidget* parent = nullptr);

    // Lists the routine's local variables (without loop indexes) and its arguments;
    // empty for no routine.
    void Fill(const CRoutine* routine);

    // "整数", "実数配列", ...; "不明" for a code no variable can have.
    static QString TypeName(int type);
    // A 16 x 16 badge per type code; arrays are drawn as a stack of two cards.
    static QIcon TypeIcon(int type);
};
