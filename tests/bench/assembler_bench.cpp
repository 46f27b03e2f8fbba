// Reads, disassembles, assembles and writes every class file named on the command line (the
// output goes to the folder given first), several times over, and prints the throughput:
// classes per second, megabytes of class input per second, and the peak memory.
//
// With --walk first, the reference pass instead: each file is read and parsed, every byte of
// every method's code is walked, and the parsed file is written back as it was read (no
// disassembly, no assembly). Its throughput is what reading and writing cost by themselves.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/startup.hpp"

int main(int argc, char** argv) {
    const bool walk = argc > 1 && std::string(argv[1]) == "--walk";
    if (walk) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--walk] ROUNDS OUT_FOLDER CLASS_FILE...\n", argv[0]);
        return 2;
    }
    Toolkit::start();
    int rounds = std::atoi(argv[1]);
    std::string out = argv[2];
    std::vector<std::string> files(argv + 3, argv + argc);
    using clock = std::chrono::steady_clock;
    std::size_t bytes = 0, classes = 0;
    // Time spent in each stage: reading and parsing, disassembly, assembly, writing.
    double stage[4] = {0, 0, 0, 0};
    unsigned long walked = 0;  // printed, so that the walk is not left out
    auto start = clock::now();
    for (int round = 0; round < rounds; ++round) {
        // Fresh files every round: rewriting a file that was just written makes some file
        // systems flush it at once, which would measure the disk instead of the assembler.
        std::string folder = out + "/" + std::to_string(round);
        std::filesystem::create_directories(folder);
        for (std::size_t k = 0; k < files.size(); ++k) {
            auto t0 = clock::now();
            Fileio::in_channel in(Fileio::read_file(files[k]));
            bytes += in.bytes().size();
            Classfile::raw_classfile raw = Classfile::read_classfile(in);
            auto t1 = clock::now();
            Classfile::raw_classfile written;
            auto t2 = clock::now();
            if (walk) {
                for (const Classfile::member_info& m : raw.methods)
                    for (const Classfile::attribute_info& a : m.attributes)
                        if (const auto* code = std::get_if<Classfile::Code>(&a.base()))
                            for (std::uint8_t b : code->code) walked += b;
                written = std::move(raw);
            } else {
                Java::java_class c = Assembler::disassemble_class(raw);
                t2 = clock::now();
                written = Assembler::assemble_class(c);
            }
            auto t3 = clock::now();
            Fileio::out_channel ch = Fileio::out_channel::open_file(folder + "/" + std::to_string(k) + ".class");
            Classfile::write_classfile(ch, written);
            ch.close();
            auto t4 = clock::now();
            stage[0] += std::chrono::duration<double>(t1 - t0).count();
            stage[1] += std::chrono::duration<double>(t2 - t1).count();
            stage[2] += std::chrono::duration<double>(t3 - t2).count();
            stage[3] += std::chrono::duration<double>(t4 - t3).count();
            ++classes;
        }
    }
    double seconds = std::chrono::duration<double>(clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu classes (%zu distinct), %.2f MB of class input in %.3f s\n", classes, files.size(),
                bytes / 1e6, seconds);
    double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                 usage.ru_stime.tv_usec / 1e6;
    std::printf("%.0f classes/s, %.2f MB/s of input, peak memory %.1f MB\n", classes / seconds, bytes / 1e6 / seconds,
                usage.ru_maxrss / 1024.0);
    std::printf("CPU time %.3f s: %.2f MB of input per CPU second\n", cpu, bytes / 1e6 / cpu);
    if (walk)
        std::printf("read %.3f s, walk %.3f s, write %.3f s (code byte sum %lu)\n", stage[0], stage[2], stage[3],
                    walked);
    else
        std::printf("read %.3f s, disassemble %.3f s, assemble %.3f s, write %.3f s\n", stage[0], stage[1],
                    stage[2], stage[3]);
    return 0;
}
