// Writes the seed corpus of the persistence fuzzers: real saves of the four record files
// (encrypted/) and the MessagePack of every record type, with shorter and longer arrays (plain/).
//   persistence_make_corpus tests/game/persistence/corpus
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Bytes.h"
#include "SampleRecords.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/localSave.h"

namespace fs = std::filesystem;

// Fixes the environment before anything is written: local time becomes UTC and a key set in the
// shell is dropped, so neither the zone nor the environment of the machine changes the corpus.
// Returns 2 without touching the disk unless it gets exactly one argument.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: persistence_make_corpus CORPUS_DIR\n";
        return 2;
    }
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::unsetenv(localSave::EncryptKeyVariable);
    const fs::path root = argv[1];
    fs::create_directories(root / "encrypted");
    fs::create_directories(root / "plain");

    // saveEncrypt is given a record name and no directory, so the files directory must be set
    // before the first save.
    AppDataPath::setFilesDir((root / "encrypted").string());
    localSave::saveEncrypt(samples::progress(), "progress_data");
    localSave::saveEncrypt(samples::scores(), "score_data");
    localSave::saveEncrypt(samples::resume(), "resume_data");
    localSave::saveEncrypt(samples::meta(), "glsm");
    // The new_ prefix gives the default-constructed records files of their own, so they do not
    // overwrite the sample saves above.
    localSave::saveEncrypt(ProgressData(), "new_progress_data");
    localSave::saveEncrypt(ScoreData(), "new_score_data");
    localSave::saveEncrypt(ResumeData(), "new_resume_data");
    localSave::saveEncrypt(GameMetaData(), "new_glsm");

    auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(root / "plain" / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    put("ProgressData.msgpack", RecordCodec::pack(samples::progress()));
    put("ProgressData-new.msgpack", RecordCodec::pack(ProgressData()));
    // 97 opens an array of seven: version 1, cat level 3, two nil slots, the bit sets 5 and 1, and
    // true for the help flag.
    put("ProgressData-short.msgpack", hexBytes("97 01 03 c0 c0 05 01 c3"));
    // dc 00 14 announces 20 elements, two more than a packed ProgressData has; the extra ones are
    // the map {"x": 1} and the string "new".
    put("ProgressData-long.msgpack",
        hexBytes("dc 00 14 01 04 c0 c0 07 00 c2 02 ff 09 00 c2 c2 c2 c0 c0 c2 c3 81 a1 78 01 a3 6e 65 77"));
    put("ScoreData.msgpack", RecordCodec::pack(samples::scores()));
    put("ScoreData-new.msgpack", RecordCodec::pack(ScoreData()));
    put("ScoreItem.msgpack", RecordCodec::pack(samples::scores().ranking[0]));
    put("ResumeData.msgpack", RecordCodec::pack(samples::resume()));
    put("ResumeData-new.msgpack", RecordCodec::pack(ResumeData()));
    put("SquareItem.msgpack", RecordCodec::pack(SquareItem(1, 5, true)));
    put("BlockItem.msgpack", RecordCodec::pack(BlockItem(2, 1, 22, true)));
    put("GameMetaData.msgpack", RecordCodec::pack(samples::meta()));
    put("GameMetaData-new.msgpack", RecordCodec::pack(GameMetaData()));
    // The date is 2515-01-01 UTC, whose seconds no longer fit the 34 bits of the 8-byte timestamp,
    // so this seed reaches the 12-byte form c7 0c.
    put("GameMetaData-far.msgpack", hexBytes("93 01 c7 0c ff 00 00 00 00 00 00 00 04 01 1c a9 80 02"));
    std::cout << "corpus written to " << root.string() << "\n";
    return 0;
}
