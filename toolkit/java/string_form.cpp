// The process-wide form of string constants in the printers.
#include <atomic>

#include "toolkit/java/printers.hpp"

namespace Java {

namespace {
std::atomic<string_form> form{string_form::Escaped};
}

string_form current_string_form() noexcept { return form.load(std::memory_order_relaxed); }
void set_string_form(string_form f) noexcept { form.store(f, std::memory_order_relaxed); }

}  // namespace Java
