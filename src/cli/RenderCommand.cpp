#include "cli/RenderCommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/OptionParser.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "ui/chart/ChartPicture.h"
#include "ui/chart/QtChartSurface.h"

namespace {

struct Options {
    std::string file;
    std::string output;
    std::string routine = "main";
    int size = 12;
    std::optional<bool> japanese;  // the document's default when not given
};

const std::vector<OptionParser::Option> kOptions = {
    {"--output", "-o", "出力ファイル"},
    {"--routine", "", "ルーチン名"},
    {"--size", "", "文字の大きさ"},
    {"--japanese", "", "on か off"},
};

// The options of a parse without usage errors; nothing, with the reason, when they do not
// make a picture.
std::optional<Options> OptionsOf(const OptionParser::Parsed& parsed, std::string& reason) {
    if (parsed.operands.size() != 1) {
        reason = parsed.operands.empty() ? "描くファイルを指定してください" : "ファイルは一つだけ指定してください";
        return std::nullopt;
    }
    Options options;
    options.file = parsed.operands.front();
    options.output = parsed.Value("--output").value_or("");
    options.routine = parsed.Value("--routine").value_or(options.routine);
    if (const std::optional<std::string> size = parsed.Value("--size")) {
        if (*size != "15" && *size != "12" && *size != "9" && *size != "3") {
            reason = "--size は 15、12、9、3 のどれかです";
            return std::nullopt;
        }
        options.size = std::stoi(*size);
    }
    if (const std::optional<std::string> japanese = parsed.Value("--japanese")) {
        if (*japanese != "on" && *japanese != "off") {
            reason = "--japanese は on か off です";
            return std::nullopt;
        }
        options.japanese = *japanese == "on";
    }
    if (options.output.empty()) {
        reason = "出力ファイルを -o で指定してください";
        return std::nullopt;
    }
    return options;
}

// The application object that fonts and painting need: the caller's when there is one,
// otherwise one for the duration of the command on the offscreen platform (unless the
// caller chose a platform).
class GuiApplication {
public:
    GuiApplication() {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        own_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "tamarisk-cli";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> own_;
};

}  // namespace

void RenderCommand::PrintHelp(std::ostream& out) {
    out << "使い方: tamarisk-cli render FILE -o OUT.png [--routine NAME] [--size 15|12|9|3] [--japanese on|off]\n"
           "プログラムファイルのルーチンをフローチャートの画像 (PNG) にします。\n"
           "画面と同じ描き方で、ルーチン全体を白地に描きます。画面は要りません。\n"
           "\n"
           "  -o OUT.png         書き出す画像ファイル (- で標準出力)\n"
           "  --routine NAME     描くルーチン (既定: main)\n"
           "  --size N           文字の大きさ: 15 大きめ、12 ふつう (既定)、9 小さめ、3 超縮小\n"
           "  --japanese on|off  条件を日本語で表示するか (既定: on)\n"
           "\n"
           "終了状態: 0 書き出した、1 読めないファイル・無いルーチン・書き出せない画像、2 使い方の誤り\n";
}

int RenderCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("render", PrintHelp, kOptions);
    OptionParser::Parsed parsed;
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    std::string reason;
    const std::optional<Options> options = OptionsOf(parsed, reason);
    if (!options) {
        return parser.UsageError(reason, err);
    }

    CTamar2Doc document;
    if (std::optional<std::string> error = ProgramFile::Load(options->file, document)) {
        err << options->file << ": " << *error << "\n";
        return 1;
    }
    CRoutine* routine = document.FindRoutine(options->routine);
    if (routine == nullptr) {
        err << options->file << ": ルーチン「" << options->routine << "」はありません\n";
        return 1;
    }
    if (options->japanese) {
        document.japaneseConditions = *options->japanese ? 1 : 0;
    }

    GuiApplication application;
    InstallChartFontSubstitution();

    // The picture copy's drawing: the whole routine on white, as the window draws it.
    const QImage image = ChartPicture::Render(*routine, options->size);
    if (image.isNull()) {
        err << options->file << ": 画像が大きすぎて作れません (" << routine->extentWidth << " × " << routine->extentHeight
            << ")\n";
        return 1;
    }

    if (options->output == "-") {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            err << "tamarisk-cli render: 画像を書き出せません\n";
            return 1;
        }
        out.write(bytes.constData(), bytes.size());
        return out ? 0 : 1;
    }
    if (!image.save(QString::fromStdString(options->output), "PNG")) {
        err << options->output << ": 画像を書き出せません\n";
        return 1;
    }
    return 0;
}
