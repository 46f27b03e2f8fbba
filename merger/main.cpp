// zelmic, zelmic504, zelmic505, zelmicp25, zelmicp30: the class merger of one target.
#include "toolkit/frame/console_frame.hpp"
#include "toolkit/io/commit_recovery.hpp"
#include "merger/zelmic.hpp"
#include "platform_libraries/platform_library.hpp"

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [cwd] [-strong|-normal] [jam or jad file] [class file(s)]";
    // Argument positions used below: a[1] is the working folder and the files start at a[3], after
    // the strength flag.
    t.fewest_arguments = 3;
    t.library = &Platform_library::library();
    // The run's folders come from the working folder and each jam, jad or class file argument.
    t.folders_of_run = [](const std::vector<std::string>& a) {
        return Io::folders_of_run(a[1], std::vector<std::string>(a.begin() + 3, a.end()));
    };
    t.run = Zelmic::merger_main;
    Frame::console_main(argc, argv, t);
}
