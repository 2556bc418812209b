/*
 * Produces a routine's chart as an in-memory image or as a PNG, SVG or PDF document. Each entry
 * lays the routine out first, so its extent is current, and then picks a writer by format. Raster
 * output is checked with FitsRaster before any image memory is taken. SVG is drawn through
 * SvgChartSurface and PDF through ChartPages, both telling progress. Save wraps Write in a
 * QSaveFile, so the target changes only when everything was written and committed.
 */
#include "ui/chart/ChartPicture.h"

#include <QPainter>
#include <QSaveFile>

#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/ChartPages.h"
#include "ui/chart/QtChartSurface.h"
#include "ui/chart/SvgChartSurface.h"

namespace {

QImage Draw(const CRoutine& routine, int fs, const QSize& size, const COrder* selected, int place) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;  // the memory was not there
    }
    QPainter painter(&image);
    // Format_RGB32 has no alpha and its pixels start undefined, so the whole area is painted white
    // first.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QtChartSurface surface(painter);
    ChartDrawing::DrawRoutine(surface, routine, fs);
    // The selection goes on last, so its NOT-XOR highlight inverts the finished figures beneath
    // it.
    ChartDrawing::DrawSelection(surface, selected, place, fs);
    return image;
}

ChartPicture::Outcome WriteSvg(const CRoutine& routine, int fs, const QSize& size, QIODevice& device,
                               const DrawingProgress& progress) {
    // The routine's name is converted from CP932 to UTF-8 for the surface.
    SvgChartSurface surface(device, size, QString::fromStdString(cp932::ToUtf8(routine.name)));
    // A false from DrawRoutine means progress asked to stop; Finish is then not called.
    if (!ChartDrawing::DrawRoutine(surface, routine, fs, progress)) {
        return ChartPicture::Outcome::Stopped;
    }
    return surface.Finish() ? ChartPicture::Outcome::Saved : ChartPicture::Outcome::NotWritten;
}

ChartPicture::Outcome WritePdf(const CRoutine& routine, int fs, QIODevice& device, const QString& heading,
                               const DrawingProgress& progress) {
    // Failed, and any value outside the three, falls through to NotWritten.
    switch (ChartPages::WritePdf(routine, fs, device, heading, progress)) {
    case ChartPages::Ending::Written:
        return ChartPicture::Outcome::Saved;
    case ChartPages::Ending::Stopped:
        return ChartPicture::Outcome::Stopped;
    case ChartPages::Ending::Failed:
        break;
    }
    return ChartPicture::Outcome::NotWritten;
}

}  // namespace

ChartPicture::Format ChartPicture::FormatOf(const QString& path) {
    // Only the ending counts: "chart.PDF" is a PDF, "chart.svg.png" a PNG, and a name with neither
    // ending a PNG.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        return Format::Svg;
    }
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        return Format::Pdf;
    }
    return Format::Png;
}

QSize ChartPicture::LaidOutSize(CRoutine& routine, int fs) {
    ChartLayout::LayoutRoutine(routine, fs);
    return {routine.extentWidth, routine.extentHeight};
}

bool ChartPicture::FitsRaster(const QSize& size) {
    // Both sides and the area must fit, and the area is multiplied in 64 bits because 32767 ×
    // 32767 overflows int. For example, 20000 × 6000 passes the side test, but its 120 million
    // pixels fail.
    return size.width() <= kMaxRasterSide && size.height() <= kMaxRasterSide &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxRasterPixels;
}

QString ChartPicture::TooLargeMessage(const QSize& size) {
    return QStringLiteral("画像が大きすぎます（%1×%2 ピクセル）。\n画像は縦横それぞれ %3 ピクセル、全体で 1 億ピクセルまでです。\n"
                          "SVG 形式で保存してください。")
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxRasterSide);
}

QString ChartPicture::Heading(const std::string& documentTitle) {
    return QString::fromStdString(documentTitle) + QStringLiteral(" - t a m a r i s k");
}

QImage ChartPicture::Render(CRoutine& routine, int fs, const COrder* selected, int place) {
    const QSize size = LaidOutSize(routine, fs);
    // The layout runs even when the picture is refused, so the routine's extent is updated either
    // way.
    return FitsRaster(size) ? Draw(routine, fs, size, selected, place) : QImage();
}

ChartPicture::Outcome ChartPicture::Write(CRoutine& routine, int fs, QIODevice& device, Format format,
                                          const QString& heading, const DrawingProgress& progress) {
    // The layout comes first because the SVG size and the PDF plan both read the extent it stores.
    const QSize size = LaidOutSize(routine, fs);
    switch (format) {
    case Format::Svg:
        return WriteSvg(routine, fs, size, device, progress);
    case Format::Pdf:
        return WritePdf(routine, fs, device, heading, progress);
    case Format::Png:
        break;
    }
    // The limit is checked only after SVG and PDF have returned, so those formats are never
    // refused for size.
    if (!FitsRaster(size)) {
        return Outcome::TooLarge;
    }
    const QImage image = Draw(routine, fs, size, nullptr, 0);
    // A null image, when the memory was not there, and a failed encode both give NotWritten.
    return !image.isNull() && image.save(&device, "PNG") ? Outcome::Saved : Outcome::NotWritten;
}

ChartPicture::Outcome ChartPicture::Save(CRoutine& routine, int fs, const QString& path, const QString& heading,
                                         const DrawingProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Outcome::NotWritten;
    }
    const Outcome outcome = Write(routine, fs, file, FormatOf(path), heading, progress);
    if (outcome != Outcome::Saved) {
        file.cancelWriting();  // the file stays as it was
        return outcome;
    }
    // commit is what replaces the target; if it fails, the old file stays.
    return file.commit() ? Outcome::Saved : Outcome::NotWritten;
}
