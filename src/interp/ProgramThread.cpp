/*
 * Starts a body on a pthread with a chosen stack size and waits for it to end; the body lives in
 * the object, whose address the thread's entry receives, so the destructor joins first.
 */
#include "interp/ProgramThread.h"

#include <system_error>

namespace interp {

ProgramThread::~ProgramThread() {
    Join();
}

void ProgramThread::Start(std::function<void()> body, std::size_t stackBytes) {
    body_ = std::move(body);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    const int error = pthread_create(&thread_, &attributes, &ProgramThread::Enter, this);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "pthread_create");
    }
    // Set only after pthread_create succeeded, so Join never waits on a thread that was never
    // made.
    started_ = true;
}

void ProgramThread::Join() {
    if (started_) {
        pthread_join(thread_, nullptr);
        started_ = false;
    }
}

void* ProgramThread::Enter(void* self) {
    static_cast<ProgramThread*>(self)->body_();
    return nullptr;
}

}  // namespace interp
