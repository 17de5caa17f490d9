#pragma once
#include <memory>

#include "SaveDirTest.h"
#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/storage/Settings.h"
#include "game/persistence/GameEvalute.h"
#include "game/persistence/RecordsAtStart.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"

/// A running app over a fresh files directory: an engine context with a clock standing at
/// `Then` and settings kept in that directory. startProcess() ends the app and starts it
/// again: the files and settings stay, everything held in memory goes.
class ProcessTest : public SaveDirTest {
protected:
    static constexpr engine::DateTime Then{2026, 12, 23, 8, 30, 0, 0};

    void SetUp() override {
        SaveDirTest::SetUp();
        startProcess();
    }
    void TearDown() override {
        ctx.reset();
        forgetMemory();
        SaveDirTest::TearDown();
    }

    void startProcess(engine::DateTime at = Then) {
        ctx.reset();
        forgetMemory();
        ctx = std::make_unique<engine::Context>();
        auto c = std::make_unique<engine::ManualClock>(at);
        clock = c.get();
        ctx->setClock(std::move(c));
        ctx->setSettings(std::make_unique<engine::Settings>(dir / "settings.json"));
    }

    std::unique_ptr<engine::Context> ctx;
    engine::ManualClock* clock = nullptr;

private:
    static void forgetMemory() {
        ProgressManager::progressData = ProgressData();
        ScoreManager::scoreData = ScoreData();
        ResumeManager::resumeData = ResumeData();
        ResumeManager::saved = false;
        ResumeManager::ended = false;
        SaveNotice::reset();
        RecordsAtStart::reset();
        SaveManager::m_meta.reset();
        SaveManager::m_closeToOpenAppTime = std::chrono::milliseconds(0);
        SaveManager::EndInt = false;
        SaveManager::OnStartGame.clear();
        GameEvalute::counter.reset();
        GameEvalute::localSaveCount = -1;
        GameEvalute::isComletedOnPlayerPrefs = -1;
        GameEvalute::ChangeEvaluteOffset = 0;
        GameEvalute::CreateDialogs = nullptr;
    }
};
