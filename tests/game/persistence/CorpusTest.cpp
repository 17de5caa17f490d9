// The committed fuzzing corpus, fed to both decoders on every run: the real saves load as
// their record, and every other input gives a record or a SaveDataError.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;

// One record type in one layout. type is compared with the type taken from a file's name, so both
// have to use the same spelling.
struct Decoder {
    const char* type;
    std::function<void(std::string_view)> decode;
};

template <typename T>
Decoder encrypted() {
    return {RecordCodec::typeName<T>(), [](std::string_view b) { RecordCodec::unpack<T>(localSave::fromEncryptedLayout(b)); }};
}
template <typename T>
Decoder plain() {
    // Plain corpus files are bare MessagePack without the surrounding layout, so the bytes go
    // straight to unpack.
    return {RecordCodec::typeName<T>(), [](std::string_view b) { RecordCodec::unpack<T>(b); }};
}

/// The record type a corpus file is a real save of, by its name, or "" for any other input.
std::string savedType(const fs::path& file) {
    const std::string name = file.filename().string();
    // The type is the part before the first dash or dot, so ScoreData-2.msgpack would give
    // ScoreData.
    if (file.extension() == ".msgpack") return name.substr(0, name.find_first_of("-."));
    // The suffix has 11 characters. The length is tested first because size() - 11 would wrap
    // around for a shorter name.
    if (name.size() < 11 || name.substr(name.size() - 11) != "_zkgd.bytes") return "";
    for (auto [record, type] : {std::pair{"progress_data", "ProgressData"}, std::pair{"score_data", "ScoreData"},
                                std::pair{"resume_data", "ResumeData"}, std::pair{"glsm", "GameMetaData"}})
        if (name.find(record) != std::string::npos) return type;
    return "";
}

class CorpusTest : public SaveDirTest {};

// Runs each file through all 11 decoders. Only the decoder matching the file's type and folder has
// to succeed; the others may decode it or throw SaveDataError.
TEST_F(CorpusTest, EveryCorpusFileGivesARecordOrAClearError) {
    const std::vector<Decoder> encryptedDecoders = {encrypted<ProgressData>(), encrypted<ScoreData>(),
                                                    encrypted<ResumeData>(), encrypted<GameMetaData>()};
    const std::vector<Decoder> plainDecoders = {plain<ProgressData>(), plain<ScoreData>(), plain<ScoreItem>(),
                                                plain<ResumeData>(),   plain<SquareItem>(), plain<BlockItem>(),
                                                plain<GameMetaData>()};
    std::size_t files = 0, saves = 0;
    for (const char* sub : {"encrypted", "plain"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(PERSISTENCE_CORPUS_DIR) / sub)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const std::string bytes = fileBytes(entry.path().string());
            const std::string type = savedType(entry.path());
            // Every input goes to both decoders, whichever kind it is.
            for (const auto* decoders : {&encryptedDecoders, &plainDecoders})
                for (const Decoder& d : *decoders) {
                    // An empty type equals no decoder's type, so a file that is not a real save
                    // never sets this. A ScoreData file under plain sets it once, for the plain
                    // ScoreData decoder.
                    const bool expectLoad = type == d.type && decoders == (std::string(sub) == "plain" ? &plainDecoders : &encryptedDecoders);
                    // Counts the loads that are expected, not those that worked; a load that fails
                    // is reported by the handler below.
                    saves += expectLoad;
                    try {
                        d.decode(bytes);
                    } catch (const SaveDataError& e) {
                        EXPECT_FALSE(expectLoad) << entry.path().filename() << " as " << d.type << ": " << e.what();
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << entry.path().filename() << " as " << d.type << ": not a SaveDataError: " << e.what();
                    }
                }
        }
    }
    // The minimum counts catch a corpus that is empty or whose names no longer match, where the
    // loops would pass without testing much.
    EXPECT_GE(files, 10u);
    EXPECT_GE(saves, 8u) << "the real saves of the corpus";
}

}  // namespace
