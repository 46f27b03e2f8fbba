// Folders held open while a run works in them.
//
// A folder is opened once, when a run first checks the way to it, and every later step on
// its files (temporaries, hidden names, renames, deletions, the looks that decide them) is
// made relative to that open folder, never by its path again. Whoever renames a folder on
// the way, or puts a link in its place once it was checked, cannot send the run's writes or
// deletions anywhere else: they keep going to the folder that was checked.
//
// On Linux and other POSIX systems the folder is an open descriptor and the steps are the
// `*at` calls (`openat`, `renameat2`, `linkat`, `unlinkat`, `fstatat` without following a
// link). Windows has no such calls for the ANSI paths the tools take: there the folder and
// every folder named on the way to it are held open without share-delete, so that none of
// them can be renamed, removed or replaced until the run lets them go, and the steps use
// the paths.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"

namespace Io {

// What tells one version of a file from another: which file it is, its length and the time
// it was last written (nanoseconds where the system keeps them).
struct file_stamp {
    file_id id;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const file_stamp&) const = default;
};

// The stamp of the file at `path`, a link followed; none when there is no file there.
std::optional<file_stamp> stamp_of(const std::string& path);

// What is found at a name, a final link not followed.
struct entry {
    path_kind kind = path_kind::nothing;
    file_stamp stamp;  // of a file or folder
    // Its permission bits and owner where the system has them (0 elsewhere).
    unsigned mode = 0;
    std::uint64_t owner = 0;
    std::uint64_t group = 0;
};

// The length of the root of a full path ("/", "C:\", "\\server\share\"); 0 for a relative one.
std::size_t root_length(const std::string& path);

// A folder on the way to a path's last component: the path up to it as the user wrote it,
// and the name a message gives it (without the "./" a relative path may start with).
struct folder_on_the_way {
    std::string path;
    std::string shown;
};

// The folders named on the way to the last component of `path`, outermost first; its root
// and its "." components are none.
std::vector<folder_on_the_way> folders_on_the_way(const std::string& path);

// The folder of a path as the path names it: "" (the working folder) or ending in a separator.
std::string folder_of(const std::string& path);

// The last component of a path.
std::string leaf_of(const std::string& path);

// Closes a descriptor that `open_existing` or `create_new` gave.
void close_fd(int fd);

class held_folder {
public:
    // Decides whether a link met on the way may be followed: gets the identity of the
    // folder it leads to.
    using link_rule = std::function<bool(const file_id&)>;

    held_folder() = default;
    held_folder(held_folder&& other) noexcept;
    held_folder& operator=(held_folder&& other) noexcept;
    held_folder(const held_folder&) = delete;
    held_folder& operator=(const held_folder&) = delete;
    ~held_folder();

    // Opens the folder `folder` ("" for the working folder; a path that may end in a
    // separator), walking it component by component from the working folder or the root. A
    // link met on the way is followed only when `follow` allows its target; another fails
    // with `SystemError` ("<name>: is a symbolic link; nothing is written through it"); a
    // missing folder or a file on the way fails with the system's text. Without a rule every
    // link is followed.
    static held_folder open(const std::string& folder, const link_rule& follow = nullptr);
    // Opens a folder by the full path a run wrote down, without following any link; none
    // when it is not there or is no longer the folder `expected`.
    static std::optional<held_folder> reopen(const std::string& full_path, const file_id& expected);

    bool is_open() const;
    // The folder as the run named it: "" or ending in a separator; what messages are built on.
    const std::string& path() const { return path_; }
    const file_id& id() const { return id_; }
    // Its full path now, for the record that the next run reads; empty when unknown.
    std::string full_path() const;

    // Steps on names in the folder; a name is one component.
    entry look(const std::string& name) const;
    // An existing file opened for reading and locking, never through a link; a descriptor of
    // the C library, or -1.
    int open_existing(const std::string& name) const;
    // A new file, created exclusively (never through a link); the descriptor, or -1 with errno.
    int create_new(const std::string& name) const;
    // Renames `from` to `to` in this folder, replacing a file there unless `replace` is
    // false (then EEXIST when `to` is taken). 0 or the system's error number.
    int rename(const std::string& from, const std::string& to, bool replace = true) const;
    // Gives the file `existing` the second name `name`; 0 or the system's error number.
    int link(const std::string& existing, const std::string& name) const;
    // 0 or the system's error number.
    int remove(const std::string& name) const;
    int make_folder(const std::string& name) const;
    bool remove_folder(const std::string& name) const;
    // The names in the folder ("." and ".." left out).
    std::vector<std::string> names() const;
    // The whole of a small file in the folder (a record of a run); none when it cannot be read
    // or is longer than `limit`.
    std::optional<std::string> read(const std::string& name, std::size_t limit) const;

private:
    // Lets go of what the object holds; it stays usable, as an empty folder.
    void close_all() noexcept;

    std::string path_;
    file_id id_;
#ifdef _WIN32
    std::vector<void*> handles_;  // the folder and the folders named on the way to it
    std::string at(const std::string& name) const { return path_ + name; }
#else
    int fd_ = -1;
#endif
};

}  // namespace Io
