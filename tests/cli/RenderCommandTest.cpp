// tamarisk-cli render, run as the installed command: pictures of program files written here,
// their sizes and pixels, the exit statuses and the offscreen platform it picks by itself.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/COrderIf.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ProgramWriter.h"
#include "support/SamplePrograms.h"

namespace {

namespace fs = std::filesystem;

class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tamarisk-render-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string Write(const std::string& name, CTamar2Doc& document) {
        std::ofstream(Path(name), std::ios::binary) << ProgramWriter::Write(document);
        return Path(name);
    }

    // Runs the command without a chosen Qt platform (so it must pick the offscreen one
    // itself) and returns its exit status; its error output goes to err.txt.
    int Render(const std::string& args) {
        const std::string command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY '" TAMARISK_CLI "' render " +
                                    args + " 2> '" + Path("err.txt") + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const { return Contents((dir_ / "err.txt").string()); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST_F(RenderCommandTest, NewProgramIsA290By236Picture) {
    CTamar2Doc document;
    document.OnNewDocument();
    const std::string file = Write("new.pg1", document);

    ASSERT_EQ(Render("'" + file + "' -o '" + Path("new.png") + "'"), 0) << Errors();
    const QImage image(QString::fromStdString(Path("new.png")));
    ASSERT_EQ(image.size(), QSize(290, 236));
    EXPECT_EQ(Pixel(image, 0, 0), 0xFFFFFFu);      // white ground
    EXPECT_EQ(Pixel(image, 38, 36), 0x000000u);    // the start figure's left edge
    EXPECT_EQ(Pixel(image, 170, 28), 0xFFFFFFu);   // its white fill, right of the caption
    EXPECT_EQ(Pixel(image, 114, 70), 0x000000u);   // the arrow down to the end figure
    EXPECT_EQ(Pixel(image, 189, 108), 0x000000u);  // the end figure's right edge

    // At size 3 the same chart is smaller and has no text: only black, white and no red.
    ASSERT_EQ(Render("--size 3 -o '" + Path("small.png") + "' '" + file + "'"), 0) << Errors();
    const QImage small(QString::fromStdString(Path("small.png")));
    EXPECT_EQ(small.size(), QSize(38 + 44 + 100, 18 + 20 + 17 + 100));
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb p = Pixel(small, x, y);
            ASSERT_TRUE(p == 0xFFFFFFu || p == 0x000000u) << x << "," << y;
        }
    }
}

TEST_F(RenderCommandTest, RoutineAndJapaneseConditionsChooseThePicture) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    main.AddVariable("x", 1, "", "1");
    ChainEditor(main).AddIf(main.head, {"&%v1|&%110"}, 1);
    document.AddRoutine(-1, "sub", {}, "");
    const std::string file = Write("if.pg1", document);

    ASSERT_EQ(Render("'" + file + "' -o '" + Path("on.png") + "'"), 0) << Errors();
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("off.png") + "' --japanese off"), 0) << Errors();
    const QImage on(QString::fromStdString(Path("on.png")));
    const QImage off(QString::fromStdString(Path("off.png")));
    ASSERT_EQ(on.size(), off.size());
    EXPECT_EQ(on.width(), 38 + 182 + 152 + 100);  // the NO branch in the second column
    EXPECT_NE(on, off);                            // the condition line reads differently

    ASSERT_EQ(Render("'" + file + "' --routine sub --size 15 -o '" + Path("sub.png") + "'"), 0) << Errors();
    EXPECT_EQ(QImage(QString::fromStdString(Path("sub.png"))).size(), QSize(38 + 188 + 100, 90 + 20 + 53 + 100));
}

TEST_F(RenderCommandTest, StandardOutputTakesThePicture) {
    CTamar2Doc document;
    document.OnNewDocument();
    const std::string file = Write("new.pg1", document);
    ASSERT_EQ(Render("'" + file + "' -o - > '" + Path("out.png") + "'"), 0) << Errors();
    EXPECT_EQ(QImage(QString::fromStdString(Path("out.png")), "PNG").size(), QSize(290, 236));
}

