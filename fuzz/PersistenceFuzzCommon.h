#pragma once
// What the two persistence fuzzers share: the record types, the round-trip check and the
// time zone they run in.
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "game/persistence/GameMetaData.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/ScoreData.h"

namespace persistence_fuzz {

/// Decodes `bytes` as a T; a record that decodes must encode and decode back equal.
template <typename T>
void decode(std::string_view bytes) {
    try {
        const T record = RecordCodec::unpack<T>(bytes);
        if (!(RecordCodec::unpack<T>(RecordCodec::pack(record)) == record)) __builtin_trap();
    } catch (const SaveDataError&) {
    }
}

/// Record times are converted with the device's time zone: run in UTC, whatever the machine's.
inline void useUtc() {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
}

}  // namespace persistence_fuzz
