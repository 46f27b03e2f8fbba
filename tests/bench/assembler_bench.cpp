// Reads, disassembles, assembles and writes every class file named on the command line (the
// output goes to the folder given first), several times over, and prints the throughput:
// classes per second, megabytes of class input per second, and the peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/startup.hpp"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS OUT_FOLDER CLASS_FILE...\n", argv[0]);
        return 2;
    }
    Toolkit::start();
    int rounds = std::atoi(argv[1]);
    std::string out = argv[2];
    std::vector<std::string> files(argv + 3, argv + argc);
    std::size_t bytes = 0, classes = 0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < files.size(); ++k) {
            Fileio::in_channel in(Fileio::read_file(files[k]));
            bytes += in.bytes().size();
            Classfile::raw_classfile raw = Classfile::read_classfile(in);
            Java::java_class c = Assembler::disassemble_class(raw);
            Classfile::raw_classfile written = Assembler::assemble_class(c);
            Fileio::out_channel ch = Fileio::out_channel::open_file(out + "/" + std::to_string(k) + ".class");
            Classfile::write_classfile(ch, written);
            ch.close();
            ++classes;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu classes (%zu distinct), %.2f MB of class input in %.3f s\n", classes, files.size(),
                bytes / 1e6, seconds);
    std::printf("%.0f classes/s, %.2f MB/s of input, peak memory %.1f MB\n", classes / seconds, bytes / 1e6 / seconds,
                usage.ru_maxrss / 1024.0);
    return 0;
}
