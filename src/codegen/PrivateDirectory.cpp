/*
 * mkdtemp fills in the six X characters in place, so pattern becomes the new directory's path. On
 * any failure path_ stays empty and the destructor removes nothing.
 */
#include "codegen/PrivateDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

PrivateDirectory::PrivateDirectory() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "tamarisk-run-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data()) != nullptr) {  // mode 0700
        path_ = pattern;
    }
}

PrivateDirectory::~PrivateDirectory() {
    if (!path_.empty()) {
        std::error_code error;
        fs::remove_all(path_, error);
    }
}
