// The start of a run: records read once whatever they hold, unreadable ones kept aside and
// the player told, stale temporary files gone, and no save written through a planted link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "ProcessTest.h"
#include "SampleRecords.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;

// Adds file helpers to ProcessTest. A test puts files in place, then calls RecordsAtStart::load
// and looks at memory, files, log and notice. Because load acts once per run, a test that loads
// several times calls startProcess in between, which forgets the memory and leaves the files.
class RecordsAtStartTest : public ProcessTest {
protected:
    std::string file(const std::string& name) const { return localSave::createPass(name); }
    /// The files kept aside for the record `name`.
    std::vector<fs::path> keptAside(const std::string& name) const {
        // Matches by prefix, whatever follows "broken-", so a second copy of the same record would
        // show in the count.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(name + "_zkgd.bytes.broken-", 0) == 0) out.push_back(e.path());
        return out;
    }
    // Writes the files only and leaves the records in memory alone, so samples found there after a
    // load came from disk.
    void saveAllSamples() {
        localSave::saveEncrypt(samples::progress(), ProgressManager::name);
        localSave::saveEncrypt(samples::scores(), ScoreManager::name);
        localSave::saveEncrypt(samples::resume(), ResumeManager::name);
        localSave::saveEncrypt(samples::meta(), SaveManager::name);
    }
};

TEST_F(RecordsAtStartTest, GoodRecordsAreReadOnceAndTheSnapshotWaits) {
    saveAllSamples();
    RecordsAtStart::load();
    EXPECT_EQ(ProgressManager::progressData, samples::progress());
    EXPECT_EQ(ScoreManager::scoreData, samples::scores());
    EXPECT_EQ(SaveManager::Meta(), samples::meta());
    EXPECT_TRUE(ResumeManager::hasSaved());
    EXPECT_NE(SaveManager::Intc(), nullptr) << "the pause saves from the first scene on";
    EXPECT_EQ(SaveNotice::take(), "");

    ProgressManager::progressData.gamesPlayed = 1000;  // played since
    // The file still holds the sample's count, so a second read would replace the 1000 set in
    // memory.
    RecordsAtStart::load();
    EXPECT_EQ(ProgressManager::progressData.gamesPlayed, 1000) << "once per run only";
}

