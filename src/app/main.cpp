// tamarisk [FILE]: the window in which a learner builds a program as a flowchart.

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTimer>

#include "app/CTamar2App.h"
#include "ui/dialogs/CProgramInfoDialog.h"

namespace {

constexpr int kRecoveryIntervalMs = 30000;

// How often unsaved work is kept: every 30 seconds, or as TAMARISK_RECOVERY_INTERVAL_MS
// says (the recovery test waits for a few writes, not for minutes).
int RecoveryInterval() {
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("TAMARISK_RECOVERY_INTERVAL_MS", &ok);
    return ok && interval > 0 ? interval : kRecoveryIntervalMs;
}

// The recovery test's edit: with TAMARISK_TEST_COMMENT set, the program information's
// comment becomes its text once the window is up, as if the learner had typed it.
void ApplyTestEdit(CTamar2App& app) {
    if (!qEnvironmentVariableIsSet("TAMARISK_TEST_COMMENT")) {
        return;
    }
    const QString comment = qEnvironmentVariable("TAMARISK_TEST_COMMENT");
    app.runProgramInfo = [comment](CProgramInfoDialog& dialog) {
        dialog.showMessage = [](const QString&) {};  // no reminder about the empty author
        dialog.findChild<QPlainTextEdit*>()->setPlainText(comment);
        dialog.accept();
        return dialog.result();
    };
    app.EditProgramInfo();
}

// With TAMARISK_QUIT_AFTER_MS set, the window ends by itself that long after it is up, as
// if the session ended: the installation test starts it and needs it to go again.
void QuitAfterTestDelay() {
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("TAMARISK_QUIT_AFTER_MS", &ok);
    if (ok && delay >= 0) {
        QTimer::singleShot(delay, [] { QCoreApplication::exit(0); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Names the user's settings file and data folder (~/.config/tamarisk/tamarisk.conf,
    // ~/.local/share/tamarisk on Linux).
    QApplication::setApplicationName(QStringLiteral("tamarisk"));
    CTamar2App::InstallLocale(application);
    CTamar2App app(QApplication::applicationDirPath());
    app.EnableRecovery(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery")),
        RecoveryInterval());
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.Start(arguments)) {
        return 1;
    }
    app.OfferRecovery();
    ApplyTestEdit(app);
    QuitAfterTestDelay();
    return QApplication::exec();
}
