// The chart as a file: the format by the name, SVG written piece by piece with the fonts it
// was measured with, PDF on A4 pages cut between figures, and raster pictures refused past
// their limits before any memory is taken. (The application object comes from the
// environment of QtChartSurfaceTest.cpp, in the same test program.)

#include "ui/chart/ChartPicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/SamplePrograms.h"
#include "ui/chart/ChartPages.h"
#include "ui/chart/PageCuts.h"
#include "ui/chart/QtChartSurface.h"
#include "ui/chart/SvgChartSurface.h"

namespace {

// A device that keeps what it is given and the size of every write.
class RecordingDevice : public QIODevice {
public:
    RecordingDevice() { open(QIODevice::WriteOnly); }
    QByteArray bytes;
    std::vector<qint64> writes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        bytes.append(data, size);
        writes.push_back(size);
        return size;
    }
};

QString Svg(CRoutine& routine, int fs) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(ChartPicture::Write(routine, fs, buffer, ChartPicture::Format::Svg, QString()),
              ChartPicture::Outcome::Saved);
    return QString::fromUtf8(buffer.data());
}

TEST(ChartPicture, FormatFollowsTheExtension) {
    const std::pair<const char*, ChartPicture::Format> cases[] = {
        {"a.svg", ChartPicture::Format::Svg}, {"A.SVG", ChartPicture::Format::Svg},
        {"a.pdf", ChartPicture::Format::Pdf}, {"dir.pdf/a.Pdf", ChartPicture::Format::Pdf},
        {"a.png", ChartPicture::Format::Png}, {"a", ChartPicture::Format::Png},
        {"svg", ChartPicture::Format::Png},   {"a.svg.png", ChartPicture::Format::Png},
    };
    for (const auto& [path, format] : cases) {
        EXPECT_EQ(ChartPicture::FormatOf(QString::fromLatin1(path)), format) << path;
    }
}

TEST(ChartPictureSvg, TextsNameTheFontTheyWereMeasuredWith) {
    CTamar2Doc document;
    BuildEveryKind(document);
    CRoutine& main = *document.FindRoutine("main");
    main.name = cp932::Literal("メイン");
    const QString svg = Svg(main, 12);

    // Well-formed, and titled with the routine's name as it reads.
    QXmlStreamReader xml(svg);
    QStringList families;
    int texts = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.attributes().hasAttribute(QStringLiteral("font-family"))) {
                families << xml.attributes().value(QStringLiteral("font-family")).toString();
            }
            texts += xml.name() == QLatin1String("text");
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("<title>メイン</title>")));
    EXPECT_GT(texts, 20);

    // One family list for every text: first the family the chart's face resolves to here,
    // then the Japanese gothic fonts other systems have, and a generic family last.
    ASSERT_EQ(families.size(), 1);
    const QString resolved = QFontInfo(QtChartSurface::ChartFont(12)).family();
    EXPECT_TRUE(families[0].startsWith(QLatin1Char('\'') + resolved + QLatin1Char('\''))) << families[0].toStdString();
    for (const char* fallback : {"'IPAGothic'", "'Noto Sans CJK JP'", "'MS Gothic'"}) {
        EXPECT_TRUE(families[0].contains(QString::fromLatin1(fallback))) << fallback;
    }
    EXPECT_TRUE(families[0].endsWith(QLatin1String(", monospace")));
    EXPECT_EQ(families[0].count(QStringLiteral("'IPAGothic'")), 1);
    EXPECT_FALSE(svg.contains(QStringLiteral("font-family=\"ＭＳ ゴシック\"")));

    // Each text keeps the width the window measures for it, whatever font draws it.
    const QRegularExpression start(QStringLiteral("<text [^>]*font-size=\"12\"[^>]*textLength=\"(\\d+)\"[^>]*>"
                                                  "(プログラム開始)</text>"));
    const QRegularExpressionMatch match = start.match(svg);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1).toInt(), QtChartSurface::MeasureText(cp932::Literal("プログラム開始"), 12));
}

TEST(ChartPictureSvg, ALongChartIsWrittenInPieces) {
    CTamar2Doc document;
    BuildLarge(document, 3000);
    CRoutine& main = *document.FindRoutine("main");
    RecordingDevice device;
    ASSERT_EQ(ChartPicture::Write(main, 12, device, ChartPicture::Format::Svg, QString()),
              ChartPicture::Outcome::Saved);
    EXPECT_GT(device.bytes.size(), 1'000'000);
    EXPECT_GT(device.writes.size(), 10u);
    for (const qint64 size : device.writes) {
        EXPECT_LT(size, 128 * 1024);
    }
    EXPECT_TRUE(device.bytes.startsWith("<?xml"));
    EXPECT_TRUE(device.bytes.endsWith("</svg>\n"));
}

TEST(ChartPictureSvg, AFailedWriteIsReported) {
    CTamar2Doc document;
    document.OnNewDocument();
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(ChartPicture::Write(*document.FindRoutine("main"), 12, readOnly, ChartPicture::Format::Svg, QString()),
              ChartPicture::Outcome::NotWritten);
}

