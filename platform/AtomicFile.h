#pragma once
#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tvk {

// Whether a reader goes through a symbolic link at the path it is given. The files the program
// writes itself (project files, the settings file, the update job) are never read or written
// through a link; outside input that the user picked (imports, pictures, language files) may be one.
enum class Links { Follow, Refuse };

// Writes a whole file through a temporary file in the same folder, flushed to disk and then
// renamed over the old one, so a failed write leaves the old file untouched. A path where
// something other than a regular file stands (a symbolic link, a pipe, a device, a socket, a
// folder) is refused and nothing is written. The temporary files that an earlier write of the
// same file left behind when it was killed are removed first.
// owner_only makes the file readable and writable by its owner only (files with secrets).
// Throws FileError with a text that names the file and the reason.
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes, bool owner_only = false);

// Throws the writer's FileError when something other than a regular file stands at path (a
// symbolic link included); a missing path passes.
void refuse_unless_regular(const std::filesystem::path& path);

// Called with the path of every file the writer has put in place (the headless driver lists
// them); nullptr, the default, calls nothing.
using Written_File_Hook = void (*)(const std::filesystem::path& path);
void set_written_file_hook(Written_File_Hook hook);

// Keeps file as bak before it is saved over, without reading it: bak becomes a second name of
// the file (a hard link), so the atomic writer's rename leaves the old bytes under bak. Where the
// folder takes no hard link, bak is a copy of at most Max_Input_File_Size bytes, and a larger
// file is refused. bak has the permissions of file, or owner-only ones when owner_only asks.
// A missing file keeps nothing. Throws FileError (a file that is not regular, a failed link).
void keep_backup(const std::filesystem::path& file, const std::filesystem::path& bak, bool owner_only = false);

// Copies the regular file from (at most max_bytes; opened so that it never blocks) over to,
// through a temporary file beside to as write_file_atomic does; to gets the permissions of from,
// narrowed to its owner by owner_only. Throws FileError.
void copy_file_atomic(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t max_bytes,
                      bool owner_only = false);

// Reads a whole regular file of at most max_bytes. A pipe, device, socket or folder (and, with
// Links::Refuse, a symbolic link) is refused before it is opened, and the file is opened so that
// it can never block. Throws FileError when it cannot be read, is not a regular file or is larger.
std::string read_file_bounded(const std::filesystem::path& path, std::size_t max_bytes, Links links = Links::Follow);

// The largest file any reader of the program takes in.
constexpr std::size_t Max_Input_File_Size = 64u * 1024u * 1024u;

}  // namespace tvk
