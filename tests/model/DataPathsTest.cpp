// Finding the shipped files from the executable's directory, in the build tree's layout
// and in an installation's.

#include <gtest/gtest.h>

#include <fstream>

#include "model/DataPaths.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

TEST(DataPaths, TheBuildTreeFirstThenTheInstalledDataFolder) {
    struct Case {
        const char* what;
        bool beside;     // bin/cint and bin/doc/help.html exist
        bool installed;  // share/tamarisk/cint and share/tamarisk/doc/help.html exist
        const char* expectedRoot;
    };
    const Case cases[] = {
        {"build tree", true, false, "bin"},
        {"installed", false, true, "share/tamarisk"},
        {"both: the build tree wins", true, true, "bin"},
        {"neither: named where the build tree keeps them", false, false, "bin"},
    };
    for (const Case& c : cases) {
        TempDirectory prefix;
        const fs::path bin = prefix / "bin";
        fs::create_directories(bin);
        for (const auto& [wanted, root] : {std::pair{c.beside, bin}, std::pair{c.installed, prefix / "share/tamarisk"}}) {
            if (wanted) {
                fs::create_directories(root / "cint");
                fs::create_directories(root / "doc");
                std::ofstream(root / "doc/help.html") << "<html></html>";
            }
        }
        const DataPaths paths(bin);
        EXPECT_EQ(paths.RunnerDirectory(), prefix / c.expectedRoot / "cint") << c.what;
        EXPECT_EQ(paths.HelpPage(), prefix / c.expectedRoot / "doc/help.html") << c.what;
    }
}

TEST(DataPaths, EachFileIsLookedForOnItsOwn) {
    // The runner beside the executable, the help page only in the data folder.
    TempDirectory prefix;
    fs::create_directories(prefix / "bin/cint");
    fs::create_directories(prefix / "share/tamarisk/doc");
    std::ofstream(prefix / "share/tamarisk/doc/help.html") << "<html></html>";
    const DataPaths paths(prefix / "bin");
    EXPECT_EQ(paths.RunnerDirectory(), prefix / "bin/cint");
    EXPECT_EQ(paths.HelpPage(), prefix / "share/tamarisk/doc/help.html");
}

}  // namespace
