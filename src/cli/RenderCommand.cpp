/*
 * Carries out the render command: checks its arguments, loads a program file, finds one routine
 * and writes that routine's flowchart as an image to a file, or as PNG to out. Run goes through
 * OptionParser::Read, then OptionsOf for the checks the parser does not make, then the document
 * and the routine. Only after that does it create a GuiApplication and install font substitution,
 * ahead of any drawing. ChartPicture's outcome then picks the exit status. Options carries the
 * checked values from OptionsOf to Run.
 */
#include "cli/RenderCommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/OptionParser.h"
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

// None of these is a flag, so each one takes a value, and only --output has a short form.
const std::vector<OptionParser::Option> kOptions = {
    {"--output", "-o", "出力ファイル"},
    {"--routine", "", "ルーチン名"},
    {"--size", "", "文字の大きさ"},
    {"--japanese", "", "on か off"},
};

// The options of a parse without usage errors; nothing, with the reason, when they do not
// make a picture.
std::optional<Options> OptionsOf(const OptionParser::Parsed& parsed, std::string& reason) {
    // The reasons are checked in order: operand count, then --size, then --japanese, and last a
    // missing -o. For example, "a.tmr --size 10" without -o reports the size error.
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
        // stoi cannot fail here, because only the four listed digit strings reach it.
        options.size = std::stoi(*size);
    }
    if (const std::optional<std::string> japanese = parsed.Value("--japanese")) {
        if (*japanese != "on" && *japanese != "off") {
            reason = "--japanese は on か off です";
            return std::nullopt;
        }
        options.japanese = *japanese == "on";
    }
    // An explicit empty value, as in "--output=", also lands here, since empty counts as not
    // given.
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
        // When an application object already exists it is reused and own_ stays null, so nothing
        // is destroyed with this object.
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        // Only an unset or empty QT_QPA_PLATFORM is replaced, so a platform the caller set is
        // kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        own_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    // QGuiApplication keeps references to argc and argv for its whole lifetime, so they are static
    // rather than constructor locals.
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
    const OptionParser parser("render", PrintHelp, kOptions);
    OptionParser::Parsed parsed;
    // A status here means the help was printed (0) or a parse error was reported (2).
    if (const std::optional<int> status = parser.Read(args, parsed, out, err)) {
        return *status;
    }
    std::string reason;
    const std::optional<Options> options = OptionsOf(parsed, reason);
    if (!options) {
        return parser.UsageError(reason, err);
    }

    CTamar2Doc document;
    // Opened as the window opens it: the pages of a PDF are headed with the file's name.
    if (std::optional<std::string> error = document.OnOpenDocument(options->file)) {
        // A document that cannot be loaded gives status 1, not 2, because the arguments themselves
        // were valid.
        err << options->file << ": " << *error << "\n";
        return 1;
    }
    // A routine missing from the document is also status 1; the name defaults to main.
    CRoutine* routine = document.FindRoutine(options->routine);
    if (routine == nullptr) {
        err << options->file << ": ルーチン「" << options->routine << "」はありません\n";
        return 1;
    }
    // Without --japanese, the document keeps the setting it was loaded with.
    if (options->japanese) {
        document.japaneseConditions = *options->japanese ? 1 : 0;
    }

    // Created only after the file and routine have been checked. As a local of Run, it outlives
    // every drawing call below.
    GuiApplication application;
    InstallChartFontSubstitution();

    // The picture copy's drawing: the whole routine on white, as the window draws it.
    const QString heading = ChartPicture::Heading(document.GetTitle());
    ChartPicture::Outcome outcome = ChartPicture::Outcome::NotWritten;
    // For "-o -" the PNG is drawn into a QByteArray through a QBuffer. It is copied to out only if
    // drawing succeeded, and a failed write to out turns the outcome into NotWritten.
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
        // The message is built from the routine's extent, which is the size the PNG would have.
        err << options->file << ": "
            << ChartPicture::TooLargeMessage({routine->extentWidth, routine->extentHeight}).toStdString() << "\n";
        return 1;
    case ChartPicture::Outcome::NotWritten:
    case ChartPicture::Outcome::Stopped:  // the command asks nothing to stop
        break;
    }
    // A failed write names the output path, or the command itself when the output was standard
    // output.
    err << (options->output == "-" ? std::string("tamarisk-cli render") : options->output) << ": 画像を書き出せません\n";
    return 1;
}
