// The window on Qt's offscreen platform: where a program just shown starts, pictures of
// charts too large to be made in memory, PDF and SVG from the save command, what the
// learner is told when no program opens the help page or a written source, and a status
// bar without lock indicators. Pictures of the window and its messages for a person to
// look at when TAMARISK_SHOTS names a folder.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "app/CTamar2App.h"
#include "app/EditHistory.h"
#include "app/QtHost.h"
#include "dialogs/DialogShots.h"
#include "model/COrder.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramWriter.h"
#include "support/SamplePrograms.h"
#include "support/TestUserFolders.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartPicture.h"
#include "ui/dialogs/CProgramInfoDialog.h"

class PictureAndMessagesTest : public QObject {
    Q_OBJECT

private:
    TestUserFolders userFolders_;  // the recent-file list is written on every open
    QTemporaryDir dir_;
    std::unique_ptr<CTamar2App> app_;
    QStringList errors_;

    CMainFrame& Frame() { return app_->Frame(); }
    CTamar2View& View() { return app_->Frame().View(); }

    // A program of that many instructions written as name, with a subroutine.
    QString WriteLarge(const QString& name, int instructions) {
        CTamar2Doc document;
        BuildLarge(document, instructions);
        document.AddRoutine(-1, "sub", {}, "");
        const QString path = dir_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << ProgramWriter::Write(document);
        return path;
    }

    // Scrolls the chart away from its top left; false when it did not move both ways.
    bool ScrollAway() {
        View().horizontalScrollBar()->setValue(View().horizontalScrollBar()->maximum());
        View().verticalScrollBar()->setValue(View().verticalScrollBar()->maximum() / 2);
        return View().ScrollPosition().x() > 0 && View().ScrollPosition().y() > 0;
    }

private slots:
    void init() {
        app_ = std::make_unique<CTamar2App>(dir_.path());
        errors_.clear();
        app_->showError = [this](const QString& text) { errors_ << text; };
        app_->askSaveChanges = [](const QString&) { return CTamar2App::SaveAnswer::Discard; };
        app_->runProgramInfo = [](CProgramInfoDialog&) { return int(QDialog::Rejected); };
        QVERIFY(app_->Start({}));
        Frame().resize(300, 300);  // narrower than a chart with a branch
    }
    void cleanup() {
        app_->Document().SetModifiedFlag(false);
        app_.reset();
    }

    // New, Open and another routine start at the top left, where the start is selected;
    // the other program's scroll position is not kept.
    void aProgramOrRoutineShownStartsAtTheTopLeft() {
        const QString first = WriteLarge("first.pg1", 60);
        const QString second = WriteLarge("second.pg1", 80);
        QVERIFY(app_->OpenFile(first));
        QVERIFY(ScrollAway());
        QVERIFY(app_->OpenFile(second));
        QCOMPARE(View().ScrollPosition(), QPoint(0, 0));
        QCOMPARE(View().SelectedNode(), View().Routine()->head);

        QVERIFY(ScrollAway());
        View().ShowRoutine("sub");
        QCOMPARE(View().ScrollPosition(), QPoint(0, 0));

        View().ShowRoutine("main");
        QVERIFY(ScrollAway());
        QVERIFY(app_->NewFile());
        QCOMPARE(View().ScrollPosition(), QPoint(0, 0));
    }

