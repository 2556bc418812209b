#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tamarisk-cli render FILE -o OUT [--routine NAME] [--size 15|12|9|3] [--japanese on|off]:
// draws one routine of a program file as its flowchart, at the routine's full extent on
// white, with the drawing the chart window uses, and writes it in the format the output's
// extension names: SVG (.svg), PDF on A4 pages (.pdf), otherwise PNG ("-o -": PNG to out).
// Needs no display: without a chosen Qt platform it uses the offscreen one.
// Exit status 0 when written, 1 when the file cannot be read, the routine does not exist,
// a PNG would be too large (see ChartPicture) or the picture cannot be written, 2 on a
// usage error.
class RenderCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
