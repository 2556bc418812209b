#pragma once

#include <QImage>
#include <QString>

class COrder;
class CRoutine;

// A routine's whole chart as a picture, drawn by the same code as the window: for the
// picture copy, for saving the chart as a file and for `tamarisk-cli render`.
class ChartPicture {
public:
    // Lays the routine out at fs and draws all of it on white, as large as its extent,
    // with the selection highlight when a node is given.
    static QImage Render(CRoutine& routine, int fs, const COrder* selected = nullptr, int place = 0);
    // Saves the chart (without a selection) as PNG, or as SVG when the name ends in .svg.
    // False when the file cannot be written.
    static bool Save(CRoutine& routine, int fs, const QString& path);
};
