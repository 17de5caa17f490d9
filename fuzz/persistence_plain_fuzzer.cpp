// The record decoder on raw MessagePack, as each of the seven record types. A record that
// decodes must encode and decode back equal.
#include <cstdint>
#include <string_view>

#include "fuzz/PersistenceFuzzCommon.h"

using persistence_fuzz::decode;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    persistence_fuzz::useUtc();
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
