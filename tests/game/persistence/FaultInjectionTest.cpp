// Disk full and I/O errors at every system call of a save: the error reaches the caller,
// and the previous save stays loadable every time.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

#include "SampleRecords.h"
#include "engine/core/Log.h"
#include "SaveDirTest.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;

// The values index count_, whose size 7 is the number of enumerators. A new kind needs a larger
// count_ and an entry in AllCalls, or its faults are never tried.
enum class Call { Open, Write, Read, Fsync, Close, Rename, Link };
const char* nameOf(Call c) {
    switch (c) {
        case Call::Open: return "open";
        case Call::Write: return "write";
        case Call::Read: return "read";
        case Call::Fsync: return "fsync";
        case Call::Close: return "close";
        case Call::Rename: return "rename";
        case Call::Link: return "link";
    }
    return "?";
}
constexpr Call AllCalls[] = {Call::Open, Call::Write, Call::Read, Call::Fsync, Call::Close, Call::Rename, Call::Link};

/// The real calls, except that the n-th call of one kind fails with a given error. A
/// failing write first writes half of what it was given, as a disk that fills up does.
class FailingFileSystem : public SaveFileSystem {
public:
    // nth starts at 1 and counts only calls of the same kind: (Call::Write, 2, EIO) lets the first
    // write through and fails the second, however many other calls come between.
    FailingFileSystem(Call call, int nth, int error) : call_(call), nth_(nth), error_(error) {}
    // Call numbers start at 1, so an nth of 0 never matches and this object only counts the calls
    // of a save.
    FailingFileSystem() : FailingFileSystem(Call::Open, 0, 0) {}

