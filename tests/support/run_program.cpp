/*
 * Runs a child process through fork and execv, with standard output and error sent to files in a
 * fresh temporary folder and standard input from /dev/null. Resource limits are set in the child
 * before exec. The parent either waits freely or polls every 5 ms against a wall deadline and
 * kills the child when it passes. Both output files are then read back and the folder is removed.
 * make_temp_folder, read_file and write_file are the shared file helpers of the test support.
 */
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace test_support {

namespace {
std::string slurp_fd(const std::string& path) { return read_file(path); }
}  // namespace

program_result run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& cwd, const program_limits& limits) {
    std::string dir = make_temp_folder("run");
    std::string out_path = dir + "/out", err_path = dir + "/err";
    // Run through a shell-free fork so that arguments reach the program unchanged.
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        int o = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        // A failed chdir exits with 127, the same status as a failed exec, and a failed setrlimit
        // exits with 126.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        auto limit = [](int resource, long long value) {
            if (value < 0) return;
            struct rlimit r;
            // Soft and hard limits are set equal, so the child cannot raise them again.
            r.rlim_cur = r.rlim_max = static_cast<rlim_t>(value);
            if (setrlimit(resource, &r) != 0) _exit(126);
        };
        limit(RLIMIT_FSIZE, limits.file_size);
        limit(RLIMIT_AS, limits.address_space);
        limit(RLIMIT_CPU, limits.cpu_seconds);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    if (limits.wall_seconds < 0) {
        waitpid(pid, &wstatus, 0);
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wall_seconds);
        // WNOHANG returns 0 while the child is still running.
        while (waitpid(pid, &wstatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // This second waitpid reaps the killed child, so wstatus then reports SIGKILL.
                waitpid(pid, &wstatus, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    program_result r;
    // A child killed by a signal maps to 128 plus its number; SIGKILL gives 137.
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = slurp_fd(out_path);
    r.err = slurp_fd(err_path);
    std::filesystem::remove_all(dir);
    return r;
}

program_result run_shell(const std::string& command) { return run_program("/bin/sh", {"-c", command}); }

std::string make_temp_folder(const std::string& tag) {
    std::string templ = (std::filesystem::temp_directory_path() / ("zelmic-" + tag + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, so templ becomes the created folder's name.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    return templ;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support
