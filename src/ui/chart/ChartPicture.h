#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

#include "ui/chart/ChartDrawing.h"

class COrder;
class CRoutine;
class QIODevice;

// A routine's whole chart as a picture, drawn by the same code as the window: for the
// picture copy, for saving the chart as a file and for `tamarisk-cli render`.
//
// A raster picture (the copy, PNG) is made whole in memory, so one larger than the limits
// below is refused before anything is drawn: 4 bytes a pixel, a chart of 10,000
// instructions would take more than a gigabyte. SVG and PDF are written piece by piece
// and have no such limit.
class ChartPicture {
public:
    enum class Format { Png, Svg, Pdf };
    // Stopped: the progress given asked to stop.
    enum class Outcome { Saved, TooLarge, NotWritten, Stopped };

    // The largest raster picture: neither side longer than 32767 pixels (what image
    // programs and window systems handle), and at most 100 million pixels (400 MB).
    static constexpr int kMaxRasterSide = 32767;
    static constexpr qint64 kMaxRasterPixels = 100'000'000;

    // The format a file name asks for by its extension (.svg, .pdf, in any case); PNG
    // otherwise.
    static Format FormatOf(const QString& path);
    // Lays the routine out at fs and gives the size of its whole chart.
    static QSize LaidOutSize(CRoutine& routine, int fs);
    static bool FitsRaster(const QSize& size);
    // Why a raster picture of that size is refused, and what to do instead.
    static QString TooLargeMessage(const QSize& size);
    // The title of a document's pictures: the program as the window's title names it.
    static QString Heading(const std::string& documentTitle);

    // Lays the routine out at fs and draws all of it on white, as large as its extent,
    // with the selection highlight when a node is given. A null image, made without
    // drawing, when the picture would not fit the raster limits.
    static QImage Render(CRoutine& routine, int fs, const COrder* selected = nullptr, int place = 0);

    // Writes the chart (without a selection) to an open device in the format: PNG; SVG;
    // or PDF, on A4 pages headed by heading and their numbers. TooLarge, with nothing
    // written, for PNG past the raster limits. SVG and PDF tell progress as they go: the
    // pieces of the chart drawn, or the pages; a stopped one leaves part of a document.
    static Outcome Write(CRoutine& routine, int fs, QIODevice& device, Format format, const QString& heading,
                         const DrawingProgress& progress = {});
    // The same into a file in the format its name asks for. The file is replaced only
    // when the whole picture was written: stopped or failed, it stays as it was (or
    // absent).
    static Outcome Save(CRoutine& routine, int fs, const QString& path, const QString& heading,
                        const DrawingProgress& progress = {});
};
