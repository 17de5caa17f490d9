// The whole loader of a record file: encrypted layout, decryption, then the record decoder,
// for each of the four record files. A record that loads must save and load back equal.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/PersistenceFuzzCommon.h"
#include "game/persistence/localSave.h"

using persistence_fuzz::decode;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    persistence_fuzz::useUtc();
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
