/*
 * Loads clips for silence: a file is probed but not decoded, and an empty SilentClipData stands
 * for success, null for an unreadable file.
 */
#include "engine/audio/SilentBackend.h"

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct SilentClipData : AudioClipData {};
}  // namespace

std::unique_ptr<AudioClipData> SilentBackend::load(const std::filesystem::path& file) {
    if (!AudioFileInfo::probe(file)) {
        Log::error("cannot read the sound " + file.string());
        return nullptr;
    }
    return std::make_unique<SilentClipData>();
}

}  // namespace engine
