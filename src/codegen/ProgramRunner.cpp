#include "codegen/ProgramRunner.h"

#include <system_error>

#include "codegen/CCodeGenC.h"
#include "codegen/OutputPath.h"
#include "model/Host.h"

namespace {

namespace fs = std::filesystem;

// The run file as the runner is given it: relative to the runner's directory when it lies
// beside the executable (the runner's parent), by its full path otherwise.
std::string RunFileArgument(const fs::path& runFile, const fs::path& executableDirectory) {
    std::error_code error;
    if (fs::equivalent(runFile.parent_path(), executableDirectory, error)) {
        return "../" + codegen::PathToUtf8(runFile.filename());
    }
    return codegen::PathToUtf8(fs::absolute(runFile, error));
}

}  // namespace

std::optional<int> ProgramRunner::Run(CTamar2Doc& document, const fs::path& runDirectory) {
    fs::path runFile;
    {
        CCodeGenC generator(document, host_);
        generator.SetExtension(".cxx");
        generator.SetRunMode(true);
        generator.SetRunDirectory(runDirectory);
        generator.SetTextForm(TextForm::Utf8Lf);  // what the console and the compilers read
        generator.Generate();
        runFile = generator.GetWrittenPath();
    }
    if (runFile.empty()) {
        return std::nullopt;  // the generator has said why
    }
    const fs::path executableDirectory = host_.ExecutableDirectory();
    const fs::path runnerDirectory = executableDirectory / codegen::PathFromUtf8(kRunnerDirectory);
    std::optional<int> status;
    std::error_code error;
    if (!fs::is_directory(runnerDirectory, error)) {
        host_.ShowMessage("実行できる環境ではありません", CCodeGen::kMessageCaption, MessageIcon::None);
    } else {
        status = host_.RunProcess(runnerDirectory / codegen::PathFromUtf8(kRunnerScript),
                                  {RunFileArgument(runFile, executableDirectory), codegen::PathToUtf8(runnerDirectory)},
                                  runnerDirectory);
        if (!status) {
            host_.ShowMessage("CINTが見つかりませんでした", CCodeGen::kMessageCaption, MessageIcon::None);
        }
    }
    fs::remove(runFile, error);
    return status;
}
