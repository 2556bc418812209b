// The chart drawn with QPainter on a QImage, pixel by pixel where the chart's geometry
// fixes the pixels: crisp one-pixel outlines at the cells' edges, lines that leave out their
// last point, texts at their top left, the NOT-XOR highlight and the chart font.

#include "ui/chart/QtChartSurface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/COrderIf.h"
#include "model/Cp932.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartLayout.h"
#include "support/SamplePrograms.h"

namespace {

// The application object the fonts need, made once for the whole run.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "chart_qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        family_ = InstallChartFontSubstitution();
    }
    void TearDown() override { app_.reset(); }
    static QString Family() { return family_; }

private:
    std::unique_ptr<QGuiApplication> app_;
    static inline QString family_;
};

const bool kRegistered = (::testing::AddGlobalTestEnvironment(new GuiEnvironment), true);

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

class QtChartSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        document_.OnNewDocument();
        main_ = document_.FindRoutine("main");
    }

    QImage Draw(int fs) {
        ChartLayout::LayoutRoutine(*main_, fs);
        QImage image = WhiteImage(main_->extentWidth, main_->extentHeight);
        QPainter painter(&image);
        QtChartSurface surface(painter);
        ChartDrawing::DrawRoutine(surface, *main_, fs);
        return image;
    }

    CTamar2Doc document_;
    CRoutine* main_ = nullptr;
};

TEST_F(QtChartSurfaceTest, NewProgramHasCrispOutlinesAndTheArrowBetweenThem) {
    const QImage image = Draw(12);
    ASSERT_EQ(image.size(), QSize(290, 236));
    // The start figure covers x 38 to 189 and y 20 to 51: its straight edges are one
    // pixel wide, the inside stays white.
    for (int y = 32; y <= 40; ++y) {
        EXPECT_EQ(Pixel(image, 38, y), kBlack) << y;
        EXPECT_EQ(Pixel(image, 189, y), kBlack) << y;
        EXPECT_EQ(Pixel(image, 37, y), kWhite) << y;
        EXPECT_EQ(Pixel(image, 190, y), kWhite) << y;
        EXPECT_EQ(Pixel(image, 39, y), kWhite) << y;
    }
    for (const int x : {60, 114, 160}) {
        EXPECT_EQ(Pixel(image, x, 20), kBlack) << x;
        EXPECT_EQ(Pixel(image, x, 51), kBlack) << x;
        EXPECT_EQ(Pixel(image, x, 52), x == 114 ? kBlack : kWhite) << x;  // the connector starts at 52
    }
    // The connector runs down the middle to the end figure's top; the arrow head's strokes
    // run from the tip at (114, 92) up to, but not including, (118, 88) and (110, 88).
    for (int y = 52; y < 92; ++y) {
        EXPECT_EQ(Pixel(image, 114, y), kBlack) << y;
    }
    for (int y = 52; y < 89; ++y) {
        EXPECT_EQ(Pixel(image, 113, y), kWhite) << y;
    }
    EXPECT_EQ(Pixel(image, 117, 89), kBlack);
    EXPECT_EQ(Pixel(image, 111, 89), kBlack);
    EXPECT_EQ(Pixel(image, 118, 88), kWhite);
    EXPECT_EQ(Pixel(image, 110, 88), kWhite);
    // The rounded corners leave the very corner pixel white.
    EXPECT_EQ(Pixel(image, 38, 20), kWhite);
    EXPECT_EQ(Pixel(image, 189, 123), kWhite);
}

