#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// Writes `bytes` as the whole of `file` in place (screenshots, tree dumps: outputs
/// the user named, which may be a device such as /dev/stdout). Every write, the flush
/// and the close are checked; throws std::runtime_error naming the file and the
/// reason ("No space left on device") when any fails, after removing the partly
/// written file.
void writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
