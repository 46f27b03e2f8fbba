// The one place through which the console tools write their output bytes. Shift_JIS
// text can hold zero bytes, so everything is written by length, never as C strings.
#pragma once

#include <string>
#include <string_view>

namespace Console {

void out(std::string_view bytes);
void err(std::string_view bytes);
// Flushes standard output, standard error and every other open output stream,
// ignoring failures.
void flush_all();

// Appends the bytes to `into` when given, else writes them to standard output: work that
// runs beside other work keeps its lines aside for the thread that prints them in order.
void out_to(std::string* into, std::string_view bytes);

}  // namespace Console
