// A process saving the four records in a loop (every other round in one group, as at a
// pause) is killed at random moments; after every kill each record file loads, as the
// version it held before or the one being written.
// CATNAP_KILL_TRIALS sets the number of kills (fuzz/run-persistence-kill runs 1,000 and more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "engine/storage/FolderSyncGroup.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Shared with the child: the version it has started to save and the last one it finished.
struct SaveLoop {
    std::atomic<int> running;
    std::atomic<int> begun;
    std::atomic<int> ended;
};

/// A record and where its version number is kept.
struct Watched {
    const char* name;
    std::function<void(int)> save;
    std::function<int(std::string_view)> version;
};

const Watched Records[] = {
    {"progress_data",
     [](int v) {
         ProgressData p = samples::progress();
         p.gamesPlayed = v;
         localSave::saveEncrypt(p, "progress_data");
     },
     [](std::string_view f) { return RecordCodec::unpack<ProgressData>(localSave::fromEncryptedLayout(f)).gamesPlayed; }},
    {"score_data",
     [](int v) {
         ScoreData s = samples::scores();
         s.accumulatedScore = v;
         localSave::saveEncrypt(s, "score_data");
     },
     [](std::string_view f) { return RecordCodec::unpack<ScoreData>(localSave::fromEncryptedLayout(f)).accumulatedScore; }},
    {"resume_data",
     [](int v) {
         ResumeData r = samples::resume();
         r.score = v;
         localSave::saveEncrypt(r, "resume_data");
     },
     [](std::string_view f) { return RecordCodec::unpack<ResumeData>(localSave::fromEncryptedLayout(f)).score; }},
    {"glsm",
     [](int v) {
         GameMetaData m = samples::meta();
         m.TotalGameCount = v;
         localSave::saveEncrypt(m, "glsm");
     },
     [](std::string_view f) { return RecordCodec::unpack<GameMetaData>(localSave::fromEncryptedLayout(f)).TotalGameCount; }},
};
constexpr int RecordCount = 4;

void saveAll(int version) {
    for (const Watched& w : Records) w.save(version);
}

/// Every other round as the app saves when it goes to the background: in one group, whose
/// folder flush and deleting of the replaced backups come at its end.
void saveRound(int version) {
    if (version % 2 == 0) return saveAll(version);
    engine::FolderSyncGroup pause;
    saveAll(version);
}

int trialsWanted() {
    const char* n = std::getenv("CATNAP_KILL_TRIALS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 40;
}

[[noreturn]] void runSaveLoop(SaveLoop* loop, int start, pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(3);
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    try {
        loop->running = 1;
        for (int v = start + 1; Clock::now() < giveUp; ++v) {
            loop->begun = v;
            saveRound(v);
            loop->ended = v;
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(4);
}

class KillTest : public SaveDirTest {};

TEST_F(KillTest, EveryRecordSurvivesAKillAsTheOldOrTheNewVersion) {
    const int trials = trialsWanted();
    void* mem = ::mmap(nullptr, sizeof(SaveLoop), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* loop = new (mem) SaveLoop{};

    // Kills are spread over about three rounds of saves as this machine does them.
    const auto t0 = Clock::now();
    for (int i = 0; i < 5; ++i) saveAll(0);
    const long roundUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count() / 5;
    for (const Watched& w : Records) localSave::deleteData(w.name);
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<long> delayUs(0, std::max(3 * roundUs, 300L));

    int held[RecordCount] = {-1, -1, -1, -1};  // version on disk, −1 for no file yet
    int start = 0, midSave = 0, newKept = 0, oldKept = 0, tmpLeft = 0;
    for (int trial = 0; trial < trials; ++trial) {
        loop->running = 0;
        loop->begun = start;
        loop->ended = start;
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runSaveLoop(loop, start, parent);
        while (loop->running == 0) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself, status " << status;

        const int begun = loop->begun, ended = loop->ended;
        if (begun > ended) ++midSave;
        for (int k = 0; k < RecordCount; ++k) {
            const std::string path = localSave::createPass(Records[k].name);
            int version = -1;
            if (fs::exists(path)) {
                try {
                    version = Records[k].version(fileBytes(path));
                } catch (const SaveDataError& e) {
                    FAIL() << "trial " << trial << ": " << Records[k].name << " does not load: " << e.what();
                }
            }
            // Before the kill the record held `old`; the round under way may have replaced it.
            const int old = ended > start ? ended : held[k];
            EXPECT_TRUE(version == old || (begun > ended && version == begun))
                << "trial " << trial << ": " << Records[k].name << " holds " << version << ", expected " << old
                << (begun > ended ? " or " + std::to_string(begun) : "");
            if (begun > ended) (version == begun ? newKept : oldKept) += 1;
            if (fs::exists(path + ".bak")) {
                EXPECT_NO_THROW(Records[k].version(fileBytes(path + ".bak"))) << "trial " << trial << " backup";
            }
            held[k] = version;
        }
        if (temporaryFiles() > 0) ++tmpLeft;
        engine::AtomicFile().removeStaleTemporaries(dir, std::chrono::seconds(0));  // as the next start does
        start = std::max(ended, *std::max_element(held, held + RecordCount));
    }
    ::munmap(mem, sizeof(SaveLoop));
    std::cout << "[ kills    ] " << trials << " kills (one round of four saves: " << roundUs << " us); " << midSave
              << " inside a round: " << newKept << " records already new, " << oldKept << " still old; " << tmpLeft
              << " half-written temporary files left behind and ignored; last version " << start << "\n";
    EXPECT_GT(midSave, 0) << "no kill came during a save";
}

}  // namespace
