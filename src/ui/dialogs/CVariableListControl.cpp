#include "ui/dialogs/CVariableListControl.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <vector>

#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/Cp932.h"
#include "ui/dialogs/QtText.h"

namespace {

constexpr int kLastTypeCode = TYPE_BOOL + TYPE_ARRAY_OFFSET;  // 13

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Names are compared without regard to case, then byte by byte, so that "a" and "A"
// stand next to each other in a fixed order.
bool NameBefore(const std::string& left, const std::string& right) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    const auto lessIgnoringCase = [&](char a, char b) {
        return lower(static_cast<unsigned char>(a)) < lower(static_cast<unsigned char>(b));
    };
    if (std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), lessIgnoringCase)) {
        return true;
    }
    if (std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(), lessIgnoringCase)) {
        return false;
    }
    return left < right;
}

struct Badge {
    QRgb colour;
    const char* glyph;
};

// The badges of the scalar type codes 0 to 6; arrays use the badge of their element type.
constexpr std::array<Badge, TYPE_BOOL + 1> kBadges = {{
    {0x808080, "無"},  // void
    {0x2563c8, "整"},  // integer
    {0x1a3a86, "長"},  // long
    {0x1f8a3a, "実"},  // real
    {0xc86e10, "字"},  // character
    {0x8040b8, "文"},  // text
    {0xc03030, "真"},  // boolean
}};
constexpr Badge kUnknownBadge = {0xa0a0a0, "?"};

// One card of a badge: a rounded square in the colour with a white glyph.
void DrawCard(QPainter& painter, const QRectF& rect, const QColor& colour, const char* glyph, int glyphSize) {
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, 2.5, 2.5);
    if (glyph != nullptr) {
        QFont font;
        font.setPixelSize(glyphSize);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect, Qt::AlignCenter, QString::fromUtf8(glyph));
    }
}

// The badge drawn in a 16 x 16 square (the painter may be scaled).
void DrawBadge(QPainter& painter, int type) {
    const bool known = type >= TYPE_VOID && type <= kLastTypeCode;
    const bool array = known && type >= TYPE_ARRAY_OFFSET;
    const Badge& badge = known ? kBadges[static_cast<std::size_t>(array ? type - TYPE_ARRAY_OFFSET : type)] : kUnknownBadge;
    const QColor colour = QColor::fromRgb(badge.colour);
    if (!array) {
        DrawCard(painter, QRectF(0.5, 0.5, 15, 15), colour, badge.glyph, 13);
        return;
    }
    // An array: cards piled up towards the lower right, the glyph on the front one.
    DrawCard(painter, QRectF(4.5, 4.5, 11, 11), colour.lighter(150), nullptr, 0);
    DrawCard(painter, QRectF(2.5, 2.5, 11, 11), colour.lighter(125), nullptr, 0);
    DrawCard(painter, QRectF(0.5, 0.5, 11, 11), colour, badge.glyph, 10);
}

QPixmap BadgePixmap(int type, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / 16.0, size / 16.0);
    DrawBadge(painter, type);
    return pixmap;
}

}  // namespace

CVariableListControl::CVariableListControl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("変数名"), QStringLiteral("型"), QStringLiteral("コメント")});
    setColumnWidth(0, 70);
    setColumnWidth(1, 40);
    setColumnWidth(2, 180);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    setSortingEnabled(false);  // Fill puts the rows in order
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
}

QString CVariableListControl::TypeName(int type) {
    static const std::array<const char*, kLastTypeCode + 1> names = {
        "void",     "整数",     "整数",     "実数",     "文字",     "文章",     "真偽",
        "void配列", "整数配列", "整数配列", "実数配列", "文字配列", "文章配列", "真偽配列",
    };
    if (type < 0 || type > kLastTypeCode) {
        return QStringLiteral("不明");
    }
    return QString::fromUtf8(names[static_cast<std::size_t>(type)]);
}

QIcon CVariableListControl::TypeIcon(int type) {
    // Drawn once per code; the last entry serves every unknown code.
    static std::array<QIcon, kLastTypeCode + 2> icons;
    const int index = type >= TYPE_VOID && type <= kLastTypeCode ? type : kLastTypeCode + 1;
    QIcon& icon = icons[static_cast<std::size_t>(index)];
    if (icon.isNull()) {
        icon.addPixmap(BadgePixmap(type, 16));
        icon.addPixmap(BadgePixmap(type, 32));
    }
    return icon;
}

void CVariableListControl::Fill(const CRoutine* routine) {
    clear();
    if (routine == nullptr) {
        return;
    }
    std::vector<const CVariable*> variables;
    for (const auto& variable : routine->locals) {
        if (!variable->IsLoopIndex()) {
            variables.push_back(variable.get());
        }
    }
    for (const auto& variable : routine->arguments) {
        variables.push_back(variable.get());
    }
    std::stable_sort(variables.begin(), variables.end(),
                     [](const CVariable* a, const CVariable* b) { return NameBefore(a->name, b->name); });

    QList<QTreeWidgetItem*> rows;
    for (const CVariable* variable : variables) {
        auto* row = new QTreeWidgetItem({qttext::FromCp932(variable->name), TypeName(variable->type), qttext::FromCp932(variable->comment)});
        row->setIcon(0, TypeIcon(variable->type));
        row->setData(0, NameRole, Bytes(variable->name));
        row->setData(0, IdRole, Bytes(variable->id));
        row->setData(0, TypeRole, static_cast<int>(variable->type));
        rows.append(row);
    }
    addTopLevelItems(rows);
    // The classic widths cut longer names and "整数配列" to a single character: the name
    // and type columns grow until their texts fit.
    for (int column : {0, 1}) {
        setColumnWidth(column, std::max(columnWidth(column), sizeHintForColumn(column)));
    }
}
