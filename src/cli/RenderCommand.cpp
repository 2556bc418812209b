#include "cli/RenderCommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <optional>
#include <ostream>

#include "model/CTamar2Doc.h"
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

// The value after an option, or nothing when it is missing.
const std::string* ValueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        return nullptr;
    }
    return &args[++i];
}

// Parses the arguments; a usage error is explained in err and gives nothing.
std::optional<Options> Parse(const std::vector<std::string>& args, std::ostream& err, bool& help) {
    Options options;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        } else if (arg == "-o" || arg == "--output") {
            const std::string* value = ValueOf(args, i);
            if (value == nullptr || value->empty()) {
                err << "tamarisk-cli render: " << arg << " には出力ファイルを指定してください\n";
                return std::nullopt;
            }
            options.output = *value;
        } else if (arg == "--routine") {
            const std::string* value = ValueOf(args, i);
            if (value == nullptr) {
                err << "tamarisk-cli render: --routine にはルーチン名を指定してください\n";
                return std::nullopt;
            }
            options.routine = *value;
        } else if (arg == "--size") {
            const std::string* value = ValueOf(args, i);
            if (value == nullptr || (*value != "15" && *value != "12" && *value != "9" && *value != "3")) {
                err << "tamarisk-cli render: --size は 15、12、9、3 のどれかです\n";
                return std::nullopt;
            }
            options.size = std::stoi(*value);
        } else if (arg == "--japanese") {
            const std::string* value = ValueOf(args, i);
            if (value == nullptr || (*value != "on" && *value != "off")) {
                err << "tamarisk-cli render: --japanese は on か off です\n";
                return std::nullopt;
            }
            options.japanese = *value == "on";
        } else {
            err << "tamarisk-cli render: 知らないオプションです: " << arg << "\n";
            return std::nullopt;
        }
    }
    if (files.size() != 1) {
        err << "tamarisk-cli render: " << (files.empty() ? "描くファイルを指定してください" : "ファイルは一つだけ指定してください")
            << "\n";
        return std::nullopt;
    }
    if (options.output.empty()) {
        err << "tamarisk-cli render: 出力ファイルを -o で指定してください\n";
        return std::nullopt;
    }
    options.file = files.front();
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
    out << "使い方: tamarisk-cli render FILE -o OUT.png|OUT.svg|OUT.pdf [--routine NAME] [--size 15|12|9|3]\n"
           "                            [--japanese on|off]\n"
           "プログラムファイルのルーチンをフローチャートの画像にします。形式は出力ファイルの拡張子で決まります:\n"
           ".svg は SVG、.pdf は A4 の PDF (長い図は図形の間でページに分け、各ページに題とページ番号)、\n"
           "それ以外は PNG です。画面と同じ描き方で、ルーチン全体を白地に描きます。画面は要りません。\n"
           "PNG は縦横それぞれ 32767 ピクセル、全体で 1 億ピクセルまでです。それより大きな図は SVG か PDF にしてください。\n"
           "\n"
           "  -o OUT             書き出すファイル (- で PNG を標準出力へ)\n"
           "  --routine NAME     描くルーチン (既定: main)\n"
           "  --size N           文字の大きさ: 15 大きめ、12 ふつう (既定)、9 小さめ、3 超縮小\n"
           "  --japanese on|off  条件を日本語で表示するか (既定: on)\n"
           "\n"
           "終了状態: 0 書き出した、1 読めないファイル・無いルーチン・大きすぎる PNG・書き出せない画像、2 使い方の誤り\n";
}

int RenderCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool help = false;
    const std::optional<Options> options = Parse(args, err, help);
    if (help) {
        PrintHelp(out);
        return 0;
    }
    if (!options) {
        PrintHelp(err);
        return 2;
    }

    CTamar2Doc document;
    // Opened as the window opens it: the pages of a PDF are headed with the file's name.
    if (std::optional<std::string> error = document.OnOpenDocument(options->file)) {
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
    const QString heading = ChartPicture::Heading(document.GetTitle());
    ChartPicture::Outcome outcome = ChartPicture::Outcome::NotWritten;
    if (options->output == "-") {
        // A PNG picture, which is held in memory anyway.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        outcome = ChartPicture::Write(*routine, options->size, buffer, ChartPicture::Format::Png, heading);
        if (outcome == ChartPicture::Outcome::Saved && !out.write(bytes.constData(), bytes.size())) {
            outcome = ChartPicture::Outcome::NotWritten;
        }
    } else {
        outcome = ChartPicture::Save(*routine, options->size, QString::fromStdString(options->output), heading);
    }
    switch (outcome) {
    case ChartPicture::Outcome::Saved:
        return 0;
    case ChartPicture::Outcome::TooLarge:
        err << options->file << ": "
            << ChartPicture::TooLargeMessage({routine->extentWidth, routine->extentHeight}).toStdString() << "\n";
        return 1;
    case ChartPicture::Outcome::NotWritten:
    case ChartPicture::Outcome::Stopped:  // the command asks nothing to stop
        break;
    }
    err << (options->output == "-" ? std::string("tamarisk-cli render") : options->output) << ": 画像を書き出せません\n";
    return 1;
}
