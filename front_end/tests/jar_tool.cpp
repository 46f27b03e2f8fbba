// A stand-in for the JDK's jar tool under wine, for the front end's tests (it
// is not installed with the suite). It takes the two command lines the front
// end uses, with the JDK tool's meaning:
//   jar xf JAR              extracts every entry into the current folder
//   jar cfM JAR FILES...    packs the files (folders with their contents)
//                           without adding a manifest
// A word "@FILE" stands for the words of FILE (blanks separate them, double or
// single quotes group them, "#" outside quotes starts a comment), as the JDK
// tool reads its argument files. Entries are ordinary zip entries, deflated by
// zlib, with UTF-8 names. Extraction refuses an archive that has an entry whose
// name is absolute, names a drive or holds a ".." part, before it writes
// anything. Exit status 0 on success, 1 on failure (a message on standard
// error), 2 for a command line it does not take.
#include <windows.h>
#include <shellapi.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Carries the message of a failed step up to main, which prints it after "jar: " and exits with 1.
struct Failure {
  std::string text;
};

[[noreturn]] void fail(const std::string& text) { throw Failure{text}; }

// Two passes: the first asks for the length of the result, the second converts into a string of
// that length. Empty input returns before either call.
std::string narrow(const std::wstring& wide, UINT code_page = CP_ACP) {
  if (wide.empty()) return {};
  int size = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::wstring widen(const std::string& text, UINT code_page = CP_ACP) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Opens for reading while others may also read, and appends 64 KiB at a time until ReadFile
// reports no more bytes.
std::string read_file(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) fail("cannot open " + narrow(path));
  std::string bytes;
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) bytes.append(buffer, count);
  CloseHandle(file);
  return bytes;
}

void write_file(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) fail("cannot create " + narrow(path));
  DWORD written = 0;
  // An empty file needs no WriteFile call; otherwise every byte must be written.
  bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  CloseHandle(file);
  if (!ok) fail("cannot write " + narrow(path));
}

bool is_folder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates `folder` and every missing folder above it.
void make_folders(const std::wstring& folder) {
  // Each prefix that ends before a backslash is created in turn, searching from position 1.
  // Failures (the folder exists, or the prefix is a drive such as "C:") are ignored, and only the
  // final check counts. "a\b\c" creates "a", "a\b", then "a\b\c".
  for (std::size_t at = 0; (at = folder.find(L'\\', at + 1)) != std::wstring::npos;)
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  if (!is_folder(folder)) fail("cannot create folder " + narrow(folder));
}

// The words of an argument file.
std::vector<std::wstring> argument_file_words(const std::wstring& path) {
  std::wstring text = widen(read_file(path));
  std::vector<std::wstring> words;
  std::wstring word;
  bool in_word = false;
  wchar_t quote = 0;
  // Outside quotes, blanks, tabs, CR, LF and form feeds end a word, and "#" skips to just before
  // the next line feed, which then ends any word in progress. A quote opens a group that runs to
  // the same quote character, keeping every other character, the other quote included. A pair of
  // quotes with nothing between still makes an empty word, since it sets in_word.
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == L'"' || c == L'\'') {
      quote = c;
      in_word = true;
    } else if (c == L'#') {
      while (i + 1 < text.size() && text[i + 1] != L'\n') ++i;
    } else if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// ---- the zip format ----

std::uint16_t get16(const std::string& b, std::size_t at) {
  // Each read checks its bounds, so an offset or length past the end of the archive fails as
  // "archive cut short".
  if (at + 2 > b.size()) fail("archive cut short");
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t get32(const std::string& b, std::size_t at) {
  return get16(b, at) | static_cast<std::uint32_t>(get16(b, at + 2)) << 16;
}
void put16(std::string& b, unsigned value) {
  b += static_cast<char>(value & 0xFF);
  b += static_cast<char>(value >> 8 & 0xFF);
}
void put32(std::string& b, std::uint32_t value) {
  put16(b, value & 0xFFFF);
  put16(b, value >> 16);
}

// One archive entry as both directories of the zip format record it; local_offset is where its
// local header starts.
struct Entry {
  std::string name;  // UTF-8, "/" between folders
  unsigned method = 0;
  std::uint32_t crc = 0, compressed = 0, size = 0, local_offset = 0;
  std::uint16_t time = 0, date = 0;
};

// Whether an entry name may be written below the current folder: not empty,
// not absolute, no drive, no ".." part.
bool is_safe_name(const std::string& name) {
  // Rejects an empty name, a leading slash or backslash, and any colon, which covers drive names
  // such as "C:".
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  // Parts are split at either slash, and <= lets the last part, empty after a trailing slash, be
  // checked too. Only a part that is exactly ".." is refused: "a/../b" is, "a/...b" is not.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::vector<Entry> read_directory(const std::string& archive) {
  if (archive.size() < 22) fail("not a zip archive");
  // Searches backwards from the last place a 22-byte end record can start, no further than the
  // 65535 bytes a comment may add, for the end record's signature.
  std::size_t end = archive.size() - 22;
  while (get32(archive, end) != 0x06054b50) {
    if (end == 0 || archive.size() - end > 22 + 65535) fail("not a zip archive");
    --end;
  }
  std::size_t count = get16(archive, end + 10);
  // The count and the directory's offset come from the end record. Each directory record is 46
  // fixed bytes followed by its name, extra field and comment.
  std::size_t at = get32(archive, end + 16);
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    if (get32(archive, at) != 0x02014b50) fail("broken central directory");
    Entry e;
    e.method = get16(archive, at + 10);
    e.time = get16(archive, at + 12);
    e.date = get16(archive, at + 14);
    e.crc = get32(archive, at + 16);
    e.compressed = get32(archive, at + 20);
    e.size = get32(archive, at + 24);
    std::size_t name_length = get16(archive, at + 28), extra = get16(archive, at + 30), comment = get16(archive, at + 32);
    e.local_offset = get32(archive, at + 42);
    if (at + 46 + name_length > archive.size()) fail("archive cut short");
    e.name = archive.substr(at + 46, name_length);
    entries.push_back(e);
    at += 46 + name_length + extra + comment;
  }
  return entries;
}

