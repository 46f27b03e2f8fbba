// unkapsor: writes the jad and the jar that a KJX archive holds into the current folder.
//   unkapsor kjx-file
#include <string>
#include <vector>

#include "toolkit/frame/console_frame.hpp"
#include "toolkit/io/commit_recovery.hpp"
#include "toolkit/io/kjx.hpp"

namespace {

void unkapsor_main(const std::vector<std::string>& args, Hierarchy::environment&) { Io::kjx_unpack(args[1]); }

}  // namespace

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [kjx file name]";
    t.fewest_arguments = 1;
    t.folders_of_run = [](const std::vector<std::string>& a) { return Io::folders_of_run(".", {a[1]}); };
    t.run = unkapsor_main;
    Frame::console_main(argc, argv, t);
}
