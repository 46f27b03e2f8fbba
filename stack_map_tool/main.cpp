// corlet, corlet504, corlet505, corletp25, corletp30: the stack map tool of one target.
#include "platform_libraries/platform_library.hpp"
#include "stack_map_tool/corlet.hpp"
#include "toolkit/frame/console_frame.hpp"
#include "toolkit/io/commit_recovery.hpp"

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [cwd] [class file(s)]";
    t.fewest_arguments = 2;
    t.print_verification_code = true;
    t.library = &Platform_library::library();
    t.folders_of_run = [](const std::vector<std::string>& a) {
        // a[1] is the [cwd] of the usage line and every argument from a[2] on is one of its class
        // files; the folders of the run come from both.
        return Io::folders_of_run(a[1], std::vector<std::string>(a.begin() + 2, a.end()));
    };
    // console_main hands the arguments and the environment to corlet_main, which checks the usage
    // before running.
    t.run = Corlet::corlet_main;
    Frame::console_main(argc, argv, t);
}
