// kapsor: packs a jad descriptor and its jar into one KJX archive.
//   kapsor kjx-file jad-file jar-file
#include <string>
#include <vector>

#include "toolkit/frame/console_frame.hpp"
#include "toolkit/io/commit_recovery.hpp"
#include "toolkit/io/kjx.hpp"

namespace {

void kapsor_main(const std::vector<std::string>& args, Hierarchy::environment&) { Io::kjx_pack(args[1], args[2], args[3]); }

}  // namespace

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [kjx file name] [jad file name] [jar file name]";
    t.fewest_arguments = 3;
    t.folders_of_run = [](const std::vector<std::string>& a) {
        return Io::folders_of_run(".", std::vector<std::string>(a.begin() + 1, a.begin() + 4));
    };
    t.run = kapsor_main;
    Frame::console_main(argc, argv, t);
}
