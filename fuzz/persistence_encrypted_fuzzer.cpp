// The whole loader of a record file: encrypted layout, decryption, then the record decoder,
// for each of the four record files. A record that loads must save and load back equal.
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
#include "game/persistence/localSave.h"

namespace {
template <typename T>
void decode(std::string_view plain) {
    try {
        const T record = RecordCodec::unpack<T>(plain);
        if (!(RecordCodec::unpack<T>(RecordCodec::pack(record)) == record)) __builtin_trap();
    } catch (const SaveDataError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::unsetenv(localSave::EncryptKeyVariable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string plain;
    try {
        plain = localSave::fromEncryptedLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const SaveDataError&) {
        return 0;
    }
    decode<ProgressData>(plain);
    decode<ScoreData>(plain);
    decode<ResumeData>(plain);
    decode<GameMetaData>(plain);
    return 0;
}
