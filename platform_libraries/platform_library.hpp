// The target platform class library that a console tool carries. Each tool build links
// exactly one library module; its start-up restores the library's three hierarchy images
// into the class hierarchy and, in the four newer libraries, switches the verifier's
// coarse handler mode on.
#pragma once

namespace Platform_library {

void start();

// The images of the linked library, in restore order.
struct images {
    const unsigned char* type_environment;
    unsigned long type_environment_size;
    const unsigned char* hierarchy;
    unsigned long hierarchy_size;
    const unsigned char* inheritance;
    unsigned long inheritance_size;
};
const images& library_images();

}  // namespace Platform_library
