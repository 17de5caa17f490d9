/*
 * Runs one share at a time, from request to clean-up. Both entry points ask mayStart, make the
 * object with create and end in handOff, which gives text and picture to the platform; the
 * screenshot way first goes through a task that waits and captures. The platform's answer, or the
 * lack of a share service, leads to complete, which frees the slot, cleans up and tells the
 * listeners. The static intc_ is that slot: create fills it, and complete or onDestroy empties it.
 */
#include "game/share/ShareManager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Share.h"
#include "engine/render/Display.h"
#include "game/persistence/AppDataPath.h"
#include "game/share/ShareNotice.h"

namespace fs = std::filesystem;

namespace {
/// An event that starts with one listener doing nothing.
engine::Event<> withEmptyListener() {
    engine::Event<> e;
    e.add([] {});
    return e;
}

fs::path appFolder() {
    if (AppDataPath::hasFilesDir()) return AppDataPath::GetInternalPersistent();
    return fs::temp_directory_path();
}

// The error code keeps a bad path from throwing. The peek makes an empty file count as unreadable
// too.
bool readable(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    return in.good() && in.peek() != std::ifstream::traits_type::eof();
}
}  // namespace

// Made on the first call and the same event from then on, so listeners stay from one share to the
// next.
engine::Event<>& ShareManager::OnStartScreenShotShare() {
    static engine::Event<> e = withEmptyListener();
    return e;
}
engine::Event<>& ShareManager::OnEndScreenShotShare() {
    static engine::Event<> e = withEmptyListener();
    return e;
}

// With the default text "Play", "Hi" gives "Hi", a line break and "Play"; an empty `txt` gives
// "Play" with no break before it.
std::string ShareManager::ShareText(const std::string& txt, bool useDefaultTxt) {
    std::string text = txt;
    if (useDefaultTxt && !DefaultTxt.empty()) {
        if (!txt.empty()) text += "\n";
        text += DefaultTxt;
    }
    return text;
}

bool ShareManager::mayStart(const char* what) {
    if (!engine::Context::hasCurrent()) return false;
    // Without a Device service the network counts as reachable.
    const auto* device = engine::Context::current().service<engine::Device>();
    if (device && !device->networkReachable()) {
        engine::Log::info(std::string("no network: the ") + what + " was not started");
        return false;
    }
    if (intc_) {
        engine::Log::warning(std::string("a share is under way: the ") + what + " was refused");
        return false;
    }
    return true;
}

ShareManager* ShareManager::create(std::function<void()> callback, bool screenShot) {
    engine::GameObject* o = engine::GameObject::create(OBJECT_NAME);
    o->dontDestroyOnLoad();
    auto* m = o->addComponent<ShareManager>();
    m->callback_ = std::move(callback);
    m->screenShot_ = screenShot;
    intc_ = m;
    return m;
}

void ShareManager::Share(const std::string& txt, const std::string& imgPath, std::function<void()> callback,
                         bool useDefaultTxt) {
    if (!mayStart("share")) return;
    ShareManager* m = create(std::move(callback), false);
    m->sb = ShareText(txt, useDefaultTxt);
    fs::path image = imgPath;
    if (!image.empty() && !readable(image)) {
        engine::Log::warning("the picture to share cannot be read (" + imgPath + "): the text goes alone");
        image.clear();
    }
    m->handOff(image);
}

void ShareManager::Share_screenShot(const std::string& txt, std::function<void()> callback) {
    if (!mayStart("screenshot share")) return;
    ShareManager* m = create(std::move(callback), true);
    // Kept without the default text, which the task adds after its wait; text that the feed
    // delivers meanwhile is still included.
    m->sb = txt;
    OnStartScreenShotShare().invoke();
    m->startTask(m->screenShotTask());
}

engine::Task ShareManager::screenShotTask() {
    co_await engine::seconds(SCREENSHOT_DELAY);
    sb = ShareText(sb, true);
    co_await engine::endOfFrame();
    handOff(capture() ? screenShotFile_ : fs::path());
}

bool ShareManager::capture() {
    auto* display = context().service<engine::Display>();
    if (!display) {
        engine::Log::warning("no screen to capture: the text goes alone");
        return false;
    }
    // Stored before saving, so that after a failed save removeScreenShot knows which file to
    // delete.
    screenShotFile_ = appFolder() / SCREENSHOT_FILE;
    try {
        display->saveScreenshot(screenShotFile_);
        return true;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("the screenshot could not be taken: ") + e.what() + "; the text goes alone");
        removeScreenShot();
        return false;
    }
}

void ShareManager::handOff(const fs::path& image) {
    handedOff_ = true;
    auto* share = context().service<engine::Share>();
    if (!share) {
        engine::Log::warning("this machine has no way to share; nothing was shared");
        // An empty result still goes through complete, so the callback runs and the slot is freed.
        engine::ShareResult none;
        complete(none);
        return;
    }
    // The answer may come after this object is gone; the Ref then gives null and the answer is
    // dropped.
    engine::Ref<ShareManager> self(this);
    share->share(sb, image, [self](const engine::ShareResult& r) {
        if (ShareManager* m = self.get()) m->complete(r);
    });
}

void ShareManager::complete(const engine::ShareResult& result) {
    // Only the first answer counts; a second one would run the callback again.
    if (completed_) return;
    completed_ = true;
    // Over before anyone hears of it: a share started from the callback is a new one.
    if (intc_.get() == this) intc_.reset();
    removeScreenShot();
    ShareNotice::ShowFor(result);
    if (screenShot_) OnEndScreenShotShare().invoke();
    // Moved out before the call, so the member no longer holds it; an empty callback is skipped.
    if (auto cb = std::move(callback_)) cb();
    gameObject()->destroy();
}

void ShareManager::removeScreenShot() {
    if (screenShotFile_.empty()) return;
    std::error_code ec;
    fs::remove(screenShotFile_, ec);
    // The file name is the same for every share. With the path cleared, the later call from
    // onDestroy cannot delete a picture that a newer share has written there.
    screenShotFile_.clear();
}

void ShareManager::onDestroy() {
    removeScreenShot();
    // By now the slot may belong to a share started from the callback, so it is emptied only if it
    // still holds this one.
    if (intc_.get() == this) intc_.reset();
}

void ShareManager::dumpFields(nlohmann::json& out) const {
    out["sb"] = sb;
    out["screenShot"] = screenShot_;
    out["handedOff"] = handedOff_;
}
