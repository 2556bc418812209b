#pragma once
// A program run by a test: started with an argument vector (no shell), its standard input
// read from a given text, its output and error streams captured, optionally in another
// directory and with more environment variables. Several may run at once.
//
// A program under test may never end or may print without end (a generated loop that does
// not stop): it is killed, with everything it started, after kTimeLimit or once its output
// passes kOutputLimit, and its status then says it was killed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TempDirectory.h"

extern char** environ;

class ChildProcess {
public:
    static constexpr std::chrono::seconds kTimeLimit{120};
    static constexpr off_t kOutputLimit = 64 << 20;

    struct Result {
        int status = -1;  // exit status; 128 + signal when killed
        std::string out;
        std::string err;
    };

    // Starts argv[0], a path or a name looked up in PATH.
    ChildProcess(const std::vector<std::string>& argv, const std::string& input,
                 const std::filesystem::path& directory = {}, const std::map<std::string, std::string>& environment = {}) {
        std::ofstream(files_ / "in", std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string in = (files_ / "in").string();
        const std::string out = (files_ / "out").string();
        const std::string err = (files_ / "err").string();
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!directory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        }
        // A group of its own, so that whatever it starts is killed with it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::vector<std::string> words = argv;
        std::vector<char*> args;
        for (std::string& word : words) {
            args.push_back(word.data());
        }
        args.push_back(nullptr);
        std::vector<std::string> variables = Environment(environment);
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const int error = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (error != 0) {
            throw std::runtime_error("cannot start " + argv[0]);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    Result Wait() {
        Result result;
        const int waitStatus = WaitWithinLimits();
        pid_ = 0;
        result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
        result.out = Read(files_ / "out");
        result.err = Read(files_ / "err");
        return result;
    }

    static Result Run(const std::vector<std::string>& argv, const std::string& input = {},
                      const std::filesystem::path& directory = {}, const std::map<std::string, std::string>& environment = {}) {
        return ChildProcess(argv, input, directory, environment).Wait();
    }

    // The program of that name in PATH; empty when there is none.
    static std::filesystem::path FindInPath(std::string_view name) {
        const char* path = std::getenv("PATH");
        std::istringstream directories(path != nullptr ? path : "");
        std::string directory;
        while (std::getline(directories, directory, ':')) {
            const std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        return {};
    }

private:
    // Waits for the program, killing its group when it runs too long or prints too much.
    int WaitWithinLimits() {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        auto pause = std::chrono::milliseconds(1);
        int waitStatus = 0;
        for (;;) {
            const pid_t done = waitpid(pid_, &waitStatus, WNOHANG);
            if (done == pid_ || (done < 0 && errno != EINTR)) {
                break;
            }
            struct stat out {};
            const bool tooMuch = ::stat((files_ / "out").c_str(), &out) == 0 && out.st_size > kOutputLimit;
            if (tooMuch || std::chrono::steady_clock::now() > deadline) {
                ::kill(-pid_, SIGKILL);
                while (waitpid(pid_, &waitStatus, 0) < 0 && errno == EINTR) {
                }
                break;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
        ::kill(-pid_, SIGKILL);  // anything it left running
        return waitStatus;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // This process's environment with the given variables set (replacing their values).
    static std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable(*entry);
            if (!changes.contains(variable.substr(0, variable.find('=')))) {
                variables.push_back(variable);
            }
        }
        for (const auto& [name, value] : changes) {
            variables.push_back(name + "=" + value);
        }
        return variables;
    }

    TempDirectory files_;
    pid_t pid_ = 0;
};
