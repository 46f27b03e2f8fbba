// A run that commits a few files and is stopped at a chosen step of its commit, for the
// checks of killed and held commits on every system (Windows under wine):
//
//     commit_probe STEP kill|hold FILE...
//
// Each FILE is replaced by "new " and its name; a FILE written "-name" is consumed (removed
// at the commit). At the STEP-th step of the commit (a rename over a destination, the removal
// of a consumed file) the run is killed outright, or held for three seconds after writing
// "held.flag" in the working folder. It prints "committing" before the commit; status 0 when
// the commit ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "toolkit/failures.hpp"
#include "toolkit/io/pending_writes.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: commit_probe STEP kill|hold FILE...\n", stderr);
        return 2;
    }
    const int stop_at = std::atoi(argv[1]);
    const std::string action = argv[2];
    int steps = 0;
    try {
        Io::pending_writes out;
        for (int k = 3; k < argc; ++k) {
            const std::string name = argv[k];
            if (name[0] == '-')
                out.remove_on_commit(name.substr(1));
            else
                out.add(name, "new " + name + "\n");
        }
        out.before_step = [&](const std::string&) {
            if (++steps != stop_at) return;
            if (action == "kill") {
#ifdef _WIN32
                TerminateProcess(GetCurrentProcess(), 137);
#else
                std::raise(SIGKILL);
#endif
            }
            if (std::FILE* f = std::fopen("held.flag", "wb")) std::fclose(f);
            std::this_thread::sleep_for(std::chrono::seconds(3));
        };
        // Said before the commit, so that a run killed in it is known to have started.
        std::puts("committing");
        std::fflush(stdout);
        out.commit();
    } catch (const SystemError& e) {
        std::printf("%s\n", e.message.c_str());
        return 10;
    }
    return 0;
}
