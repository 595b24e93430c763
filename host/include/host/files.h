// Files as the programs around the library see them: a file's length, its
// removal, a folder that takes a file, cutting a file short. One interface;
// files.cpp holds what std::filesystem does alike everywhere, files_posix.cpp
// and files_win32.cpp what each system does its own way. Paths are UTF-8
// text on Windows too, where they reach the wide calls.
#ifndef ZY_HOST_FILES_H
#define ZY_HOST_FILES_H

#include <cstdint>
#include <filesystem>
#include <string>

namespace zyhost {

// The path for std::filesystem and the file streams, read as UTF-8: on
// Windows a plain std::string would be read in the C runtime's code page.
std::filesystem::path as_path(const std::string& path);

// The length of a regular file, or -1 when there is none by that name.
std::int64_t file_length(const std::string& path);

// Removes the file if it is there; true when it is gone.
bool remove_file(const std::string& path);

// remove_file, waiting while another process still holds the file open
// (Windows refuses to remove an open file; natively it never waits).
bool remove_file_once_closed(const std::string& path);

// Makes the folder and those above it; true when it is there.
bool make_folder(const std::string& folder);

// Whether a file can be made in the folder (a probe file, made and removed).
bool can_write_into(const std::string& folder);

// The path made absolute against the current folder.
std::string full_path(const std::string& path);

// Sets the file's length to `length` (shorter: its end is dropped). Empty on
// success, else the system's reason.
std::string cut_file(const std::string& path, std::uint64_t length);

}  // namespace zyhost

#endif
