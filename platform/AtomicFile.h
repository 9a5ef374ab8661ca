#pragma once
#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tvk {

// Writes a whole file through a temporary file in the same folder, flushed to disk and then
// renamed over the old one, so a failed write leaves the old file untouched.
// owner_only makes the file readable and writable by its owner only (files with secrets).
// Throws FileError with a text that names the file and the reason.
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes, bool owner_only = false);

// Called with the path of every file the writer has put in place (the headless driver lists
// them); nullptr, the default, calls nothing.
using Written_File_Hook = void (*)(const std::filesystem::path& path);
void set_written_file_hook(Written_File_Hook hook);

// Copies the file from over to, through a temporary file beside to as write_file_atomic does;
// to gets the permissions of from, or owner_only's. Throws FileError.
void copy_file_atomic(const std::filesystem::path& from, const std::filesystem::path& to, bool owner_only = false);

// Reads a whole file of at most max_bytes. Throws FileError when it cannot be read or is larger.
std::string read_file_bounded(const std::filesystem::path& path, std::size_t max_bytes);

// The largest file any reader of the program takes in.
constexpr std::size_t Max_Input_File_Size = 64u * 1024u * 1024u;

}  // namespace tvk
