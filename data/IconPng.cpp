// icon_png SIZE OUT.png: writes the program's icon as a square PNG of SIZE pixels. The
// build makes the sizes an installation ships with it, from the icon's one drawing.

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0) {
        std::fputs("usage: icon_png SIZE OUT.png\n", stderr);
        return 2;
    }
    if (!AppIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
