// The record decoder on raw MessagePack, as each of the seven record types. A record that
// decodes must encode and decode back equal.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "game/persistence/GameMetaData.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/ScoreData.h"

namespace {
template <typename T>
void decode(std::string_view bytes) {
    try {
        const T record = RecordCodec::unpack<T>(bytes);
        if (!(RecordCodec::unpack<T>(RecordCodec::pack(record)) == record)) __builtin_trap();
    } catch (const SaveDataError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    decode<ProgressData>(bytes);
    decode<ScoreData>(bytes);
    decode<ScoreItem>(bytes);
    decode<ResumeData>(bytes);
    decode<SquareItem>(bytes);
    decode<BlockItem>(bytes);
    decode<GameMetaData>(bytes);
    return 0;
}