std::string entry_data(const std::string& archive, const Entry& e) {
  std::size_t at = e.local_offset;
  if (get32(archive, at) != 0x04034b50) fail("broken entry " + e.name);
  // The local header's own name and extra lengths, which may differ from the central ones, place
  // the data after its 30 fixed bytes.
  std::size_t data = at + 30 + get16(archive, at + 26) + get16(archive, at + 28);
  if (data + e.compressed > archive.size()) fail("archive cut short");
  std::string stored = archive.substr(data, e.compressed), bytes;
  if (e.method == 0) {
    bytes = stored;
  } else if (e.method == 8) {
    // Method 8 is inflated as raw deflate data (negative window bits, no zlib header) into a
    // buffer of the recorded size. The entry fails unless the stream ends and fills exactly that
    // size.
    bytes.resize(e.size);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) fail("zlib");
    z.next_in = reinterpret_cast<Bytef*>(stored.data());
    z.avail_in = static_cast<uInt>(stored.size());
    z.next_out = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_out = static_cast<uInt>(bytes.size());
    int result = inflate(&z, Z_FINISH);
    bool whole = result == Z_STREAM_END && z.total_out == e.size;
    inflateEnd(&z);
    if (!whole) fail("broken data in " + e.name);
  } else {
    fail("unknown compression method in " + e.name);
  }
  if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())) != e.crc)
    fail("wrong checksum in " + e.name);
  return bytes;
}

void extract(const std::wstring& jar) {
  std::string archive = read_file(jar);
  auto entries = read_directory(archive);
  // Every name is checked before the first file is written, so a refused archive leaves the folder
  // untouched.
  for (const auto& e : entries)
    if (!is_safe_name(e.name)) fail("entry name outside the folder: " + e.name);
  for (const auto& e : entries) {
    std::wstring path = widen(e.name, CP_UTF8);
    for (auto& c : path)
      if (c == L'/') c = L'\\';
    // A name ending in "/" is a folder entry, and only the folder is made.
    if (path.back() == L'\\') {
      make_folders(path.substr(0, path.size() - 1));
      continue;
    }
    auto folder = path.rfind(L'\\');
    if (folder != std::wstring::npos) make_folders(path.substr(0, folder));
    write_file(path, entry_data(archive, e));
  }
}

struct Packer {
  std::string archive, directory;
  std::size_t count = 0;

