/*
 * Checks localSave by saving sample records into a directory of the test's own, then loading them
 * back and also reading the raw bytes of the files. Two layouts are covered: a plain one and an
 * encrypted one that stores its IV in front of the cipher. Several tests save twice under one
 * name, because the second save turns the first file into the `.bak` that later loads, deletions
 * and repairs depend on. Others cut or replace files by hand to see which copy a load picks and
 * which error it raises. The remaining ones deal with the key taken from the environment and with
 * the random strings used as IVs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Bytes.h"
#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;

// Takes `dir` and the byte helpers from SaveDirTest and adds the file naming, so a test can reach
// behind localSave to the file of a record.
class LocalSaveTest : public SaveDirTest {
protected:
    std::string path(const std::string& name) const { return (dir / (name + "_zkgd.bytes")).string(); }
};

// Reads four bytes as a little-endian number by starting at the highest byte and shifting down: 10
// 00 00 00 gives 16. The cast to unsigned char keeps a byte of 0x80 or more from being
// sign-extended over the bits already gathered. There is no bounds check, so `at + 4` must not
// exceed the size of the string.
std::int32_t int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}

TEST_F(LocalSaveTest, RecordFilesAreNamedAfterTheirRecordInTheFilesDirectory) {
    EXPECT_EQ(localSave::SavePath(), dir.string() + "/");
    EXPECT_EQ(localSave::createPass("glsm"), dir.string() + "/glsm_zkgd.bytes");
    localSave::saveEncrypt(samples::meta(), "glsm");
    EXPECT_TRUE(fs::exists(dir / "glsm_zkgd.bytes"));
    // Saving and loading without a name must agree on the same default, otherwise the load below
    // would look for another file.
    localSave::saveEncrypt(samples::progress());
    EXPECT_TRUE(fs::exists(dir / "ProgressData_zkgd.bytes")) << "without a name, the record type's name";
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>(), samples::progress());
}

TEST_F(LocalSaveTest, TheEncryptedFileIsIvLengthIvCipherLengthCipher) {
    localSave::saveEncrypt(samples::scores(), "score_data");
    const std::string file = fileBytes(path("score_data"));
    // 24 is the fixed part of the layout: 4 bytes of IV length, 16 of IV and 4 of cipher length.
    // As an ASSERT it also guards the fixed offsets read below.
    ASSERT_GE(file.size(), 24u);
    EXPECT_EQ(int32At(file, 0), 16);
    const std::string iv = file.substr(4, 16);
    // The IV is text drawn from the password alphabet, not arbitrary bytes, so each of its
    // characters must be found there.
    for (char c : iv) EXPECT_NE(std::string(localSave::PasswordChars).find(c), std::string::npos) << iv;
    const std::int32_t n = int32At(file, 20);
    // The stored length has to cover exactly the rest of the file, so nothing may follow the
    // cipher.
    EXPECT_EQ(static_cast<std::size_t>(n), file.size() - 24);
    // AES in a padded block mode yields whole blocks of 16 bytes.
    EXPECT_EQ(n % 16, 0);
    std::string plain;
    localSave::DecryptAes(file.substr(24), iv, plain);
    // Comparing packed bytes instead of records shows that the cipher holds the bare codec output,
    // with no further header inside.
    EXPECT_EQ(plain, RecordCodec::pack(samples::scores()));
}

TEST_F(LocalSaveTest, TwoSavesGiveDifferentFilesThatLoadEqual) {
    localSave::saveEncrypt(samples::resume(), "resume_data");
    // The bytes are copied before the second save, which puts a new file under the same name.
    const std::string first = fileBytes(path("resume_data"));
    EXPECT_EQ(localSave::loadEncrypt<ResumeData>("resume_data"), samples::resume());
    localSave::saveEncrypt(samples::resume(), "resume_data");
    const std::string second = fileBytes(path("resume_data"));
    EXPECT_NE(first.substr(4, 16), second.substr(4, 16)) << "a new IV for every write";
    // The record and the key are the same both times, so the different cipher bytes come from the
    // IV. Offset 24 skips the header, whose IV would differ anyway.
    EXPECT_NE(first.substr(24), second.substr(24));
    EXPECT_EQ(localSave::loadEncrypt<ResumeData>("resume_data"), samples::resume());
}

TEST_F(LocalSaveTest, ThePlainFileIsLengthThenMessagePack) {
    localSave::save(samples::progress(), "progress_plain");
    const std::string file = fileBytes(path("progress_plain"));
    const std::string packed = RecordCodec::pack(samples::progress());
    // The plain layout has a single length in front, so the record starts at offset 4 instead of
    // 24.
    EXPECT_EQ(static_cast<std::size_t>(int32At(file, 0)), packed.size());
    EXPECT_EQ(file.substr(4), packed);
    EXPECT_EQ(localSave::load<ProgressData>("progress_plain"), samples::progress());
}

TEST_F(LocalSaveTest, EveryRecordTypeSurvivesBothLayouts) {
    // Saves and loads one record in both layouts. The parameter is a const reference, so `decay_t`
    // strips that to get the bare record type that the load templates are given.
    auto both = [](const auto& record, const std::string& name) {
        using T = std::decay_t<decltype(record)>;
        localSave::saveEncrypt(record, name);
        EXPECT_EQ(localSave::loadEncrypt<T>(name), record) << name;
        // The separate name keeps the layouts in different files, so the plain load cannot be
        // answered by the encrypted file or its backup.
        localSave::save(record, name + "_plain");
        EXPECT_EQ(localSave::load<T>(name + "_plain"), record) << name;
    };
    both(samples::progress(), "progress_data");
    both(samples::scores(), "score_data");
    both(samples::resume(), "resume_data");
    both(samples::meta(), "glsm");
    both(ScoreItem(9, engine::DateTime{2026, 5, 6, 7, 8, 9, 0}), "item");
    both(SquareItem(1, 4, true), "square");
    both(BlockItem(1, 2, 3, false), "block");
}

TEST_F(LocalSaveTest, HasFileAndDeleteData) {
    EXPECT_FALSE(localSave::hasFile("glsm"));
    EXPECT_NO_THROW(localSave::deleteData("glsm")) << "deleting a record that has no file does nothing";
    localSave::saveEncrypt(samples::meta(), "glsm");
    // The second save is what creates the backup; after a single one there would be no `.bak` for
    // the deletion to remove.
    localSave::saveEncrypt(samples::meta(), "glsm");
    EXPECT_TRUE(localSave::hasFile("glsm"));
    EXPECT_TRUE(fs::exists(path("glsm") + ".bak"));
    localSave::deleteData("glsm");
    EXPECT_FALSE(localSave::hasFile("glsm"));
    EXPECT_TRUE(fs::is_empty(dir)) << "the backup goes with the file";
}

TEST_F(LocalSaveTest, TheFileReplacedByASaveIsKeptAsTheBackup) {
    ProgressData v1 = samples::progress(), v2 = v1;
    v2.gamesPlayed += 1;
    localSave::saveEncrypt(v1, "progress_data");
    EXPECT_FALSE(fs::exists(path("progress_data") + ".bak")) << "nothing to keep yet";
    localSave::saveEncrypt(v2, "progress_data");
    // The backup is a complete file in the encrypted layout, so it decodes by the same steps as
    // the main file. It holds v1, the state before the latest save.
    EXPECT_EQ(RecordCodec::unpack<ProgressData>(localSave::fromEncryptedLayout(fileBytes(path("progress_data") + ".bak"))),
              v1);
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), v2);
    EXPECT_EQ(temporaryFiles(), 0);
}

TEST_F(LocalSaveTest, ADamagedFileFallsBackToItsBackupAndDoesNotReplaceIt) {
    ProgressData v1 = samples::progress(), v2 = v1, v3 = v1;
    v2.gamesPlayed = 2;
    v3.gamesPlayed = 3;
    localSave::saveEncrypt(v1, "progress_data");
    localSave::saveEncrypt(v2, "progress_data");
    std::string damaged = fileBytes(path("progress_data"));
    // Cutting five bytes off the end leaves the header intact, but the cipher length stored at
    // offset 20 now promises five bytes more than the file has.
    damaged.resize(damaged.size() - 5);
    writeBytes(path("progress_data"), damaged);
    {
        engine::LogCapture log;
        // At this point the main file is a damaged v2 and the backup is v1, so the load must
        // return v1 and warn that it is the older state.
        EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), v1);
        EXPECT_TRUE(log.contains("its backup was loaded instead", engine::LogLevel::Warning));
    }
    {
        engine::LogCapture log;
        // An ordinary save would turn the current file into the backup. Here that would replace
        // the good v1 with damaged bytes, so the damaged file is moved to a `.broken-` name and
        // the backup stays as it was.
        localSave::saveEncrypt(v3, "progress_data");
        EXPECT_TRUE(log.contains("kept as progress_data_zkgd.bytes.broken-", engine::LogLevel::Error));
    }
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), v3);
    int keptAside = 0;
    // `rfind(prefix, 0) == 0` is a starts-with test; the part after `.broken-` varies, so the file
    // has to be searched for.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("progress_data_zkgd.bytes.broken-", 0) == 0) {
            ++keptAside;
            EXPECT_EQ(fileBytes(e.path()), damaged) << "a file that could not be read is kept, not overwritten";
        }
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(RecordCodec::unpack<ProgressData>(localSave::fromEncryptedLayout(fileBytes(path("progress_data") + ".bak"))),
              v1)
        << "the damaged file did not replace the good backup";
}

TEST_F(LocalSaveTest, ALostFileIsFoundThroughItsBackup) {
    localSave::saveEncrypt(samples::meta(), "glsm");
    // Saving a default record second leaves the sample in the backup. Getting the sample back
    // therefore proves that the backup was read.
    localSave::saveEncrypt(GameMetaData(), "glsm");
    fs::remove(path("glsm"));
    EXPECT_TRUE(localSave::hasFile("glsm"));
    EXPECT_EQ(localSave::loadEncrypt<GameMetaData>("glsm"), samples::meta());
}

TEST_F(LocalSaveTest, WithFileAndBackupDamagedTheErrorGivesBothReasons) {
    localSave::saveEncrypt(samples::meta(), "glsm");
    localSave::saveEncrypt(samples::meta(), "glsm");
    writeBytes(path("glsm"), "");
    // These four bytes announce an IV of 16 bytes and then end, so the backup is too short in
    // another way than the empty main file.
    writeBytes(path("glsm") + ".bak", hexBytes("10 00 00 00"));
    try {
        localSave::loadEncrypt<GameMetaData>("glsm");
        FAIL() << "loaded";
    } catch (const SaveDataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("glsm_zkgd.bytes cannot be loaded: too short"), std::string::npos) << what;
        EXPECT_NE(what.find("its backup neither: too short"), std::string::npos) << what;
    }
    fs::remove(path("glsm") + ".bak");
    fs::remove(path("glsm"));
    EXPECT_THROW(localSave::loadEncrypt<GameMetaData>("glsm"), SaveDataError) << "no file at all";
}

TEST_F(LocalSaveTest, AFileLargerThanAnyRecordIsNotRead) {
    // One byte over the limit is the smallest size that must be refused. The check on the message
    // makes sure that size is the reason given, not the layout of the filler bytes.
    writeBytes(path("glsm"), std::string(localSave::MaxFileSize + 1, '\x10'));
    try {
        localSave::loadEncrypt<GameMetaData>("glsm");
        FAIL() << "loaded";
    } catch (const SaveDataError& e) {
        EXPECT_NE(std::string(e.what()).find("too large for a record"), std::string::npos) << e.what();
    }
}

// The key can be changed without a rebuild; a wrong one is refused and never shown.
TEST_F(LocalSaveTest, TheKeyComesFromTheEnvironmentWhenSet) {
    EXPECT_EQ(localSave::EncryptKey(), localSave::StandardEncryptKey);
    // 32 characters, digits and lower-case letters: the form that the refused keys further down
    // each break in one way.
    const char* other = "0123456789abcdefghijklmnopqrstuv";
    ::setenv(localSave::EncryptKeyVariable, other, 1);
    EXPECT_EQ(localSave::EncryptKey(), other);
    localSave::saveEncrypt(samples::progress(), "progress_data");
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), samples::progress());

    ::unsetenv(localSave::EncryptKeyVariable);
    // Capturing starts before the first failing load and lasts to the end of the test, so the
    // final loop sees what was logged for the wrong key and for the refused ones.
    engine::LogCapture log;
    try {
        localSave::loadEncrypt<ProgressData>("progress_data");
        FAIL() << "a file of another key loaded";
    } catch (const SaveDataError& e) {
        EXPECT_EQ(std::string(e.what()).find(other), std::string::npos);
    }

    // In turn: too few characters, 32 with upper-case letters, 33 characters, and 32 with a
    // punctuation mark. Each must be refused when saving, so that no file is written with an
    // unusable key.
    for (const char* bad : {"short", "0123456789ABCDEFGHIJKLMNOPQRSTUV", "0123456789abcdefghijklmnopqrstuvw",
                            "0123456789abcdefghijklmnopqrstu!"}) {
        ::setenv(localSave::EncryptKeyVariable, bad, 1);
        try {
            localSave::saveEncrypt(samples::progress(), "progress_data");
            ADD_FAILURE() << "saved with the key " << bad;
        } catch (const SaveDataError& e) {
            // The message has to name the variable, so that the reader knows what to correct,
            // without repeating its value.
            EXPECT_NE(std::string(e.what()).find(localSave::EncryptKeyVariable), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos) << "the key is not shown";
        }
    }
    for (const std::string& line : log.lines())
        for (const char* key : {other, localSave::StandardEncryptKey})
            EXPECT_EQ(line.find(key), std::string::npos) << "a key in the log: " << line;
}

TEST_F(LocalSaveTest, PasswordsAreDrawnFromTheirAlphabet) {
    EXPECT_EQ(localSave::CreatePassword(0), "");
    const std::string a = localSave::CreatePassword(localSave::EncryptPasswordCount);
    const std::string b = localSave::CreatePassword(localSave::EncryptPasswordCount);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);
    // With n characters drawn evenly, each is expected 6200/n times, so one that is missing
    // altogether points to an error in the drawing, such as a last index that is never reached.
    const std::string many = localSave::CreatePassword(6200);
    // ASSERT ends the test at the first foreign character instead of reporting up to 6200 of them.
    for (char c : many) ASSERT_NE(std::string(localSave::PasswordChars).find(c), std::string::npos) << c;
    for (char c : std::string(localSave::PasswordChars))
        EXPECT_NE(many.find(c), std::string::npos) << "never drawn: " << c;
}

}  // namespace
