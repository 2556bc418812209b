#include "model/DataPaths.h"

#include <system_error>

// TAMARISK_DATA_FROM_BIN, the data folder of an installation relative to its folder of
// executables, comes from the install directories the build was configured with.

namespace fs = std::filesystem;

DataPaths::DataPaths(fs::path executableDirectory) : executableDirectory_(std::move(executableDirectory)) {}

fs::path DataPaths::RunnerDirectory() const {
    return Find(fs::path(kRunnerDirectory));
}

fs::path DataPaths::HelpPage() const {
    return Find(fs::path(kHelpPage));
}

fs::path DataPaths::Find(const fs::path& relative) const {
    const fs::path besideExecutable = executableDirectory_ / relative;
    const fs::path installed = (executableDirectory_ / TAMARISK_DATA_FROM_BIN / relative).lexically_normal();
    std::error_code error;
    if (!fs::exists(besideExecutable, error) && fs::exists(installed, error)) {
        return installed;
    }
    return besideExecutable;
}