  void add(const std::string& name, const std::string& bytes, const FILETIME& written) {
    // Keeps the entry count within the 16-bit count fields, and offsets and sizes within 32 bits.
    if (count == 0xFFFF || archive.size() + bytes.size() > 0xF0000000u) fail("archive too large");
    Entry e;
    e.name = name;
    FILETIME local;
    FileTimeToLocalFileTime(&written, &local);
    // The DOS date and time fields hold local time.
    FileTimeToDosDateTime(&local, &e.date, &e.time);
    e.size = static_cast<std::uint32_t>(bytes.size());
    e.crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    std::string data;
    bool folder = !name.empty() && name.back() == '/';
    // Folder entries are stored with no data, so both sizes are 0 and so is the CRC of no bytes.
    if (folder) {
      e.method = 0;
    } else {
      e.method = 8;
      // compressBound allows room for a zlib header and trailer that raw deflate does not write,
      // so one deflate call with Z_FINISH has room to finish.
      uLong bound = compressBound(static_cast<uLong>(bytes.size()));
      data.resize(bound);
      z_stream z{};
      if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) fail("zlib");
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
      z.avail_in = static_cast<uInt>(bytes.size());
      z.next_out = reinterpret_cast<Bytef*>(data.data());
      z.avail_out = static_cast<uInt>(data.size());
      int result = deflate(&z, Z_FINISH);
      data.resize(z.total_out);
      deflateEnd(&z);
      if (result != Z_STREAM_END) fail("cannot compress " + name);
    }
    e.compressed = static_cast<std::uint32_t>(data.size());
    e.local_offset = static_cast<std::uint32_t>(archive.size());
    // The local header goes in front of the data now; the central copy is kept apart and joined in
    // finish().
    header(archive, e, false);
    archive += data;
    header(directory, e, true);
    ++count;
  }

  // The central record adds "made by" after the signature, and after the extra length it adds the
  // comment, disk and attribute fields and the local header's offset; the rest is shared. Flag
  // 0x0800 marks the name as UTF-8.
  static void header(std::string& out, const Entry& e, bool central) {
    put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central) put16(out, 20);  // made by: version 2.0
    put16(out, e.method == 8 ? 20 : 10);  // needed to extract
    put16(out, 0x0800);  // the name is UTF-8
    put16(out, e.method);
    put16(out, e.time);
    put16(out, e.date);
    put32(out, e.crc);
    put32(out, e.compressed);
    put32(out, e.size);
    put16(out, static_cast<unsigned>(e.name.size()));
    put16(out, 0);  // extra
    if (central) {
      put16(out, 0);  // comment
      put16(out, 0);  // disk
      put16(out, 0);  // internal attributes
      put32(out, 0);  // external attributes
      put32(out, e.local_offset);
    }
    out += e.name;
  }

  // A file, or a folder with everything below it, under the name the command
  // line gives it.
  void add_path(const std::wstring& path) {
    // The entry name is the path as given, with "/" for "\" and any leading "./" removed:
    // "./dir\a.txt" is stored as "dir/a.txt".
    std::wstring name = path;
    for (auto& c : name)
      if (c == L'\\') c = L'/';
    while (name.rfind(L"./", 0) == 0) name.erase(0, 2);
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) fail(narrow(path) + " : no such file or directory");
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      std::wstring folder = path;
      if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
      // A folder gets its own entry with a trailing "/", except "." or an empty name, whose
      // contents are added without one. Subfolders recurse through add_path.
      if (!name.empty() && name != L".") add(narrow(name.back() == L'/' ? name : name + L'/', CP_UTF8), {}, attributes.ftLastWriteTime);
      WIN32_FIND_DATAW found;
      HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) return;
      do {
        std::wstring entry = found.cFileName;
        if (entry != L"." && entry != L"..") add_path(folder + entry);
      } while (FindNextFileW(search, &found));
      FindClose(search);
      return;
    }
    add(narrow(name, CP_UTF8), read_file(path), attributes.ftLastWriteTime);
  }

  std::string finish() {
    // The directory follows all local data, so its offset is archive.size(). Both disk numbers and
    // the comment length are 0, and the count is given twice, for this disk and in all.
    std::string out = archive + directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<unsigned>(count));
    put16(out, static_cast<unsigned>(count));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, static_cast<std::uint32_t>(archive.size()));
    put16(out, 0);
    return out;
  }
};

}  // namespace

int main() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; i < count; ++i) {
    std::wstring word = words[i];
    // A word "@FILE" is replaced by the words of FILE. A lone "@" stays a word, and words read
    // from a file are not expanded again.
    if (word.size() > 1 && word[0] == L'@') {
      try {
        auto more = argument_file_words(word.substr(1));
        arguments.insert(arguments.end(), more.begin(), more.end());
      } catch (const Failure& failure) {
        std::fprintf(stderr, "jar: %s\n", failure.text.c_str());
        return 1;
      }
    } else {
      arguments.push_back(word);
    }
  }
  LocalFree(words);
  // Extraction takes exactly one jar after "xf". Packing takes the jar and any number of paths;
  // with none, the archive has no entries.
  bool extracting = arguments.size() == 2 && arguments[0] == L"xf";
  bool packing = arguments.size() >= 2 && arguments[0] == L"cfM";
  if (!extracting && !packing) {
    std::fprintf(stderr, "usage: jar xf JAR | jar cfM JAR FILES...\n");
    return 2;
  }
  try {
    if (extracting) {
      extract(arguments[1]);
    } else {
      Packer packer;
      for (std::size_t i = 2; i < arguments.size(); ++i) packer.add_path(arguments[i]);
      write_file(arguments[1], packer.finish());
    }
  } catch (const Failure& failure) {
    std::fprintf(stderr, "jar: %s\n", failure.text.c_str());
    return 1;
  }
  return 0;
}
