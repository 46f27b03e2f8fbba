// zelmic, zelmic504, zelmic505, zelmicp25, zelmicp30: the class merger of one target.
#include "toolkit/frame/console_frame.hpp"
#include "merger/zelmic.hpp"
#include "platform_libraries/platform_library.hpp"

int main(int argc, char** argv) {
    Frame::tool t;
    t.usage = " [cwd] [-strong|-normal] [jam or jad file] [class file(s)]";
    t.fewest_arguments = 3;
    t.library = &Platform_library::library();
    t.run = Zelmic::merger_main;
    Frame::console_main(argc, argv, t);
}
