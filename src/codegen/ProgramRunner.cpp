/*
 * Joins the C generator, a private directory and the host's process runner in one call. Each
 * failure shows a message and returns no status.
 */
#include "codegen/ProgramRunner.h"

#include <system_error>

#include "codegen/CCodeGenC.h"
#include "codegen/OutputPath.h"
#include "codegen/PrivateDirectory.h"
#include "model/DataPaths.h"
#include "model/Host.h"

namespace fs = std::filesystem;

std::optional<int> ProgramRunner::Run(CTamar2Doc& document) {
    const PrivateDirectory runDirectory;
    if (runDirectory.Path().empty()) {
        host_.ShowMessage("一時ディレクトリを作れません", CCodeGen::kMessageCaption, MessageIcon::None);
        return std::nullopt;
    }
    fs::path runFile;
    {
        CCodeGenC generator(document, host_);
        generator.SetExtension(".cxx");
        generator.SetRunMode(true);
        generator.SetRunDirectory(runDirectory.Path());
        generator.SetTextForm(TextForm::Utf8Lf);  // what the console and the compilers read
        generator.Generate();
        runFile = generator.GetWrittenPath();
    }
    if (runFile.empty()) {
        return std::nullopt;  // the generator has said why
    }
    const fs::path runnerDirectory = DataPaths(host_.ExecutableDirectory()).RunnerDirectory();
    std::error_code error;
    if (!fs::is_directory(runnerDirectory, error)) {
        host_.ShowMessage("実行できる環境ではありません", CCodeGen::kMessageCaption, MessageIcon::None);
        return std::nullopt;
    }
    // The run file and the runner's directory go as two separate UTF-8 arguments, with the
    // runner's directory as the working directory. No status is reported to the learner as the
    // runner not being found.
    const std::optional<int> status =
        host_.RunProcess(runnerDirectory / codegen::PathFromUtf8(DataPaths::kRunnerScript),
                         {codegen::PathToUtf8(runFile), codegen::PathToUtf8(runnerDirectory)}, runnerDirectory);
    if (!status) {
        host_.ShowMessage("CINTが見つかりませんでした", CCodeGen::kMessageCaption, MessageIcon::None);
    }
    return status;
}
