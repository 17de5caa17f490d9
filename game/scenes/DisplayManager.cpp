#include "game/scenes/DisplayManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace Mirubo {

namespace {
constexpr engine::Vec2 kPortraitReference{375, 667};
constexpr engine::Vec2 kLandscapeReference{667, 375};
constexpr engine::Vec2 kBannerSize{320, 50};
constexpr float kAspectRate = 16.0f / 9.0f;
}  // namespace

std::optional<DisplayManager::Fitting> DisplayManager::Fit(int width, int height, BannerPosition banner) {
    if (width <= 0 || height <= 0) return std::nullopt;
    Fitting f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool landscape = w > h;
    f.orientation = landscape ? OrientationType::LandScape : OrientationType::Potal;
    f.referenceResolution = landscape ? kLandscapeReference : kPortraitReference;
    f.aspect = landscape ? engine::Vec2{16, 9} : engine::Vec2{9, 16};

    // The user interface keeps the portrait layout in a wide window as well (bars on the
    // sides), and the banner sits on that layout, so its band is kept free in any window.
    f.safeAreaSize = kPortraitReference;
    if (banner != BannerPosition::None) {
        const float bannerHeight = kBannerSize.y * kPortraitReference.x / kBannerSize.x;
        f.safeAreaSize.y -= bannerHeight;
        f.safeAreaOffset.y = banner == BannerPosition::Top ? -bannerHeight / 2 : bannerHeight / 2;
    }
    f.screenScale = f.safeAreaSize.y / kPortraitReference.y;

    const float t = f.aspect.y / f.aspect.x, s = h / w;
    f.viewport = t <= s ? engine::Rect{0, (1 - t / s) / 2, 1, t / s} : engine::Rect{(1 - s / t) / 2, 0, s / t, 1};

    const float cameraAspect = w / h;
    f.bgCameraSize = DefaltBgCameraSize;
    if (!landscape) {
        const float fitted = DefaltBgCameraSize / (cameraAspect * kAspectRate);
        if (fitted > DefaltBgCameraSize) f.bgCameraSize = fitted;
    } else if (cameraAspect < kAspectRate) {
        f.bgCameraSize = DefaltBgCameraSize * kAspectRate / cameraAspect;
    }
    return f;
}

void DisplayManager::awake() {
    if (intc_ && intc_.get() != this) {
        context().destroy(this);
        return;
    }
    intc_ = this;
    refit();
}

void DisplayManager::start() { refit(); }

void DisplayManager::lateUpdate() {
    const engine::ScreenGeometry g = engine::ScreenGeometry::of(context());
    if (g.width != width_ || g.height != height_) refit();
}

void DisplayManager::onDestroy() {
    if (intc_.get() == this) intc_.reset();
}

void DisplayManager::refit() {
    const engine::ScreenGeometry g = engine::ScreenGeometry::of(context());
    width_ = g.width;
    height_ = g.height;
    // A window of no size (minimised on some systems) keeps the last fitting.
    if (auto f = Fit(g.width, g.height, Banner)) apply(*f);
}

void DisplayManager::apply(const Fitting& f) {
    fitting_ = f;
    CurrentOrientation = f.orientation;
    CanvasScalerRR = f.referenceResolution;
    Aspect = f.aspect;
    AspectRate = kAspectRate;
    // The display draws the game into its 9:16 game area, which is the viewport found
    // here: the cameras fill that area, and the user interface keeps the portrait
    // layout the area has in any window.
    if (Scaler) Scaler->referenceResolution = kPortraitReference;
    if (MainCamera) MainCamera->viewport = {0, 0, 1, 1};
    if (SafeAreaTransform) engine::RectLayout::of(SafeAreaTransform.get()).anchor({0.5f, 0.5f}, f.safeAreaSize, f.safeAreaOffset);
    if (ScaledScreen) {
        engine::RectLayout::of(ScaledScreen.get()).anchor({0.5f, 0.5f}, kPortraitReference, {0, 0});
        ScaledScreen->transform().setLocalScale({f.screenScale, f.screenScale, 1});
        if (MainCamera) {
            // The camera sees 1 / scale as much, and looks as far above the safe area's
            // centre as the game area's centre lies above it.
            if (!cameraDesign_) cameraDesign_ = engine::Vec2{MainCamera->size, MainCamera->transform().localPosition().y};
            MainCamera->size = cameraDesign_->x / f.screenScale;
            const float worldPerUnit = 2 * MainCamera->size / kPortraitReference.y;
            engine::Vec3 p = MainCamera->transform().localPosition();
            p.y = cameraDesign_->y - f.safeAreaOffset.y * worldPerUnit;
            MainCamera->transform().setLocalPosition(p);
        }
    }
    if (BgCamera) BgCamera->size = f.bgCameraSize;
}

void DisplayManager::dumpFields(nlohmann::json& out) const {
    out["banner"] = static_cast<int>(Banner);
    out["orientation"] = static_cast<int>(CurrentOrientation);
    out["referenceResolution"] = {CanvasScalerRR.x, CanvasScalerRR.y};
    out["aspect"] = {Aspect.x, Aspect.y};
    out["window"] = {width_, height_};
    if (fitting_) {
        out["safeArea"] = {fitting_->safeAreaOffset.x, fitting_->safeAreaOffset.y, fitting_->safeAreaSize.x,
                           fitting_->safeAreaSize.y};
        out["viewport"] = {fitting_->viewport.x, fitting_->viewport.y, fitting_->viewport.w, fitting_->viewport.h};
        out["bgCameraSize"] = fitting_->bgCameraSize;
        out["screenScale"] = fitting_->screenScale;
    }
}

}  // namespace Mirubo
