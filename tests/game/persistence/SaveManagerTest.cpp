/*
 * Tests the counters and the time away that SaveManager keeps in its meta record, from launch
 * through pause and return to the next launch. Initarize loads the record and counts the launch, a
 * pause broadcast writes meta, scores and progress, and the broadcast of the return measures the
 * absence without writing. The tests move the clock themselves and use startProcess as a restart
 * that keeps the files. Initarize comes first in each run, before games are started or pauses
 * sent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <vector>

#include "ProcessTest.h"
#include "SampleRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

class SaveManagerTest : public ProcessTest {
protected:
    // Reads the file rather than SaveManager's memory, so a test sees what a pause really wrote.
    static GameMetaData storedMeta() { return localSave::loadEncrypt<GameMetaData>(SaveManager::name); }
};

TEST_F(SaveManagerTest, TheFirstLaunch) {
    SaveManager::Initarize();
    EXPECT_EQ(SaveManager::CloseToOpenAppCount(), 1);
    EXPECT_EQ(SaveManager::CloseToOpenAppTime(), milliseconds(0)) << "no earlier pause";
    EXPECT_EQ(SaveManager::TotalGameCount(), 0);
    EXPECT_EQ(SaveManager::Meta().CloseAppDate, Then);
    EXPECT_FALSE(localSave::hasFile(SaveManager::name)) << "written only at a pause";

    SaveManager::Initarize();  // the title again, in the same run
    EXPECT_EQ(SaveManager::CloseToOpenAppCount(), 1);
    engine::GameObject* object = ctx->find("SaveManager");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->survivesSceneChange());
    EXPECT_EQ(SaveManager::Intc(), object->getComponent<SaveManager>());
}

TEST_F(SaveManagerTest, TheTimeAwayAtLaunch) {
    const struct {
        const char* what;
        const char* zone;
        engine::DateTime closed;
        engine::DateTime opened;
        milliseconds away;
    } cases[] = {
        {"at once", "UTC0", Then, Then, milliseconds(0)},
        {"half an hour less a second", "UTC0", Then, Then.addSeconds(1799), milliseconds(1799000)},
        {"three days", "UTC0", Then, Then.addSeconds(3 * 86400.5), milliseconds(259201500)},
        {"a clock set back is no time away", "UTC0", Then, Then.addSeconds(-60), milliseconds(0)},
        // Central Europe goes to summer time at 02:00 on 29 March 2026: 01:30 to 03:30 is an hour.
        {"over the change to summer time", "CET-1CEST,M3.5.0,M10.5.0/3", {2026, 3, 29, 1, 30, 0, 0},
         {2026, 3, 29, 3, 30, 0, 0}, milliseconds(3600000)},
    };
    // The closing time is a local date without a zone, so the zone has to be set before Initarize
    // turns it into a duration. Three days and 1.5 seconds, 3 * 86400.5, give 259201500 ms. In the
    // summer time case the wall clock moves two hours but one has passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useTimeZone(c.zone);
        GameMetaData stored = samples::meta();
        stored.CloseAppDate = c.closed;
        localSave::saveEncrypt(stored, SaveManager::name);
        startProcess(c.opened);
        SaveManager::Initarize();
        EXPECT_EQ(SaveManager::CloseToOpenAppTime(), c.away);
        EXPECT_EQ(SaveManager::CloseToOpenAppCount(), stored.CloseToOpenAppCount + 1);
        // In memory the closing date becomes the moment of opening, while the count goes from the
        // sample's 12 to 13.
        EXPECT_EQ(SaveManager::Meta().CloseAppDate, c.opened);
    }
}

TEST_F(SaveManagerTest, APauseSavesMetaScoresAndProgressAndTheReturnMeasuresTheAbsence) {
    SaveManager::Initarize();
    SaveManager::StartGame();
    ScoreManager::scoreData = samples::scores();
    ProgressManager::progressData = samples::progress();
    clock->advanceSeconds(600);

    ctx->broadcastPause(true);
    const GameMetaData meta = storedMeta();
    EXPECT_EQ(meta.CloseToOpenAppCount, 1);
    EXPECT_EQ(meta.TotalGameCount, 1);
    EXPECT_EQ(meta.CloseAppDate, Then.addSeconds(600));
    EXPECT_EQ(localSave::loadEncrypt<ScoreData>(ScoreManager::name), samples::scores());
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>(ProgressManager::name), samples::progress());

    clock->advanceSeconds(1800);
    ctx->broadcastPause(false);
    EXPECT_EQ(SaveManager::CloseToOpenAppTime(), milliseconds(1800000));
    EXPECT_EQ(storedMeta().CloseAppDate, Then.addSeconds(600)) << "the return is not written";

    // No second pause comes before this restart, so the stored date is still the one from 600
    // seconds: 7200 - 600 = 6600 seconds away. Had the return been written, the absence would come
    // out shorter.
    startProcess(Then.addSeconds(7200));
    SaveManager::Initarize();
    EXPECT_EQ(SaveManager::CloseToOpenAppCount(), 2);
    EXPECT_EQ(SaveManager::TotalGameCount(), 1);
    EXPECT_EQ(SaveManager::CloseToOpenAppTime(), milliseconds(6600000)) << "since the last pause";
}

/// The meta record's file cannot be created, as when its name is taken by something the
/// app may not replace.
class NoMetaFileSystem : public SaveFileSystem {
protected:
    // Refuses a path containing glsm when the call may create the file. Reading that record and
    // opening other files go on to the base class.
    int open(const char* path, int flags, unsigned mode) override {
        if (std::string(path).find("glsm") != std::string::npos && (flags & O_CREAT)) {
            errno = EACCES;
            return -1;
        }
        return SaveFileSystem::open(path, flags, mode);
    }
};

TEST_F(SaveManagerTest, OneRecordThatCannotBeWrittenDoesNotStopTheOthers) {
    SaveManager::Initarize();
    ScoreManager::scoreData = samples::scores();
    ProgressManager::progressData = samples::progress();
    NoMetaFileSystem noMeta;
    SaveFileSystem::use(&noMeta);
    // The exception must not cut the work short: scores and progress have to be on disk although
    // Save throws for the meta record.
    EXPECT_THROW(SaveManager::Save(), SaveDataError);
    EXPECT_TRUE(SaveNotice::wasRaised(SaveNotice::Kind::CANNOT_SAVE)) << "the player is told";
    EXPECT_EQ(localSave::loadEncrypt<ScoreData>(ScoreManager::name), samples::scores());
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>(ProgressManager::name), samples::progress());

    // Capturing starts after the direct Save, so the one error counted is the pause's own.
    engine::LogCapture log;
    ctx->broadcastPause(true);  // logged, not thrown
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("glsm"), std::string::npos) << log.errors()[0];
}

TEST_F(SaveManagerTest, OnlyANewGameIsCounted) {
    std::vector<int> started;
    SaveManager::Initarize();
    SaveManager::OnStartGame.add([&started](int n) { started.push_back(n); });
    SaveManager::StartGame();
    SaveManager::StartGame();
    EXPECT_EQ(started, (std::vector<int>{1, 2}));

    // The game in progress survives a restart and is resumed: no new game.
    ResumeManager::resumeData = samples::resume();
    // Saving the snapshot and then pausing puts both the game and the count of 2 on disk for the
    // restart.
    ResumeManager::save();
    ctx->broadcastPause(true);
    startProcess();
    SaveManager::Initarize();
    // The listener is added again so that a count raised while resuming would show up as a third
    // entry.
    SaveManager::OnStartGame.add([&started](int n) { started.push_back(n); });
    ASSERT_TRUE(ResumeManager::hasSaved());
    ASSERT_TRUE(ResumeManager::load());
    ResumeManager::clear();
    EXPECT_EQ(SaveManager::TotalGameCount(), 2);
    EXPECT_EQ(started.size(), 2u);

    // One more than INT_MAX would overflow a signed int, so StartGame has to leave the count alone
    // there.
    SaveManager::m_meta->TotalGameCount = INT_MAX;
    SaveManager::StartGame();
    EXPECT_EQ(SaveManager::TotalGameCount(), INT_MAX) << "stops instead of wrapping";
}

TEST_F(SaveManagerTest, AMetaFileThatCannotBeReadIsMovedAsideAndCountingStartsAgain) {
    writeBytes(localSave::createPass(SaveManager::name), "damaged");
    engine::LogCapture log;
    SaveManager::Initarize();
    EXPECT_EQ(SaveManager::CloseToOpenAppCount(), 1);
    EXPECT_EQ(SaveManager::CloseToOpenAppTime(), milliseconds(0));
    EXPECT_EQ(fileBytes(localSave::createPass(SaveManager::name) + ".broken-20261223-083000"), "damaged");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains("glsm_zkgd.bytes cannot be loaded", engine::LogLevel::Error)) << log.errors()[0];

    // The damaged file is out of the way, so the pause can store a new record that starts from
    // this launch.
    ctx->broadcastPause(true);
    EXPECT_EQ(storedMeta().CloseToOpenAppCount, 1);
}

}  // namespace
