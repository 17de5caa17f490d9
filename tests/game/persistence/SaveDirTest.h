#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderSyncGroup.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/ScoreManager.h"
#include "game/persistence/localSave.h"

/// Sets a time zone for the current test (the conversion reads TZ).
inline void useTimeZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

/// Temporary files of writes left in a folder.
inline int temporaryFilesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += engine::AtomicFile::isTemporaryName(e.path().filename().string());
    return n;
}

/// A fresh private files directory per test, the real file system, the standard key,
/// UTC, and the managers back at their start-of-process records.
class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("catnap-persistence-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppDataPath::setFilesDir(dir.string());
        SaveFileSystem::use(nullptr);
        ::unsetenv(localSave::EncryptKeyVariable);
        useTimeZone("UTC0");
        ProgressManager::progressData = ProgressData();
        ScoreManager::scoreData = ScoreData();
    }
    void TearDown() override {
        SaveFileSystem::use(nullptr);
        ::unsetenv(localSave::EncryptKeyVariable);
        std::error_code ec;
        engine::FolderSyncGroup::waitForRetired();  // old backups a pause left to delete
        std::filesystem::remove_all(dir, ec);
    }

    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    int temporaryFiles() const { return temporaryFilesIn(dir); }

    std::filesystem::path dir;
};
