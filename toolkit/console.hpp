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

// While an object of this type lives, what `out` writes on the thread that made it is
// appended to the given string instead of standard output, so that work running beside
// other work can hand its lines to one thread that prints them in order. Captures nest:
// the previous one is restored when an object goes. `err` is never captured.
class captured_output {
public:
    explicit captured_output(std::string& into) noexcept;
    ~captured_output();
    captured_output(const captured_output&) = delete;
    captured_output& operator=(const captured_output&) = delete;

private:
    std::string* previous_;
};

}  // namespace Console
