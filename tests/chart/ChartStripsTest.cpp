// A chart drawn strip by strip: each strip looks exactly as the window's culled drawing
// draws that area, drawn in the same order less jump lines that a later one covers, and
// all the strips together cost about one drawing of the chart. (The application object
// comes from the environment of QtChartSurfaceTest.cpp, in the same test program.)

#include "ui/chart/ChartStrips.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "chart/RecordingSurface.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "support/SamplePrograms.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

namespace {

struct Sample {
    const char* name;
    void (*build)(CTamar2Doc&, int);
    int size;
    int fs;
    int stripHeight;
};

// An if whose two long branches end in two gotos each, back up to the top of their own
// column: the jump lanes cycle through three, so a goto of each column runs in the same
// lane beside its column, and both cross every strip in between.
void BuildCrossingBranches(CTamar2Doc& document, int length) {
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    main.AddVariable("x", TYPE_INT, "", "1");
    ChainEditor editor(main);
    COrder* top = editor.AddPlain(main.head, ORDER_COMMENT, "top");
    COrderIf* branch = editor.AddIf(top, {"&%v1|&%0" "0"}, 1);
    COrder* noTop = editor.AddPlain(branch->GetNoBranch(), ORDER_COMMENT, "no");
    for (auto [after, target] : {std::pair<COrder*, COrder*>{noTop, noTop}, {branch->GetNext(), top}}) {
        for (int i = 0; i < length; ++i) {
            after = editor.AddPlain(after, ORDER_COMMENT, "c");
        }
        editor.AddJump(editor.AddJump(after, JUMP_GOTO, target), JUMP_GOTO, target);
    }
}

// Strips of the given height down the whole chart, and a few of other heights: short
// ones, one that starts where the one before did, one below the chart.
std::vector<ChartRect> StripsDown(const CRoutine& routine, int height) {
    std::vector<ChartRect> strips;
    int top = 0;
    for (int i = 0; top < routine.extentHeight; ++i) {
        const int h = i % 5 == 3 ? 7 : height;
        if (i % 7 == 2) {
            strips.push_back({0, top, routine.extentWidth, top + h / 2});
        }
        strips.push_back({0, top, routine.extentWidth, top + h});
        top += h;
    }
    strips.push_back({0, top + 500, routine.extentWidth, top + 900});
    return strips;
}

// The strip as the pages of a PDF draw it: moved to the top left and clipped to the strip.
template <class Drawing>
QImage Picture(const ChartRect& strip, Drawing&& draw) {
    QImage image(strip.right - strip.left, strip.bottom - strip.top, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-strip.left, -strip.top);
    painter.setClipRect(QRect(strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top));
    {
        QtChartSurface surface(painter);
        draw(surface);
    }
    painter.end();
    return image;
}

// How many jump lines of the culled primitives were left out, when the others come in the
// same order and nothing else is missing; -1 otherwise.
std::ptrdiff_t LeftOutJumpLines(const std::vector<Primitive>& culled, const std::vector<Primitive>& stripped) {
    std::size_t kept = 0;
    std::ptrdiff_t leftOut = 0;
    for (const Primitive& p : culled) {
        if (kept < stripped.size() && stripped[kept] == p) {
            ++kept;
        } else if (p.kind == Primitive::POLYLINE && p.pen.color == ChartColor{250, 50, 50}) {
            ++leftOut;
        } else {
            return -1;
        }
    }
    return kept == stripped.size() ? leftOut : -1;
}

TEST(ChartStrips, EachStripLooksAsTheCulledDrawingDrawsIt) {
    // Branches, loops, gotos up and down, leaving and next-pass jumps; deep nesting; and a
    // size without texts.
    const Sample samples[] = {
        {"large", BuildLarge, 1500, 12, 1043},
        {"large at 3", BuildLarge, 1500, 3, 301},
        {"nested", BuildDeeplyNested, 40, 15, 150},
        {"crossing branches", BuildCrossingBranches, 60, 12, 200},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        CTamar2Doc document;
        sample.build(document, sample.size);
        CRoutine& main = *document.FindRoutine("main");
        ChartLayout::LayoutRoutine(main, sample.fs);
        const std::vector<ChartRect> strips = StripsDown(main, sample.stripHeight);
        ASSERT_GT(strips.size(), 20u);

        ChartStrips recorded(main, sample.fs);
        ChartStrips painted(main, sample.fs);
        std::size_t primitives = 0;
        std::ptrdiff_t leftOut = 0;
        for (const ChartRect& strip : strips) {
            SCOPED_TRACE(testing::PrintToString(strip));
            RecordingSurface culled;
            ChartDrawing::DrawRoutine(culled, main, sample.fs, strip);
            RecordingSurface stripped;
            recorded.Draw(stripped, strip);
            const std::ptrdiff_t left = LeftOutJumpLines(culled.primitives, stripped.primitives);
            ASSERT_GE(left, 0);
            leftOut += left;
            primitives += stripped.primitives.size();

            const QImage expected = Picture(strip, [&](ChartSurface& surface) {
                ChartDrawing::DrawRoutine(surface, main, sample.fs, strip);
            });
            const QImage actual = Picture(strip, [&](ChartSurface& surface) { painted.Draw(surface, strip); });
            ASSERT_TRUE(actual == expected);
        }
        EXPECT_GT(primitives, 1000u);
        if (sample.build == BuildLarge) {
            EXPECT_GT(leftOut, 100);  // many gotos far up the chart cross the same strips
        }
    }
}

// Counts the primitives without keeping them, so that the walk, not the recording, is what
// is timed.
class CountingSurface : public ChartSurface {
public:
    void Rectangle(const ChartRect&, ChartColor, const ChartPen&) override { ++count; }
    void RoundRect(const ChartRect&, int, int, ChartColor, const ChartPen&) override { ++count; }
    void Polygon(std::span<const ChartPoint>, ChartColor, const ChartPen&) override { ++count; }
    void Polyline(std::span<const ChartPoint>, const ChartPen&) override { ++count; }
    void Text(ChartPoint, std::string_view, int, ChartColor) override { ++count; }
    int TextWidth(std::string_view text, int height) override { return RecordingSurface::Width(text, height); }
    void NotXorRectangle(const ChartRect&, ChartColor, const ChartPen&) override { ++count; }
    long count = 0;
};

template <class Drawing>
double FastestSeconds(Drawing&& drawing) {
    double fastest = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto started = std::chrono::steady_clock::now();
        drawing();
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    return fastest;
}

TEST(ChartStrips, ManyStripsCostAboutOneDrawingOfTheWholeChart) {
    // 20,000 instructions on about 1,500 page-high strips: a walk of the chain for each
    // strip, or every goto line drawn on every strip it crosses, takes some thirty times
    // as long as drawing the chart once.
    CTamar2Doc document;
    BuildLarge(document, 20000);
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 12);
    std::vector<ChartRect> strips;
    for (int top = 0; top < main.extentHeight; top += 1000) {
        strips.push_back({0, top, main.extentWidth, top + 1000});
    }
    ASSERT_GT(strips.size(), 1000u);

    const double whole = FastestSeconds([&] {
        CountingSurface surface;
        ChartDrawing::DrawRoutine(surface, main, 12);
    });
    const double stripped = FastestSeconds([&] {
        CountingSurface surface;
        ChartStrips drawn(main, 12);
        for (const ChartRect& strip : strips) {
            drawn.Draw(surface, strip);
        }
    });
    EXPECT_LT(stripped, 5 * whole) << "whole chart " << whole << " s, in strips " << stripped << " s";
}

}  // namespace