TEST_F(RenderCommandTest, RefusalsAndUsageErrors) {
    CTamar2Doc document;
    document.OnNewDocument();
    const std::string file = Write("new.pg1", document);
    std::ofstream(Path("bad.pg1"), std::ios::binary) << "\x05" "abc";
    const std::string out = " -o '" + Path("x.png") + "'";
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"'" + Path("bad.pg1") + "'" + out, 1, "bad.pg1: "},
        {"'" + Path("missing.pg1") + "'" + out, 1, "ファイルを開けません"},
        {"'" + file + "' --routine nosuch" + out, 1, "ルーチン「nosuch」はありません"},
        {"-o '" + Path("dir/none/x.png") + "' '" + file + "'", 1, "書き出せません"},
        {"'" + file + "'", 2, "-o で指定"},
        {out, 2, "ファイルを指定"},
        {"'" + file + "' '" + file + "'" + out, 2, "一つだけ"},
        {"'" + file + "' --size 10" + out, 2, "--size は"},
        {"'" + file + "' --japanese yes" + out, 2, "--japanese は"},
        {"'" + file + "' --frobnicate" + out, 2, "知らないオプション"},
        {"'" + file + "' -o", 2, "出力ファイルを指定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Render(c.args), c.status);
        EXPECT_NE(Errors().find(c.message), std::string::npos) << Errors();
    }
    EXPECT_FALSE(fs::exists(Path("x.png")));
    EXPECT_EQ(Render("--help > '" + Path("help.txt") + "'"), 0);
    std::ifstream help(Path("help.txt"));
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(help), {}).find("render FILE -o OUT.png|OUT.svg|OUT.pdf"),
              std::string::npos);
}

TEST_F(RenderCommandTest, ExtensionChoosesSvgOrPdf) {
    CTamar2Doc document;
    document.OnNewDocument();
    const std::string file = Write("new.pg1", document);
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("chart.SVG") + "'"), 0) << Errors();
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("chart.pdf") + "'"), 0) << Errors();
    const std::string svg = Contents(Path("chart.SVG"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"290\" height=\"236\""), std::string::npos);
    EXPECT_NE(svg.find("プログラム開始</text>"), std::string::npos);
    EXPECT_EQ(Contents(Path("chart.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(RenderCommandTest, SvgLooksLikeThePngInAnotherProgram) {
    if (std::system("command -v rsvg-convert > /dev/null") != 0) {
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    }
    CTamar2Doc document;
    BuildLarge(document, 100);  // Japanese captions, expressions in several colours
    const std::string file = Write("chart.pg1", document);
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("chart.png") + "'"), 0) << Errors();
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("chart.svg") + "'"), 0) << Errors();
    ASSERT_EQ(std::system(("rsvg-convert '" + Path("chart.svg") + "' -o '" + Path("rsvg.png") + "'").c_str()), 0);
    const QImage png(QString::fromStdString(Path("chart.png")));
    const QImage svg(QString::fromStdString(Path("rsvg.png")));
    ASSERT_EQ(png.size(), svg.size());
    // Ink in one picture where the other is plainly white: the edges of letters smoothed
    // differently do not count, texts in another font (other widths) or misplaced do.
    long ink = 0;
    long misplaced = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const int a = qGray(png.pixel(x, y));
            const int b = qGray(svg.pixel(x, y));
            ink += a < 128;
            misplaced += (a < 96 && b > 224) || (b < 96 && a > 224);
        }
    }
    ASSERT_GT(ink, 10000);
    EXPECT_LT(static_cast<double>(misplaced) / ink, 0.03) << misplaced << " of " << ink;
}

TEST_F(RenderCommandTest, APictureTooLargeForPngIsRefusedAndSvgWrittenInPieces) {
    // 100,000 instructions: millions of pixels tall.
    CTamar2Doc document;
    BuildLarge(document, 100000);
    const std::string file = Write("large.pg1", document);

    EXPECT_EQ(Render("'" + file + "' -o '" + Path("large.png") + "'"), 1);
    EXPECT_NE(Errors().find("画像が大きすぎます（"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("SVG 形式で保存してください"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(Path("large.png")));
    EXPECT_EQ(Render("'" + file + "' -o - > '" + Path("out.png") + "'"), 1);
    EXPECT_EQ(fs::file_size(Path("out.png")), 0u);

    // The SVG is written as it is drawn: the command's memory stays far below the size of
    // the document (and of the picture it describes).
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Render("'" + file + "' -o '" + Path("large.svg") + "'"), 0) << Errors();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 120.0);
    const auto bytes = static_cast<long>(fs::file_size(Path("large.svg")));
    EXPECT_GT(bytes, 50'000'000L);
    // Holding the document until its end would take at least its size (more as UTF-16).
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    const long peakBytes = children.ru_maxrss * 1024L;
    EXPECT_LT(peakBytes, bytes * 3 / 4) << "peak " << peakBytes << " for " << bytes << " bytes of SVG";
    std::ifstream in(Path("large.svg"), std::ios::binary);
    in.seekg(-7, std::ios::end);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "</svg>\n");
}

}  // namespace