TEST_F(QtChartSurfaceTest, TextsStartAtTheirTopLeftInTheirColour) {
    const QImage image = Draw(12);
    // The caption "プログラム開始" in red (COLORREF 0x0000C8) from (41, 23), 12 pixels high.
    int red = 0;
    int outside = 0;
    for (int y = 15; y < 50; ++y) {
        for (int x = 39; x < 188; ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                ++red;
                // A font with a taller ascent than IPAGothic's sits a little lower.
                if (y < 23 || y >= 38 || x < 41) {
                    ++outside;
                }
            }
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_EQ(outside, 0);
}

TEST_F(QtChartSurfaceTest, DiamondHasNoOutline) {
    ChainEditor(*main_).AddIf(main_->head, {}, 1);
    const QImage image = Draw(12);
    // The if at (0, 1): x 38 to 190, y 92 to 112 (no conditions: one line); its top corner
    // at (114, 92) takes the fill colour, not black.
    EXPECT_EQ(Pixel(image, 114, 93), 0xFFE1E1u);
    EXPECT_EQ(Pixel(image, 150, 102), 0xFFE1E1u);  // right of the caption
    for (int x = 38; x < 190; ++x) {
        EXPECT_NE(Pixel(image, x, 102), kBlack) << x;
    }
    for (int y = 92; y < 112; ++y) {
        EXPECT_NE(Pixel(image, 38 + std::abs(102 - y) * 76 / 10, y), kBlack) << y;  // the left edges
    }
}

TEST(QtChartSurfaceStrips, PaintingInStripsGivesTheWholePicture) {
    // The window repaints what scrolling uncovers, a strip at a time: every strip must
    // show exactly what the whole picture shows there, long slanting jump lines included.
    CTamar2Doc document;
    BuildLarge(document, 200);
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 12);
    const int width = main.extentWidth;
    QImage whole = WhiteImage(width, main.extentHeight);
    {
        QPainter painter(&whole);
        QtChartSurface surface(painter);
        ChartDrawing::DrawRoutine(surface, main, 12);
    }
    constexpr int kStrip = 157;  // not a multiple of anything in the chart
    for (int top = 0; top < main.extentHeight; top += kStrip) {
        const int height = std::min(kStrip, main.extentHeight - top);
        QImage strip = WhiteImage(width, height);
        {
            QPainter painter(&strip);
            painter.translate(0, -top);
            QtChartSurface surface(painter);
            ChartDrawing::DrawRoutine(surface, main, 12, ChartRect{0, top, width, top + height});
        }
        const QImage expected = whole.copy(0, top, width, height);
        if (strip != expected) {
            int x = 0;
            int y = 0;
            for (y = 0; y < height; ++y) {
                for (x = 0; x < width && strip.pixel(x, y) == expected.pixel(x, y); ++x) {
                }
                if (x < width) {
                    break;
                }
            }
            ADD_FAILURE() << "strip at " << top << " differs first at (" << x << ", " << top + y << "): "
                          << std::hex << Pixel(strip, x, y) << " instead of " << Pixel(expected, x, y);
        }
    }
}

TEST(QtChartSurfaceHighlight, NotXorTwiceRestoresThePicture) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 12);
    QImage image = WhiteImage(main.extentWidth, main.extentHeight);
    QPainter painter(&image);
    QtChartSurface surface(painter);
    ChartDrawing::DrawRoutine(surface, main, 12);
    const QImage before = image.copy();

    ChartDrawing::DrawSelection(surface, main.head, PLACE_FIGURE, 12);
    // Inside, white becomes (240, 240, 240) and black becomes (15, 15, 15); the dotted
    // outline at x 33 inverts every other pixel.
    EXPECT_EQ(Pixel(image, 35, 17), 0xF0F0F0u);
    EXPECT_EQ(Pixel(image, 38, 36), 0x0F0F0Fu);
    int inverted = 0;
    for (int y = 20; y < 50; ++y) {
        inverted += Pixel(image, 33, y) == kBlack;
    }
    EXPECT_GE(inverted, 12);
    EXPECT_LE(inverted, 18);

    ChartDrawing::DrawSelection(surface, main.head, PLACE_FIGURE, 12);
    EXPECT_EQ(image, before);
}

TEST(QtChartSurfaceFont, FaceMapsToAJapaneseGothicFont) {
    const QString family = GuiEnvironment::Family();
    if (family.isEmpty()) {
        GTEST_SKIP() << "neither IPAGothic nor Noto Sans CJK JP is installed";
    }
    const QFont font = QtChartSurface::ChartFont(12);
    EXPECT_EQ(font.family().toStdString(), kChartFontFace);
    EXPECT_EQ(QFontInfo(font).family(), family);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);

    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    QtChartSurface surface(painter);
    // A full-width character is as wide as the font is high; in the monospaced IPAGothic a
    // half-width one is half as wide.
    EXPECT_EQ(surface.TextWidth(cp932::Literal("漢字"), 12), 24);
    EXPECT_EQ(surface.TextWidth("", 12), 0);
    if (family == QLatin1String("IPAGothic")) {
        EXPECT_EQ(surface.TextWidth("ab", 12), 12);
    }
}

}  // namespace