TEST(ChartPictureRaster, PicturesPastTheLimitsAreRefusedWithoutDrawing) {
    struct Case {
        QSize size;
        bool fits;
    };
    const Case cases[] = {
        {{472, 32767}, true},   {{472, 32768}, false},  {{32767, 3051}, true},
        {{32768, 10}, false},   {{10000, 10000}, true}, {{10000, 10001}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartPicture::FitsRaster(c.size), c.fits) << c.size.width() << "x" << c.size.height();
    }
    EXPECT_EQ(ChartPicture::TooLargeMessage({472, 624548}).toStdString(),
              "画像が大きすぎます（472×624548 ピクセル）。\n画像は縦横それぞれ 32767 ピクセル、全体で 1 億ピクセルまでです。\n"
              "SVG 形式で保存してください。");

    // 10,000 instructions: far past the height limit, refused at once.
    CTamar2Doc document;
    BuildLarge(document, 10000);
    CRoutine& main = *document.FindRoutine("main");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(ChartPicture::Render(main, 12).isNull());
    EXPECT_GT(main.extentHeight, ChartPicture::kMaxRasterSide);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("large.png"));
    EXPECT_EQ(ChartPicture::Save(main, 12, png, QString()), ChartPicture::Outcome::TooLarge);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

int PageObjects(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"));
}

// The plan's pages follow each other from the chart's top, each no taller than a page
// holds at the plan's scale, none cut through a figure.
void ExpectPagesCoverTheChart(const ChartPages::Plan& plan, const CRoutine& routine, int fs) {
    const int pageHeight = static_cast<int>(ChartPages::PageArea().height() / plan.scale);
    int top = 0;
    for (const ChartPages::Rows& rows : plan.pages) {
        EXPECT_EQ(rows.top, top);
        EXPECT_GT(rows.bottom, rows.top);
        EXPECT_LE(rows.bottom - rows.top, pageHeight);
        for (const FigureSpan& figure : PageCuts::FiguresOf(routine, fs)) {
            EXPECT_FALSE(figure.top < rows.bottom && rows.bottom < figure.bottom) << rows.bottom;
        }
        top = rows.bottom;
    }
}

TEST(ChartPicturePdf, ATallChartFillsA4PagesCutBetweenFigures) {
    CTamar2Doc document;
    BuildLarge(document, 300);
    CRoutine& main = *document.FindRoutine("main");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    ASSERT_EQ(ChartPicture::Save(main, 12, path, ChartPicture::Heading("LargeProgram")), ChartPicture::Outcome::Saved);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));  // A4 in points, portrait

    // A4 at 96 dpi inside 12 mm margins, less the heading; the chart is narrower than
    // that, so it keeps its size.
    EXPECT_EQ(ChartPages::PageArea(), QSize(703, 1009));
    const ChartPages::Plan plan = ChartPages::PlanPages(main, 12);
    EXPECT_EQ(plan.scale, 1.0);
    EXPECT_GT(plan.pages.size(), 10u);
    ExpectPagesCoverTheChart(plan, main, 12);
    EXPECT_EQ(plan.pages.back().bottom, main.extentHeight);
    EXPECT_EQ(PageObjects(pdf), static_cast<int>(plan.pages.size()));
}

TEST(ChartPicturePdf, AWideChartIsMadeSmallerToThePageWidth) {
    CTamar2Doc document;
    BuildDeeplyNested(document, 60);
    CRoutine& main = *document.FindRoutine("main");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_EQ(ChartPicture::Write(main, 15, buffer, ChartPicture::Format::Pdf, QStringLiteral("x")),
              ChartPicture::Outcome::Saved);
    ASSERT_GT(main.extentWidth, ChartPages::PageArea().width());
    const ChartPages::Plan plan = ChartPages::PlanPages(main, 15);
    EXPECT_DOUBLE_EQ(plan.scale, static_cast<double>(ChartPages::PageArea().width()) / main.extentWidth);
    EXPECT_GT(plan.pages.size(), 1u);
    ExpectPagesCoverTheChart(plan, main, 15);
    EXPECT_EQ(PageObjects(buffer.data()), static_cast<int>(plan.pages.size()));
}

// SVG and PDF tell their progress after each piece of the chart or page, up to the whole;
// stopped, a saved file is left as it was, or absent.
TEST(ChartPictureProgress, CountsUpAndStopsWithoutReplacingTheFile) {
    CTamar2Doc document;
    BuildLarge(document, 300);
    CRoutine& main = *document.FindRoutine("main");
    QTemporaryDir dir;
    for (const char* name : {"chart.svg", "chart.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        std::vector<std::pair<int, int>> told;
        const auto record = [&told](int done, int total) {
            told.emplace_back(done, total);
            return true;
        };
        ASSERT_EQ(ChartPicture::Save(main, 12, path, QString(), record), ChartPicture::Outcome::Saved);
        const int total = ChartPicture::FormatOf(path) == ChartPicture::Format::Pdf
                              ? static_cast<int>(ChartPages::PlanPages(main, 12).pages.size())
                              : static_cast<int>(ChartDrawing::Pieces(main, 12).size());
        ASSERT_EQ(told.size(), static_cast<std::size_t>(total));
        for (std::size_t i = 0; i < told.size(); ++i) {
            ASSERT_EQ(told[i], std::make_pair(static_cast<int>(i) + 1, total));
        }

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        int calls = 0;
        const auto stopAtThird = [&calls](int, int) { return ++calls < 3; };
        EXPECT_EQ(ChartPicture::Save(main, 12, path, QString(), stopAtThird), ChartPicture::Outcome::Stopped);
        EXPECT_EQ(calls, 3);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), saved);
        file.close();

        const QString fresh = dir.filePath(QStringLiteral("fresh-") + QString::fromLatin1(name));
        EXPECT_EQ(ChartPicture::Save(main, 12, fresh, QString(), [](int, int) { return false; }),
                  ChartPicture::Outcome::Stopped);
        EXPECT_FALSE(QFile::exists(fresh));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary files left
}

}  // namespace
