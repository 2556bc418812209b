// The variable list: its columns, which variables it lists and in which order, and the
// name and icon of every type code.

#include <QHeaderView>
#include <QImage>
#include <QtTest>
#include <memory>

#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"
#include "ui/dialogs/CVariableListControl.h"

namespace {

// Gathers one column's text from every top-level row in row order, so a whole column can be
// compared against a single QStringList.
QStringList Column(const QTreeWidget& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        texts << list.topLevelItem(row)->text(column);
    }
    return texts;
}

// The identifier is passed through unchanged, so a test can read it back from IdRole. QVERIFY
// inside this void helper only returns from the helper, so a refused Add fails the test but the
// caller keeps running.
void AddArgument(CRoutine& routine, std::string name, int type, std::string id) {
    QVERIFY(routine.arguments.Add(std::make_unique<CVariable>(std::move(name), type, "", std::move(id))));
}

}  // namespace

class VariableListControlTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the widget as built, before any Fill: the three header titles, the starting widths
    // 70, 40 and 180, single selection and 16x16 icons.
    void hasThreeColumnsAndSingleSelection() {
        CVariableListControl list;
        QCOMPARE(list.columnCount(), 3);
        const QTreeWidgetItem* header = list.headerItem();
        QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2)}),
                 QStringList({QStringLiteral("変数名"), QStringLiteral("型"), QStringLiteral("コメント")}));
        QCOMPARE(list.columnWidth(0), 70);
        QCOMPARE(list.columnWidth(1), 40);
        QCOMPARE(list.columnWidth(2), 180);
        QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list.iconSize(), QSize(16, 16));
    }

    // Locals and arguments are merged into one list sorted without regard to case. Both locals
    // whose comment is "loopindex*" are left out. Locals take identifiers in the order they are
    // added, loop indexes included: zeta 1, loop00 2, Beta 3.
    void listsLocalsWithoutLoopIndexesAndArgumentsSortedByName() {
        CRoutine routine;
        routine.AddVariable("zeta", TYPE_INT, "");
        routine.AddVariable("loop00", TYPE_INT, "loopindex*");
        routine.AddVariable("Beta", TYPE_REAL, cp932::Literal("合計（円）"));
        routine.AddArrayVariable("alpha", TYPE_INT + TYPE_ARRAY_OFFSET, "", 10);
        routine.AddVariable("loop01", TYPE_INT, "loopindex*");
        AddArgument(routine, "count", TYPE_INT, "1");
        AddArgument(routine, "Abc", TYPE_REAL, "2");

        CVariableListControl list;
        list.Fill(&routine);
        QCOMPARE(Column(list, 0), QStringList({"Abc", "alpha", "Beta", "count", "zeta"}));
        QCOMPARE(Column(list, 1), QStringList({"実数", "整数配列", "実数", "整数", "整数"}));
        QCOMPARE(Column(list, 2), QStringList({"", "", "合計（円）", "", ""}));
        // Row 2 is Beta after sorting. Its IdRole holds "3" and its TypeRole holds the raw type
        // code.
        const QTreeWidgetItem* beta = list.topLevelItem(2);
        QCOMPARE(beta->data(0, CVariableListControl::IdRole).toByteArray(), QByteArray("3"));
        QCOMPARE(beta->data(0, CVariableListControl::TypeRole).toInt(), int(TYPE_REAL));
        QCOMPARE(list.topLevelItem(0)->data(0, CVariableListControl::IdRole).toByteArray(), QByteArray("2"));

        // Filling again replaces the rows; no routine, or only loop indexes, lists nothing.
        routine.AddVariable("extra", TYPE_INT, "");
        list.Fill(&routine);
        // Five rows before plus "extra" gives 6. If the old rows were kept instead of replaced,
        // the count would be 11.
        QCOMPARE(list.topLevelItemCount(), 6);
        list.Fill(nullptr);
        QCOMPARE(list.topLevelItemCount(), 0);
        CRoutine loopsOnly;
        loopsOnly.AddVariable("loop00", TYPE_INT, "loopindex*");
        list.Fill(&loopsOnly);
        QCOMPARE(list.topLevelItemCount(), 0);
    }

    // Names that are equal when case is ignored come upper case first ("A" before "a", "B" before
    // "b"). "A1" follows both spellings of "A" because it is longer.
    void namesThatDifferOnlyInCaseKeepAFixedOrder() {
        CRoutine routine;
        routine.AddVariable("b", TYPE_INT, "");
        routine.AddVariable("a", TYPE_INT, "");
        routine.AddVariable("B", TYPE_INT, "");
        routine.AddVariable("A1", TYPE_INT, "");
        routine.AddVariable("A", TYPE_INT, "");
        CVariableListControl list;
        list.Fill(&routine);
        QCOMPARE(Column(list, 0), QStringList({"A", "a", "A1", "B", "b"}));
    }

    // A one-letter name leaves the starting widths in place. Only the name and type columns grow
    // to fit; the comment column stays at 180.
    void nameAndTypeColumnsWidenToShowTheirTexts() {
        CRoutine routine;
        routine.AddVariable("x", TYPE_INT, "");
        CVariableListControl list;
        list.Fill(&routine);
        QCOMPARE(list.columnWidth(0), 70);
        QCOMPARE(list.columnWidth(2), 180);

        routine.AddArrayVariable("WWWWWWWW", TYPE_REAL + TYPE_ARRAY_OFFSET, "", 4);
        list.Fill(&routine);
        const QFontMetrics metrics(list.font());
        // The extra 16 leaves room for the 16-pixel icon drawn before the name in column 0.
        QVERIFY(list.columnWidth(0) >= 16 + metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")));
        QVERIFY(list.columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("実数配列")));
        QCOMPARE(list.columnWidth(2), 180);
    }

    // Codes 0 to 13 each have a name, and the second seven carry the array suffix. Codes 1 and 2
    // share the same name. Any code outside the table, such as 14 or -1, is named 不明.
    void everyTypeCodeHasItsNameAndIcon_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        const char* names[] = {"void",     "整数",     "整数",     "実数",     "文字",     "文章",     "真偽",
                               "void配列", "整数配列", "整数配列", "実数配列", "文字配列", "文章配列", "真偽配列"};
        for (int type = 0; type <= 13; ++type) {
            QTest::addRow("%d", type) << type << QString::fromUtf8(names[type]);
        }
        QTest::newRow("unknown") << 14 << QStringLiteral("不明");
        QTest::newRow("negative") << -1 << QStringLiteral("不明");
    }
    // Codes above TYPE_ARRAY_OFFSET are added as three-element arrays and all other codes as
    // scalars, so each code reaches the list through the routine.
    void everyTypeCodeHasItsNameAndIcon() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(CVariableListControl::TypeName(type), name);

        CRoutine routine;
        if (type > TYPE_ARRAY_OFFSET) {
            routine.AddArrayVariable("v", type, "", 3);
        } else {
            routine.AddVariable("v", type, "");
        }
        CVariableListControl list;
        list.Fill(&routine);
        QCOMPARE(list.topLevelItem(0)->text(1), name);
        const QImage shown = list.topLevelItem(0)->icon(0).pixmap(16, 16).toImage();
        QCOMPARE(shown.size(), QSize(16, 16));
        // The row's icon must render to exactly the same 16x16 image as TypeIcon gives for that
        // code.
        QCOMPARE(shown, CVariableListControl::TypeIcon(type).pixmap(16, 16).toImage());
    }

    // Each of the 15 icons must differ from every earlier one. QImage equality compares pixels, so
    // a repeated image fails with its code number as the message.
    void iconsDifferFromCodeToCodeAndArraysFromScalars() {
        QList<QImage> images;
        for (int type = 0; type <= 14; ++type) {  // 14 stands for every unknown code
            const QImage image = CVariableListControl::TypeIcon(type).pixmap(16, 16).toImage();
            QVERIFY2(!images.contains(image), qPrintable(QString::number(type)));
            images << image;
        }
        // Something is drawn: the badge's colour reaches the corner regions.
        const QImage integer = images[TYPE_INT];
        // Opaque pixels near opposite corners of the integer icon show that the badge fills its
        // area.
        QVERIFY(qAlpha(integer.pixel(3, 3)) > 0);
        QVERIFY(qAlpha(integer.pixel(13, 13)) > 0);
        // An array is a pile of cards: its upper right corner is left empty.
        const QImage integers = images[TYPE_INT + TYPE_ARRAY_OFFSET];
        // The array icon leaves its top-right pixel fully transparent, while the scalar integer
        // icon is drawn next to that corner, so the two shapes can be told apart.
        QCOMPARE(qAlpha(integers.pixel(15, 0)), 0);
        QVERIFY(qAlpha(integer.pixel(14, 1)) > 0);
    }
};

// QTEST_MAIN creates the application object that the widgets under test need.
QTEST_MAIN(VariableListControlTest)
#include "VariableListControlTest.moc"
