#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/haptics/IVibration.h"

/// The game's haptic taps, behind the player's vibration switch ("vibrationDirection",
/// on when absent). Lives on its own object "VibrationController", made on the first
/// request and kept across scenes; its handle drives the engine's vibrator, or does
/// nothing when the app has none. A repeating waveform stops when the app goes to the
/// background.
class VibrationController : public engine::Component {
public:
    static constexpr const char* VIBRATION_PRFX_PP = "vibrationDirection";
    static constexpr std::size_t KEPT_REQUESTS = 8;

    static VibrationController& instance(engine::Context& ctx);

    static bool IsSupport();
    static void NotificationSuccess();
    static void ImpactLight();
    static void ImpactMedium();
    static void ImpactHeavy();

    /// The player's switch, stored at once.
    static bool IsEnable();
    static void SetEnable(bool isEnable);

    IVibration& getHandle();

    std::string typeName() const override { return "VibrationController"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    /// Runs `impact` on the handle when the switch is on.
    template <typename F>
    static void request(F impact);

    std::unique_ptr<IVibration> handle;
};
