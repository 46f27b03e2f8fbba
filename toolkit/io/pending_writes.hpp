// All the files one run writes, replaced together or not at all.
//
// Every tool that writes files the user already has (class files over their inputs, the
// descriptor, an archive, an unpacked jad and jar) collects its outputs in one
// `pending_writes`:
//
//     Io::pending_writes out;
//     out.add("a.class", bytes_of_a);       // written to a temporary beside a.class now
//     out.add("app.jam", descriptor_bytes); // the same; a.class is still the old one
//     out.make_folders("mt/Game.class");    // a missing package folder, removed on failure
//     out.add("mt/Game.class", game_bytes);
//     out.remove_on_commit("Main.class");   // an input the run replaces by other files
//     out.commit();                         // every temporary renamed over its destination
//
// `add` checks the destination first, then writes the bytes to a new temporary file in
// the destination's own folder, flushes and closes it and checks its size; nothing the
// user has is touched. `commit` checks every destination again and renames the
// temporaries over them (a rename replaces a file whole: no reader ever sees a cut file),
// then removes the files given to `remove_on_commit`. A failure in `add` or `commit`
// raises `SystemError`; then, and whenever the object is destroyed without a commit, the
// temporaries are removed and every original stays as it was.
//
// Destinations are refused, with `SystemError` naming the culprit, when
// - the destination, or a folder on its path below the working folder, is a symbolic link
//   (or a Windows reparse point): nothing is ever written through a link;
// - the destination is a folder, or an existing file that may not be written (read-only);
// - a component of the path is a Windows device name ("CON", "nul.txt", "COM1", ...), on
//   every system, so that a run behaves the same wherever it runs.
// A relative path is checked component by component from the working folder; an absolute
// path, which the user typed, only in its last component.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Io {

// True for a file-name component that Windows reserves for a device whatever its case and
// extension: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 ("con", "Nul.txt", "com1.jad";
// trailing dots and blanks before the extension are ignored as Windows ignores them).
bool is_device_name(std::string_view component);

// The first component of the relative path that is a device name; empty when none is.
std::string device_component(std::string_view path);

class pending_writes {
public:
    // What `add_streamed` hands its filler: each `write` appends bytes to the temporary.
    class sink {
    public:
        virtual ~sink() = default;
        virtual void write(std::string_view bytes) = 0;
    };

    pending_writes() = default;
    pending_writes(const pending_writes&) = delete;
    pending_writes& operator=(const pending_writes&) = delete;
    // Removes the temporaries of a run that did not commit.
    ~pending_writes();

    // Writes the bytes to a temporary beside `path`. A path given twice keeps the last bytes.
    void add(const std::string& path, std::string_view bytes);
    // The same for output too large to hold in memory: `fill` writes it through the sink.
    // A failure that `fill` raises removes the temporary and passes on unchanged.
    void add_streamed(const std::string& path, const std::function<void(sink&)>& fill);
    // Makes the missing folders on the way to `path` (a class in its package's folder), after
    // checking the path as `add` does. Folders made here are removed again, when empty, if
    // the run does not commit.
    void make_folders(const std::string& path);
    // A file removed once every destination has been replaced (an input the run consumes).
    // Ignored when it is one of the destinations or no longer exists then.
    void remove_on_commit(const std::string& path);

    // Replaces the destinations in the order added, then removes the consumed files.
    void commit();
    // Removes every temporary; the destinations stay as they were. Never fails.
    void abandon() noexcept;

    // The destinations in the order added.
    std::vector<std::string> destinations() const;

private:
    struct pending {
        std::string path;
        std::string temporary;
    };
    std::vector<pending> pending_;
    std::vector<std::string> removals_;
    std::vector<std::string> made_folders_;  // in the order made
    bool committed_ = false;
};

// Checks a destination as `add` does, without writing anything: `SystemError` for a
// symbolic link on its path, a folder, a read-only file or a device name.
void check_destination(const std::string& path);

// Ignores the signal of a file-size limit (SIGXFSZ), so that a write over the limit fails
// with an error the run reports instead of killing the process halfway through a file.
// Every console tool does this at start-up; nothing happens where the signal does not exist.
void ignore_file_size_signal();

}  // namespace Io
