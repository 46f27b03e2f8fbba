// brevix, brevix504, brevix505, brevixp25, brevixp30: the name shortener of one target.
#include "name_shortener/brevix.hpp"
#include "platform_libraries/platform_library.hpp"
#include "toolkit/frame/console_frame.hpp"
#include "toolkit/io/commit_recovery.hpp"

// Sets up the console tool for one target: at least three arguments, the platform library, run
// folders taken from the working folder and the remaining arguments, and brevix_main as the run
// step.
int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [cwd] [jam or jad file] [class file(s)]";
    t.fewest_arguments = 3;
    t.library = &Platform_library::library();
    t.folders_of_run = [](const std::vector<std::string>& a) {
        return Io::folders_of_run(a[1], std::vector<std::string>(a.begin() + 2, a.end()));
    };
    t.run = Brevix::brevix_main;
    Frame::console_main(argc, argv, t);
}
