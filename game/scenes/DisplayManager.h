#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

namespace Mirubo {

enum class BannerPosition { Top = 0, Bottom = 1, None = 2 };
enum class OrientationType { Potal = 0, LandScape = 1 };

/// Fits a screen's layout to the window: the user interface's reference size, the
/// safe area that leaves room for the advertising banner, the part of the window the
/// game draws into and the background camera's size. The 9:16 area it finds is the
/// display's game area itself (the engine letterboxes once); the manager keeps the
/// scene's pieces in step with it and fits again whenever the window changes size.
/// The game area keeps its portrait layout in every window, so a banner's band is kept
/// free in wide windows too. One per scene: a second one in the same scene removes itself.
class DisplayManager : public engine::Component {
public:
    /// The background camera's half-height in world units.
    static constexpr float DefaltBgCameraSize = 5;

    /// What fitting a window of a given size gives.
    struct Fitting {
        OrientationType orientation = OrientationType::Potal;
        engine::Vec2 referenceResolution{375, 667};
        engine::Vec2 aspect{9, 16};
        /// The safe area's size and its offset from the centre, layout units (y up).
        engine::Vec2 safeAreaSize{375, 667};
        engine::Vec2 safeAreaOffset{0, 0};
        /// The whole 375 x 667 layout shrunk into the safe area: its scale (1 without a banner).
        float screenScale = 1;
        /// The game's part of the window, shares 0..1 from the bottom left.
        engine::Rect viewport{0, 0, 1, 1};
        /// The background camera's half-height for a camera over the whole window.
        float bgCameraSize = DefaltBgCameraSize;
    };
    /// The fitting of a `width` x `height` window; nothing while either is zero or less.
    static std::optional<Fitting> Fit(int width, int height, BannerPosition banner);

    static DisplayManager* Intc() { return intc_.get(); }

    BannerPosition Banner = BannerPosition::None;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Camera> BgCamera;
    engine::Ref<engine::GameObject> SafeAreaTransform;
    /// Optional: a panel under the safe area holding a screen laid out on the whole 375 x 667
    /// layout (the board's). It keeps that size, scaled down into the safe area and centred
    /// in it, and the main camera's world is fitted alike: its designed 10 units of height
    /// span the safe area, so the board and its displays keep their places to one another.
    engine::Ref<engine::GameObject> ScaledScreen;
    engine::Ref<engine::Canvas> Scaler;
    engine::Vec2 Aspect{16, 9};
    engine::Vec2 CanvasScalerRR{667, 375};
    engine::Vec2 BannerSize{320, 50};
    OrientationType CurrentOrientation = OrientationType::Potal;
    float AspectRate = 16.0f / 9.0f;

    /// The last fitting applied, if any.
    const std::optional<Fitting>& current() const { return fitting_; }

    std::string typeName() const override { return "DisplayManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void refit();
    void apply(const Fitting& f);

    std::optional<Fitting> fitting_;
    /// The main camera's designed half-height and height, read at the first fitting.
    std::optional<engine::Vec2> cameraDesign_;
    int width_ = 0, height_ = 0;
    static inline engine::Ref<DisplayManager> intc_;
};

}  // namespace Mirubo
