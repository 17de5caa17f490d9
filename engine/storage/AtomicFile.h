#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Writes a whole file so that a crash, a kill or a full disk leaves either the old
/// contents or the new ones: a temporary file beside it is written and flushed to
/// the disk, renamed over the old one, and the directory flushed. Throws
/// std::runtime_error with the reason when the write fails; the old file is untouched.
void writeFileAtomically(const std::filesystem::path& file, const std::string& bytes);

/// The whole file; throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace engine
