#include "toolkit/io/interruptions.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace Io {

namespace {

struct cleaners {
    std::map<int, std::function<void()>> by_number;
    int next = 0;
};

cleaners& registry() {
    static cleaners c;
    return c;
}

std::atomic<bool> requested{false};

}  // namespace

bool interruption_requested() { return requested.load(); }

// Waits for a commit in progress, removes what the run made, says so and ends with the
// status of a failed file operation.
void end_interrupted() {
    commit_lock().lock();  // never released: the process ends with it held
    for (auto& [number, clean] : registry().by_number) {
        try {
            clean();
        } catch (...) {
        }
    }
    static const char message[] = "interrupted\n";
    std::fflush(stdout);
#ifdef _WIN32
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), message, sizeof message - 1, &written, nullptr);
    ExitProcess(10);
#else
    ssize_t ignored = write(STDOUT_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(10);
#endif
}

namespace {

#ifdef _WIN32
BOOL WINAPI on_console_event(DWORD event) {
    requested = true;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: end_interrupted();
        default: return FALSE;
    }
}
#else
// The handler only wakes the watcher: what the interruption does needs locks and memory.
int wake_pipe[2] = {-1, -1};

void on_signal(int) {
    requested = true;
    const int saved = errno;
    const char byte = 1;
    ssize_t ignored = write(wake_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

void watch() {
    char byte = 0;
    while (true) {
        const ssize_t n = read(wake_pipe[0], &byte, 1);
        if (n == 1) end_interrupted();
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}
#endif

}  // namespace

std::recursive_mutex& commit_lock() {
    static std::recursive_mutex m;
    return m;
}

namespace {
thread_local int sections_open = 0;
}

commit_section::commit_section() {
    commit_lock().lock();
    ++sections_open;
}

commit_section::~commit_section() {
    // Still under the lock: the watcher waits for it, so the files are the original or the
    // complete result whichever thread ends the process.
    if (--sections_open == 0 && interruption_requested()) end_interrupted();
    commit_lock().unlock();
}

int add_cleaner(std::function<void()> clean) {
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    const int number = registry().next++;
    registry().by_number.emplace(number, std::move(clean));
    return number;
}

void remove_cleaner(int number) {
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    registry().by_number.erase(number);
}

void handle_interruptions() {
#ifdef _WIN32
    SetConsoleCtrlHandler(on_console_event, TRUE);
#else
    if (wake_pipe[0] >= 0) return;
    if (pipe2(wake_pipe, O_CLOEXEC) != 0) return;
    std::thread(watch).detach();
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored when the tool was started (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
#endif
}

}  // namespace Io