// Every way a record can be unreadable: it is kept aside as it was, the game goes on with a
// new record, and the player is told once.
TEST_F(RecordsAtStartTest, UnreadableRecordsAreKeptAsideAndThePlayerIsToldOnce) {
    // Each way gets the path where a record's file belongs and leaves something there that the
    // load cannot use.
    const struct {
        const char* what;
        std::function<void(const std::string& path)> spoil;
    } ways[] = {
        {"damaged", [](const std::string& p) { writeBytes(p, "not a record"); }},
        {"written under another key",
         [this](const std::string& p) {
             // Gets the record name back by cutting the file name at "_zkgd", because saveEncrypt
             // takes a name and not a path.
             const std::string name = fs::path(p).filename().string().substr(0, fs::path(p).filename().string().find("_zkgd"));
             ::setenv(localSave::EncryptKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
             // The record itself is well formed and only the key differs. Each name has its own
             // record type, hence the four branches. The variable is unset again afterwards, so
             // that the load does not use this key as well.
             if (name == ProgressManager::name) localSave::saveEncrypt(samples::progress(), name);
             if (name == ScoreManager::name) localSave::saveEncrypt(samples::scores(), name);
             if (name == ResumeManager::name) localSave::saveEncrypt(samples::resume(), name);
             if (name == SaveManager::name) localSave::saveEncrypt(samples::meta(), name);
             ::unsetenv(localSave::EncryptKeyVariable);
         }},
        // Opened blocking, a pipe with no writer held the start for ever.
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    const std::string names[] = {ProgressManager::name, ScoreManager::name, ResumeManager::name, SaveManager::name};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Clears the copies kept by the previous way, as exactly one per record is expected below.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        startProcess();
        for (const std::string& name : names) way.spoil(file(name));
        std::map<std::string, std::string> before;
        // Pipes are left out, since opening one without a writer would block the test itself. They
        // get no entry here, and so the comparison of bytes further down does not apply to them.
        for (const std::string& name : names)
            if (fs::is_regular_file(file(name))) before[name] = fileBytes(file(name));

        engine::LogCapture log;
        RecordsAtStart::load();
        EXPECT_EQ(ProgressManager::progressData, ProgressData()) << "a new player's progress";
        EXPECT_EQ(ScoreManager::scoreData, ScoreData());
        EXPECT_EQ(SaveManager::Meta(), GameMetaData());
        EXPECT_FALSE(ResumeManager::hasSaved());
        for (const std::string& name : names) {
            // Gone from its own path and present once under the kept name: the file was moved, not
            // copied.
            EXPECT_FALSE(fs::exists(file(name))) << name;
            const std::vector<fs::path> kept = keptAside(name);
            // Stops the test here on a wrong count, because kept[0] is read next.
            ASSERT_EQ(kept.size(), 1u) << name;
            if (before.count(name)) {
                EXPECT_EQ(fileBytes(kept[0]), before[name]) << name << " kept as it was";
            }
            EXPECT_TRUE(log.contains(name + "_zkgd.bytes", engine::LogLevel::Error)) << name;
        }
        // Four records failed in this load, yet they make one notice, and taking it empties it.
        EXPECT_EQ(SaveNotice::take(), SaveNotice::KEPT_ASIDE_TEXT);
        EXPECT_EQ(SaveNotice::take(), "") << "told once";

        // The next saves start fresh beside what was kept.
        ProgressManager::save();
        ScoreManager::save();
        EXPECT_EQ(localSave::loadEncrypt<ProgressData>(ProgressManager::name), ProgressData());
        // Saving anew must neither remove the kept copy nor add another.
        EXPECT_EQ(keptAside(ProgressManager::name).size(), 1u);
    }
}

TEST_F(RecordsAtStartTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    // Both ends of int32 and two values close to the range. 20 comes down to MAX_CAT_LEVEL and -1
    // goes up to 0. The check below relies on each level here being out of range: a valid one
    // would have to stay as it is.
    for (const int level : {INT32_MAX, INT32_MIN, 20, -1}) {
        ProgressData p = samples::progress();
        p.catLevel = level;
        localSave::saveEncrypt(p, ProgressManager::name);
        startProcess();
        engine::LogCapture log;
        RecordsAtStart::load();
        EXPECT_EQ(ProgressManager::getCatLevel(), level > 0 ? ProgressManager::MAX_CAT_LEVEL : 0) << level;
        // The warning names the level as it was stored, not the one it was changed to.
        EXPECT_TRUE(log.contains("cat level " + std::to_string(level), engine::LogLevel::Warning)) << level;
    }
}

TEST_F(RecordsAtStartTest, StaleTemporaryFilesGoAndAWriteInProgressStays) {
    const std::string progress = file(ProgressManager::name);
    // Temporary files with and without a suffix, for a record and for the settings.
    const fs::path stale[] = {progress + ".tmp-0123abcd", progress + ".tmp", dir / "settings.json.tmp-ffffffff"};
    for (const fs::path& p : stale) {
        writeBytes(p, "half a save");
        // Age decides whether a file goes. Writing sets the time to now, so it is put back an hour
        // after the write; the young file below keeps its fresh time, because another run may
        // still be busy with it.
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const fs::path young = progress + ".tmp-00000001";
    writeBytes(young, "another run is writing");
    const fs::path notOurs = dir / "notes.txt";
    writeBytes(notOurs, "kept");
    RecordsAtStart::load();
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p.filename();
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(notOurs));
}

// A link planted where a save writes its temporary file must not send the save elsewhere.
TEST_F(RecordsAtStartTest, APlantedLinkNeverRedirectsASave) {
    // Lies beside the test directory and not inside it, so the test removes it itself at the end.
    const fs::path outside = dir.string() + "-outside";
    fs::create_directories(outside);
    const fs::path victim = outside / "victim";
    writeBytes(victim, "the player's other file");
    for (const std::string& name : {ProgressManager::name, ScoreManager::name, ResumeManager::name, SaveManager::name}) {
        // A save that opened this fixed name for writing would follow the link and overwrite the
        // victim. The backup's temporary name gets the same link.
        fs::create_symlink(victim, file(name) + ".tmp");
        fs::create_symlink(victim, localSave::backupPass(name) + ".tmp");
    }
    fs::create_symlink(victim, dir / "settings.json.tmp");

    RecordsAtStart::load();
    for (int round = 0; round < 2; ++round) {  // the second round writes the backups too
        ProgressManager::save();
        ScoreManager::save();
        ResumeManager::resumeData = samples::resume();
        ResumeManager::save();
        SaveManager::Save();
        // The value changes from 0 to 1 between the rounds, so the second round has something new
        // to store.
        ctx->settings().setInt("GameBalance_GameCount", round);
    }
    EXPECT_EQ(fileBytes(victim), "the player's other file");
    // The saves must also have arrived at their proper place; an untouched victim alone would be
    // found even if nothing had been written.
    EXPECT_EQ(ResumeManager::resumeData, localSave::loadEncrypt<ResumeData>(ResumeManager::name));
    fs::remove_all(outside);
}

// Two runs on one folder: each save has a temporary file of its own, so neither fails the other's.
TEST_F(RecordsAtStartTest, TwoRunsSavingTheSameRecordNeverFailEachOther) {
    constexpr int Saves = 150;
    pid_t children[2];
    for (pid_t& child : children) {
        // Real processes, because two runs of the app share the directory but not their memory.
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A failure recorded by the test framework in the child would not reach the parent, so
            // the child counts failed saves and hands the number over as its exit status. It is
            // capped at 255 because a status keeps only eight bits, and 256 would read as 0. _exit
            // ends the child at once, so it never goes on to the fixture's teardown or to other
            // tests.
            int failed = 0;
            for (int i = 0; i < Saves; ++i) {
                try {
                    ProgressData p = samples::progress();
                    p.gamesPlayed = i;
                    localSave::saveEncrypt(p, ProgressManager::name);
                } catch (const SaveDataError&) {
                    ++failed;
                }
            }
            ::_exit(failed > 255 ? 255 : failed);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // False when a signal ended the child, in which case there is no exit status to read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    // Which child saves last is left to the scheduler, so the count in the file is not fixed; the
    // test asks only that the file is whole and readable.
    EXPECT_NO_THROW(localSave::loadEncrypt<ProgressData>(ProgressManager::name));
}

}  // namespace
