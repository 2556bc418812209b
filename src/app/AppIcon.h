#pragma once

#include <QIcon>

// The program's icon: a small flowchart, drawn rather than shipped as an image.
QIcon AppIcon();
