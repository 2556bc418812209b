// The two dialogs of writing a source file: the language and the output file.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui/dialogs/CLanguageDialog.h"
#include "ui/dialogs/COutputFileDialog.h"

// Each dialog is built directly, with no seam.
class SourceFileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The list shows the languages in one order, while Language() returns each item's Qt::UserRole
    // code. So rows and codes differ (C is row 2 but code 1), and reordering rows must carry the
    // codes along.
    void languagesInTheirOrderWithTheirCodes() {
        CLanguageDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("言語選択"));
        QStringList labels;
        QList<int> codes;
        for (int row = 0; row < dialog.List().count(); ++row) {
            labels << dialog.List().item(row)->text();
            codes << dialog.List().item(row)->data(Qt::UserRole).toInt();
        }
        QCOMPARE(labels, QStringList({"Pascal", "Java (JDK1.1)", "C", "Fortran", "Basic", "Cobol"}));
        QCOMPARE(codes, QList<int>({0, 2, 1, 4, 5, 6}));
        QVERIFY(!dialog.OkButton().isEnabled());  // until an entry is chosen

        // Choosing a row is enough to enable OK; clicking OK then closes the dialog with Accepted.
        dialog.List().setCurrentRow(2);
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.OkButton().click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Language(), 1);  // C is the third entry and has code 1
    }

    // The item is made current before the signal is sent, as a real double click would do.
    // Emitting itemDoubleClicked directly runs the dialog's handler without any mouse events.
    void doubleClickConfirmsAtOnce() {
        CLanguageDialog dialog;
        QListWidgetItem* basic = dialog.List().item(4);
        dialog.List().setCurrentItem(basic);
        emit dialog.List().itemDoubleClicked(basic);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Basic is row 4 and carries code 5.
        QCOMPARE(dialog.Language(), 5);
    }

    // The constructor takes directory, file name and text form, in that order. OK is enabled
    // exactly while the file name is non-empty. Choice() returns the typed name with the directory
    // and form unchanged.
    void outputFileNeedsANameAndReturnsTheForm() {
        COutputFileDialog dialog({"/home/learner/", "abc.bas", TextForm::ShiftJisCrLf});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("出力ファイル"));
        QCOMPARE(dialog.FileNameEdit().text(), QStringLiteral("abc.bas"));
        QCOMPARE(dialog.DirectoryEdit().text(), QStringLiteral("/home/learner/"));
        QVERIFY(dialog.ShiftJisButton().isChecked());
        QCOMPARE(dialog.OkButton().text(), QStringLiteral("決定"));
        QVERIFY(dialog.OkButton().isEnabled());
        dialog.FileNameEdit().clear();
        QVERIFY(!dialog.OkButton().isEnabled());
        QTest::keyClicks(&dialog.FileNameEdit(), "x.bas");
        QVERIFY(dialog.OkButton().isEnabled());
        const OutputFileChoice choice = dialog.Choice();
        QCOMPARE(QString::fromStdString(choice.fileName), QStringLiteral("x.bas"));
        QCOMPARE(QString::fromStdString(choice.directory), QStringLiteral("/home/learner/"));
        QVERIFY(choice.form == TextForm::ShiftJisCrLf);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class defined here.
QTEST_MAIN(SourceFileDialogsTest)
#include "SourceFileDialogsTest.moc"
