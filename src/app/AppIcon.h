#pragma once

#include <QIcon>
#include <QImage>

// The program's icon, a small flowchart, drawn from its one drawing (data/icons/tamarisk.svg,
// built in as a resource): the window's icon, and the pictures an installation ships.
QIcon AppIcon();
// The icon drawn on a transparent square of size pixels.
QImage AppIconImage(int size);
