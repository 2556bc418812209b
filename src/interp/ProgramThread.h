#pragma once
// A thread with a stack of a chosen size. The interpreter runs a program on one: the
// program's calls nest on its native stack, as deep as the interpreter allows, and a
// std::thread's default stack (8 MB) is too small for that under sanitizers.

#include <cstddef>
#include <functional>

#include <pthread.h>

namespace interp {

class ProgramThread {
public:
    ProgramThread() = default;
    ~ProgramThread();  // joins a started thread
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;

    // Starts body on a new thread whose stack holds stackBytes; throws std::system_error
    // when the system gives no thread.
    void Start(std::function<void()> body, std::size_t stackBytes);
    bool Started() const { return started_; }
    void Join();

private:
    static void* Enter(void* self);

    std::function<void()> body_;
    pthread_t thread_{};
    bool started_ = false;
};

}  // namespace interp
