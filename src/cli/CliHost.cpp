/*
 * Implements the command-line host. Messages and declined questions go to the error stream, and
 * the dialog and editor calls do nothing. The time comes from SOURCE_DATE_EPOCH in UTC when that
 * parses, else from the local clock. RunProcess builds a null-terminated argv from the program
 * path and the arguments, then spawns the child in the given directory with interrupt and quit
 * reset to their defaults. This process ignores both signals until the child has been waited for,
 * and it returns the child's exit code, or 128 plus the signal number when a signal ended it.
 */
#include "cli/CliHost.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/SystemErrorText.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The seconds SOURCE_DATE_EPOCH gives, when it holds a plain decimal number.
std::optional<std::time_t> SourceDateEpoch() {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    // errno is cleared so that an out-of-range value reported by strtoll is not confused with an
    // earlier error; trailing text such as "12x" and negative values also fall back to the clock.
    errno = 0;
    const long long seconds = std::strtoll(value, &end, 10);
    if (errno != 0 || *end != '\0' || seconds < 0) {
        return std::nullopt;
    }
    return static_cast<std::time_t>(seconds);
}

int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // A child killed by signal 9 gives 137; a status that is neither an exit nor a signal gives 1.
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : 1;
}

// Ignores the terminal's interrupt and quit signals for as long as it lives.
class TerminalSignalsIgnored {
public:
    TerminalSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // The previous actions are saved so that the destructor restores exactly them.
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~TerminalSignalsIgnored() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }
    TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
    TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

}  // namespace

void CliHost::ShowMessage(std::string_view text, std::string_view caption, MessageIcon) {
    err_ << caption << ": " << text << "\n";
}

bool CliHost::AskYesNo(std::string_view text, std::string_view caption, MessageIcon) {
    err_ << caption << ": " << text << " → いいえ\n";
    return false;
}

std::optional<OutputFileChoice> CliHost::ChooseOutputFile(const OutputFileChoice&) {
    return std::nullopt;
}

fs::path CliHost::ExecutableDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // On failure the current directory is used; this current_path call takes no error_code and so
    // can throw.
    return error ? fs::current_path() : executable.parent_path();
}

fs::path CliHost::DefaultOutputDirectory() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? fs::path(".") : current;
}

std::tm CliHost::CurrentTime() {
    std::tm time{};
    if (const std::optional<std::time_t> epoch = SourceDateEpoch()) {
        // The epoch counts seconds in UTC, so it is broken down with gmtime_r and not with the
        // local zone.
        gmtime_r(&*epoch, &time);
        return time;
    }
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &time);
    return time;
}

std::optional<int> CliHost::RunProcess(const fs::path& program, const std::vector<std::string>& arguments,
                                       const fs::path& workingDirectory) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // argv points into the strings of words, which must stay alive and unchanged until
        // posix_spawn has returned.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // The child gets default handlers for these two signals, because the dispositions this process
    // ignores would otherwise be inherited across exec.
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // Constructed just before the spawn so that a terminal interrupt during the wait reaches only
    // the child; the destructor restores the handlers on every return below.
    TerminalSignalsIgnored ignored;
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number instead of setting errno, so that number is what gets
    // described.
    if (error != 0) {
        err_ << program.string() << ": 起動できません: " << SystemErrorText(error) << "\n";
        return std::nullopt;
    }
    int waitStatus = 0;
    // A wait interrupted by a signal is retried; any other wait failure returns no status and
    // prints nothing.
    while (waitpid(child, &waitStatus, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    return StatusOf(waitStatus);
}

void CliHost::OpenInEditor(const fs::path&) {}