    int calls(Call c) const { return count_[static_cast<int>(c)]; }
    bool failed() const { return failed_; }
    /// Whether the target file had been replaced when the failure came.
    bool replacedBeforeFailure() const { return replacedBeforeFailure_; }
    // Compared as text with the destination of each rename, so it must be spelled exactly as the
    // save spells the path.
    void watch(const std::string& target) { target_ = target; }

protected:
    int open(const char* path, int flags, unsigned mode) override {
        if (hit(Call::Open)) return fail(-1);
        return SaveFileSystem::open(path, flags, mode);
    }
    long write(int fd, const char* data, std::size_t size) override {
        if (hit(Call::Write)) {
            // Of 100 bytes 50 reach the file although the caller is told -1, so a save that
            // ignored the error would leave a truncated file. A single byte has no half and
            // nothing is written.
            if (size > 1) SaveFileSystem::write(fd, data, size / 2);
            return fail(-1);
        }
        return SaveFileSystem::write(fd, data, size);
    }
    long read(int fd, char* data, std::size_t size) override {
        if (hit(Call::Read)) return fail(-1);
        return SaveFileSystem::read(fd, data, size);
    }
    int fsync(int fd) override {
        if (hit(Call::Fsync)) return fail(-1);
        return SaveFileSystem::fsync(fd);
    }
    int close(int fd) override {
        if (hit(Call::Close)) {
            SaveFileSystem::close(fd);  // the descriptor is gone either way, as with a real EIO
            return fail(-1);
        }
        return SaveFileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override {
        if (hit(Call::Rename)) return fail(-1);
        const int r = SaveFileSystem::rename(from, to);
        // A rename that succeeds only after the fault does not count, since the flag tells which
        // version the target held when the fault came.
        if (r == 0 && to == target_ && !failed_) replacedBeforeFailure_ = true;
        return r;
    }
    int link(const char* from, const char* to) override {
        if (hit(Call::Link)) return fail(-1);
        return SaveFileSystem::link(from, to);
    }

private:
    // The increment stands left of &&, so calls of every kind are counted even when they cannot
    // match. The fault fires once: with nth 2, the counts 1 and 3 pass through.
    bool hit(Call c) { return ++count_[static_cast<int>(c)] == nth_ && c == call_; }
    // Overrides that make a real call first do so before coming here, so errno still holds the
    // injected error when the caller reads it.
    int fail(int result) {
        failed_ = true;
        errno = error_;
        return result;
    }

    Call call_;
    int nth_;
    int error_;
    int count_[7] = {};
    bool failed_ = false;
    bool replacedBeforeFailure_ = false;
    std::string target_;
};

class FaultInjectionTest : public SaveDirTest {
protected:
    // Decodes exactly the file named, without going through loadEncrypt, so a damaged file cannot
    // be hidden by its backup.
    template <typename T>
    T loadWith(const std::string& path) {
        return RecordCodec::unpack<T>(localSave::fromEncryptedLayout(fileBytes(path)));
    }
};

/// Runs every fault at every call of one save of `next` over `current` (itself saved over `older`).
template <typename T>
void everyFaultOfASave(const std::string& name, const T& older, const T& current,
                       const T& next, int& trials, const std::function<T(const std::string&)>& loadFile) {
    const std::string path = localSave::createPass(name);
    // Two saves after the delete leave `current` in the file and `older` in its .bak, so each
    // trial starts from the same state and a fault cannot carry over into the next.
    auto reset = [&] {
        localSave::deleteData(name);
        localSave::saveEncrypt(older, name);
        localSave::saveEncrypt(current, name);
    };
    // The counted save must start from the same state as the faulty ones, or the call numbers
    // would not match between them.
    reset();
    FailingFileSystem counter;
    SaveFileSystem::use(&counter);
    localSave::saveEncrypt(next, name);
    // Back to the real calls, so that the saves in reset() are neither counted nor made to fail.
    SaveFileSystem::use(nullptr);

    // The counts from the fault-free save bound the loop: 3 writes give 6 trials, one for each
    // error at each write. A kind the save does not use gives none.
    for (Call call : AllCalls)
        for (int nth = 1; nth <= counter.calls(call); ++nth)
            for (int error : {ENOSPC, EIO}) {
                reset();
                const std::string what = name + ": " + nameOf(call) + " #" + std::to_string(nth) + " fails with " +
                                         std::strerror(error);
                FailingFileSystem faulty(call, nth, error);
                faulty.watch(path);
                SaveFileSystem::use(&faulty);
                bool threw = false;
                try {
                    localSave::saveEncrypt(next, name);
                } catch (const SaveDataError& e) {
                    threw = true;
                    // The text of the injected error must be in the message, so errno has to
                    // survive whatever cleaning up the save does before it throws.
                    EXPECT_NE(std::string(e.what()).find(std::strerror(error)), std::string::npos) << what << ": " << e.what();
                }
                // Loading and checking below use the real calls; only the save itself runs with
                // the fault.
                SaveFileSystem::use(nullptr);
                ++trials;
                // Every call number comes from the counted save, so a fault that did not fire
                // means this save took another path and the trial proved nothing.
                ASSERT_TRUE(faulty.failed()) << what;

                // Still loadable, and never a mix: the old record unless the new one was in place.
                const T loaded = localSave::loadEncrypt<T>(name);
                // Three outcomes: an error before the target was replaced leaves `current`; an
                // error after it leaves `next`, although the caller got an exception; a save that
                // got over the fault without throwing must hold `next`.
                if (threw && !faulty.replacedBeforeFailure()) EXPECT_EQ(loaded, current) << what;
                else EXPECT_EQ(loaded, next) << what << (threw ? " (failed after the rename)" : " (did not fail)");
                EXPECT_EQ(loadFile(path), loaded) << what << ": the file itself loads, no backup needed";
                const T backup = loadFile(path + ".bak");
                // Either is right, as the fault may come before or after the backup is brought up
                // to date; what may not happen is a backup that fails to load or holds anything
                // else.
                EXPECT_TRUE(backup == current || backup == older) << what;
                EXPECT_EQ(temporaryFilesIn(fs::path(path).parent_path()), 0) << what;
            }
}

TEST_F(FaultInjectionTest, AFailedSaveReachesTheCallerAndKeepsThePreviousSave) {
    int trials = 0;
    ProgressData p0 = samples::progress(), p1 = p0, p2 = p0;
    p1.gamesPlayed = 1;
    p2.gamesPlayed = 2;
    // The record type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function. The lambda captures `this` because loadWith belongs to the fixture.
    everyFaultOfASave<ProgressData>("progress_data", p0, p1, p2, trials,
                                    [this](const std::string& f) { return loadWith<ProgressData>(f); });
    ScoreData s0 = samples::scores(), s1 = s0, s2 = s0;
    s1.accumulatedScore = 1;
    s2.accumulatedScore = 2;
    everyFaultOfASave<ScoreData>("score_data", s0, s1, s2, trials,
                                 [this](const std::string& f) { return loadWith<ScoreData>(f); });
    ResumeData r0 = samples::resume(), r1 = r0, r2 = r0;
    r1.score = 1;
    r2.score = 2;
    everyFaultOfASave<ResumeData>("resume_data", r0, r1, r2, trials,
                                  [this](const std::string& f) { return loadWith<ResumeData>(f); });
    GameMetaData m0 = samples::meta(), m1 = m0, m2 = m0;
    m1.TotalGameCount = 1;
    m2.TotalGameCount = 2;
    everyFaultOfASave<GameMetaData>("glsm", m0, m1, m2, trials,
                                    [this](const std::string& f) { return loadWith<GameMetaData>(f); });
    std::cout << "[ faults   ] " << trials << " injected failures over the saves of the four records\n";
    // Four records, two errors and at least 12 calls a save on average make 96. The bound catches
    // a counting pass that saw few or no calls, which would leave the loops passing without
    // testing much.
    EXPECT_GE(trials, 4 * 2 * 12);
}

TEST_F(FaultInjectionTest, AFileThatCannotBeReadFallsBackToTheBackup) {
    ProgressData older = samples::progress(), current = older;
    current.gamesPlayed = 99;
    localSave::saveEncrypt(older, "progress_data");
    // The second save moves the first record into the backup; the two differ in gamesPlayed, so
    // the result shows which file was read.
    localSave::saveEncrypt(current, "progress_data");
    {
        // Only the first read fails, the one of the main file; the read of the backup goes
        // through.
        FailingFileSystem faulty(Call::Read, 1, EIO);
        SaveFileSystem::use(&faulty);
        engine::LogCapture log;
        EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data"), older);
        EXPECT_TRUE(log.contains("Input/output error", engine::LogLevel::Warning));
        SaveFileSystem::use(nullptr);
    }
    // Neither can be read: the error reaches the caller and the record in memory stays.
    class Unreadable : public SaveFileSystem {
    protected:
        long read(int, char*, std::size_t) override {
            errno = EIO;
            return -1;
        }
    } unreadable;
    SaveFileSystem::use(&unreadable);
    // A marker that exists only in memory: a load that overwrote the record before it threw would
    // show in the check below.
    ProgressManager::progressData.gamesPlayed = 7;
    EXPECT_THROW(ProgressManager::load(), SaveDataError);
    EXPECT_EQ(ProgressManager::progressData.gamesPlayed, 7);
    SaveFileSystem::use(nullptr);
}

TEST_F(FaultInjectionTest, AFullDiskReachesTheManagersCallers) {
    class Full : public SaveFileSystem {
    protected:
        long write(int, const char*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    // Both records are saved while the disk still works, so there is an earlier version to find
    // after the failed saves.
    ProgressManager::progressData = samples::progress();
    ProgressManager::save();
    ScoreManager::scoreData = samples::scores();
    ScoreManager::save();
    SaveFileSystem::use(&full);
    // Changing memory before the failing save makes disk and memory differ, so the checks can tell
    // the untouched file from the changed record.
    ProgressManager::progressData.gamesPlayed += 1;
    ScoreManager::scoreData.accumulatedScore += 1;
    EXPECT_THROW(ProgressManager::save(), SaveDataError);
    EXPECT_THROW(ScoreManager::save(), SaveDataError);
    SaveFileSystem::use(nullptr);
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>(ProgressManager::name), samples::progress());
    EXPECT_EQ(localSave::loadEncrypt<ScoreData>(ScoreManager::name), samples::scores());
    EXPECT_EQ(ProgressManager::progressData.gamesPlayed, samples::progress().gamesPlayed + 1) << "memory keeps the change";
}

}  // namespace

// Where the file system has no hard links (a FAT card), the backup is written out as a copy.
TEST_F(FaultInjectionTest, WithoutHardLinksTheBackupIsACopy) {
    class NoLinks : public SaveFileSystem {
    protected:
        // EPERM is what link() reports on Linux when the file system does not support hard links.
        int link(const char*, const char*) override {
            errno = EPERM;
            return -1;
        }
    } noLinks;
    ScoreData older = samples::scores(), current = older, next = older;
    current.accumulatedScore = 1;
    next.accumulatedScore = 2;
    SaveFileSystem::use(&noLinks);
    // The third save matters: the backup made at the second must itself be replaced, leaving
    // `next` in the file and `current` in the .bak.
    for (const ScoreData& s : {older, current, next}) localSave::saveEncrypt(s, "score_data");
    SaveFileSystem::use(nullptr);
    const std::string path = localSave::createPass("score_data");
    EXPECT_EQ(loadWith<ScoreData>(path), next);
    EXPECT_EQ(loadWith<ScoreData>(path + ".bak"), current);
    // One link means the backup shares its data with no other name.
    EXPECT_EQ(fs::hard_link_count(path + ".bak"), 1u);
    EXPECT_EQ(temporaryFilesIn(fs::path(path).parent_path()), 0);
}
