#pragma once

#include <QString>

// Whether a file dropped on the window is one of our programs: the first four characters
// of its extension, in any case, are ".pg1" or ".pgm".
bool IsProgramFileName(const QString& path);