    // The chart window lies below the menu and the toolbar: the lines of the chart still
    // reach its bottom edge, as they do in a picture of the chart window alone.
    void linesReachTheBottomOfTheChartWindow() {
        QVERIFY(app_->OpenFile(WriteLarge("long.pg1", 60)));
        Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        QWidget& viewport = *View().viewport();
        QVERIFY(viewport.mapTo(&Frame(), QPoint(0, 0)).y() > 0);
        const QImage alone = viewport.grab().toImage();
        const QImage window = Frame().grab().toImage();
        const qreal ratio = window.devicePixelRatio();
        const QImage inWindow = window.copy(QRect(viewport.mapTo(&Frame(), QPoint(0, 0)) * ratio, viewport.size() * ratio));
        QCOMPARE(inWindow.size(), alone.size());
        int blackInLastRows = 0;
        for (int y = alone.height() - int(40 * ratio); y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                QCOMPARE(inWindow.pixel(x, y), alone.pixel(x, y));
                blackInLastRows += qGray(alone.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        QVERIFY(blackInLastRows > 0);  // some line passes there
    }

    // Undo and redo bring back another state of the same program: the chart stays where
    // the learner was working.
    void undoKeepsTheScrollPosition() {
        QVERIFY(app_->OpenFile(WriteLarge("large.pg1", 80)));
        COrder* middle = View().Routine()->head;
        for (int i = 0; i < 60 && middle->next != nullptr; ++i) {
            middle = middle->next;
        }
        View().Select(0, middle);
        // A little further down by hand, the selection still in view.
        View().verticalScrollBar()->setValue(View().ScrollPosition().y() + 30);
        const QPoint working = View().ScrollPosition();
        QVERIFY(working.y() > 30);
        app_->runProgramInfo = [](CProgramInfoDialog& dialog) {
            dialog.findChild<QLineEdit*>("author")->setText(QStringLiteral("山田"));
            dialog.accept();
            return dialog.result();
        };
        QVERIFY(app_->EditProgramInfo());
        app_->History().Undo();
        QCOMPARE(View().ScrollPosition(), working);
        app_->History().Redo();
        QCOMPARE(View().ScrollPosition(), working);
    }

    // A chart too large for a picture in memory is refused at once with the reason and
    // the way out, and the clipboard keeps what it had; SVG and PDF are written.
    void picturesOfAVeryLargeChart() {
        QVERIFY(app_->OpenFile(WriteLarge("large.pg1", 2000)));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QElapsedTimer timer;
        timer.start();
        const std::optional<QString> refusal = Frame().CopyPicture();
        QVERIFY(refusal.has_value());
        QVERIFY2(refusal->startsWith(QStringLiteral("画像が大きすぎます（")), qPrintable(*refusal));
        QVERIFY(refusal->contains(QStringLiteral("SVG 形式で保存してください")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(Frame().SavePicture(dir_.filePath("large.png")), refusal);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!QFileInfo::exists(dir_.filePath("large.png")));

        QVERIFY(!Frame().SavePicture(dir_.filePath("large.svg")));
        QVERIFY(!Frame().SavePicture(dir_.filePath("large.pdf")));
        QFile pdf(dir_.filePath("large.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(QFileInfo(dir_.filePath("large.svg")).size() > 1'000'000);
    }

    // Saving a picture tells how far it has come, and the learner can cancel it: the file
    // is left as it was, or never made, and nothing is reported.
    void aCancelledSaveLeavesNoFile() {
        QVERIFY(app_->OpenFile(WriteLarge("large.pg1", 2000)));
        const QString kept = dir_.filePath(QStringLiteral("kept.pdf"));
        {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const std::pair<QString, QString> saves[] = {{dir_.filePath(QStringLiteral("new.pdf")), QStringLiteral("ページ")},
                                                     {dir_.filePath(QStringLiteral("new.svg")), QStringLiteral("図形")},
                                                     {kept, QStringLiteral("ページ")}};
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        for (const auto& [path, unit] : saves) {
            // The first time the saving lets the window answer, the learner cancels.
            QString label;
            QTimer::singleShot(0, &Frame(), [this, &label] {
                if (auto* dialog = Frame().findChild<QProgressDialog*>()) {
                    label = dialog->labelText();
                    dialog->cancel();
                }
            });
            QVERIFY(!Frame().SavePicture(path));
            QVERIFY2(label.startsWith(QStringLiteral("画像を保存しています…\n1 / ")), qPrintable(label));
            QVERIFY2(label.endsWith(unit), qPrintable(label));
        }
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
        QVERIFY(errors_.isEmpty());
        QVERIFY(Frame().findChild<QProgressDialog*>() == nullptr);  // gone with the saving
    }

    // The help page or a written source that no program opens is named in a message.
    void openingFailuresAreTold() {
        QStringList opened;
        app_->Host().openUrl = [&opened](const QUrl& url) {
            opened << url.toLocalFile();
            return false;
        };
        app_->OpenHelp();
        QCOMPARE(opened, QStringList{app_->HelpPath()});
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(errors_[0], QStringLiteral("説明のページを開くプログラムが見つかりませんでした。\n%1\n"
                                            "Web ブラウザーで開いてください。")
                                 .arg(QDir::toNativeSeparators(app_->HelpPath())));

        std::vector<std::string> messages;
        app_->Host().showMessage = [&messages](std::string_view text) { messages.emplace_back(text); };
        const std::filesystem::path source = dir_.filePath("prog.c").toStdString();
        app_->Host().OpenInEditor(source);
        QCOMPARE(opened.last(), QString::fromStdString(source.string()));
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages[0]),
                 QStringLiteral("書き出したファイルを開くプログラムが見つかりませんでした。\n%1\n"
                                "テキストエディターで開いてください。")
                     .arg(QString::fromStdString(source.string())));

        // When the desktop opens them, nothing is said.
        app_->Host().openUrl = [](const QUrl&) { return true; };
        app_->OpenHelp();
        app_->Host().OpenInEditor(source);
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(messages.size(), size_t(1));
    }

    // The lock indicators the platform cannot tell are not shown as fixed labels.
    void statusBarShowsNoFixedLockLabels() {
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            for (const char* indicator : {"ｶﾅ", "CAP", "NUM", "SCRL"}) {
                QVERIFY2(label->text() != QString::fromUtf8(indicator), indicator);
            }
        }
        QCOMPARE(Frame().statusBar()->currentMessage(), CMainFrame::IdleMessage());
    }

    // TAMARISK_SHOTS=/tmp/shots [QT_SCALE_FACTOR=2] build/app_picture_tests shots
    void shots() {
        TAMARISK_SHOTS_FOLDER(folder);
        CTamar2App::InstallLocale(*qApp);  // Qt's own dialogs in Japanese, as the program shows them
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(app_->OpenFile(WriteLarge("large.pg1", 2000)));
        Frame().resize(CMainFrame::kInitialWidth, CMainFrame::kInitialHeight);
        Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        QVERIFY(Frame().grab().save(QDir(folder).filePath("window-x" + scale + ".png")));

        const QString tooLarge = *Frame().CopyPicture();
        const QString help = QStringLiteral("説明のページを開くプログラムが見つかりませんでした。\n%1\nWeb ブラウザーで開いてください。")
                                 .arg(QDir::toNativeSeparators(app_->HelpPath()));
        const std::pair<const char*, QString> messages[] = {{"too-large", tooLarge}, {"no-browser", help}};
        for (const auto& [name, text] : messages) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("t a m a r i s k"), text, QMessageBox::Ok, &Frame());
            SaveShot(box, folder, QString::fromLatin1(name));
        }
        // The progress of a long save, taken once it shows, then cancelled.
        QVERIFY(app_->OpenFile(WriteLarge("longer.pg1", 20000)));
        QTimer poll;
        connect(&poll, &QTimer::timeout, &Frame(), [&] {
            auto* progress = Frame().findChild<QProgressDialog*>();
            if (progress != nullptr && progress->isVisible() && progress->value() > 0) {
                QVERIFY(progress->grab().save(QDir(folder).filePath("save-progress-x" + scale + ".png")));
                progress->cancel();
            }
        });
        poll.start(100);
        QVERIFY(!Frame().SavePicture(dir_.filePath(QStringLiteral("longer.pdf"))));
        poll.stop();
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("save-progress-x" + scale + ".png")));

        QFileDialog dialog(&Frame(), QStringLiteral("画像をファイルに保存"), dir_.path(),
                           QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF 文書 (*.pdf)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectNameFilter(QStringLiteral("PDF 文書 (*.pdf)"));
        SaveShot(dialog, folder, QStringLiteral("save-picture"));
    }
};

QTEST_MAIN(PictureAndMessagesTest)
#include "PictureAndMessagesTest.moc"
