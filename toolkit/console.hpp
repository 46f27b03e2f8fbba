// The one place through which the console tools write their output bytes. Shift_JIS
// text can hold zero bytes, so everything is written by length, never as C strings.
#pragma once

#include <string_view>

namespace Console {

void out(std::string_view bytes);
void err(std::string_view bytes);
// Flushes standard output, standard error and every other open output stream,
// ignoring failures.
void flush_all();

}  // namespace Console
