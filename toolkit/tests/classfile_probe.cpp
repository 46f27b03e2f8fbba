// A console program on the frame for the class file tests: reads the class file named by
// its first argument and, when a second is given, writes the class back to that path with
// the pool it read (filler slots dropped, so every pool index stays the same).
#include <string>
#include <vector>

#include "toolkit/classfile.hpp"
#include "toolkit/console.hpp"
#include "toolkit/frame/console_frame.hpp"

namespace {

void run(const std::vector<std::string>& args, Hierarchy::environment&) {
    Classfile::raw_classfile c = Classfile::load_classfile(args[1]);
    Console::out("read " + args[1] + "\n");
    if (args.size() > 2) {
        c.constant_pool = Classfile::written_layout_of(c.constant_pool);
        Fileio::out_channel out = Fileio::out_channel::open_file(args[2]);
        Classfile::write_classfile(out, c);
        out.close();
        Console::out("wrote " + args[2] + "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [class file] [output class file]";
    t.fewest_arguments = 1;
    t.run = run;
    Frame::console_main(argc, argv, t);
}
