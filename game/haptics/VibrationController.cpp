/*
 * Leads the static haptic calls through the player's stored switch to one shared component, found
 * as a context service or made on demand. That component picks its handle on first use and keeps
 * it, so callers never deal with the platform. The pause handling and the dump go past the handle
 * and ask the engine's vibrator directly.
 */
#include "game/haptics/VibrationController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/Settings.h"
#include "game/haptics/AndroidVibration.h"
#include "game/haptics/VibrationDummy.h"

VibrationController& VibrationController::instance(engine::Context& ctx) {
    // The lookup succeeds once awake has registered the component, so later calls reuse that one
    // instead of making another object.
    if (auto* c = ctx.service<VibrationController>()) return *c;
    auto* o = engine::GameObject::create(ctx, "VibrationController");
    o->dontDestroyOnLoad();
    return *o->addComponent<VibrationController>();
}

void VibrationController::awake() { context().provide<VibrationController>(this); }

void VibrationController::onDestroy() {
    // Only the registered component clears the entry, so the end of a second one leaves the
    // working service in place.
    if (context().service<VibrationController>() == this) context().provide<VibrationController>(nullptr);
}

IVibration& VibrationController::getHandle() {
    // The choice is made once: after a dummy has been picked, a vibrator provided later is not
    // taken up by this component.
    if (!handle) {
        if (auto* vibrator = context().service<engine::Vibration>())
            handle = std::make_unique<AndroidVibration>(*vibrator, context().service<engine::Device>());
        else
            handle = std::make_unique<VibrationDummy>();
    }
    return *handle;
}

void VibrationController::onApplicationPause(bool paused) {
    if (!paused) return;
    if (auto* vibrator = context().service<engine::Vibration>(); vibrator && vibrator->repeating()) vibrator->cancel();
}

bool VibrationController::IsEnable() {
    return engine::Context::current().settings().getInt(VIBRATION_PRFX_PP, 1) == 1;
}

void VibrationController::SetEnable(bool isEnable) {
    engine::Context::current().settings().setInt(VIBRATION_PRFX_PP, isEnable ? 1 : 0);
}

template <typename F>
void VibrationController::request(F impact) {
    // The switch is read before instance() is called, so a request made while it is off creates
    // neither the object nor the handle.
    if (!IsEnable()) return;
    impact(instance(engine::Context::current()).getHandle());
}

bool VibrationController::IsSupport() { return instance(engine::Context::current()).getHandle().IsSupport(); }
void VibrationController::NotificationSuccess() {
    request([](IVibration& v) { v.NotificationSuccess(); });
}
void VibrationController::ImpactLight() {
    request([](IVibration& v) { v.ImpactLight(); });
}
void VibrationController::ImpactMedium() {
    request([](IVibration& v) { v.ImpactMedium(); });
}
void VibrationController::ImpactHeavy() {
    request([](IVibration& v) { v.ImpactHeavy(); });
}

void VibrationController::dumpFields(nlohmann::json& out) const {
    out["enabled"] = context().settings().getInt(VIBRATION_PRFX_PP, 1) == 1;
    out["handle"] = !handle ? "" : dynamic_cast<const AndroidVibration*>(handle.get()) ? "AndroidVibration" : "VibrationDummy";
    nlohmann::json last = nlohmann::json::array();
    if (auto* vibrator = context().service<engine::Vibration>()) {
        const auto& all = vibrator->requests();
        // Keeps the newest eight: with 11 requests the loop starts at 3 and lists 3 to 10, with 5
        // it starts at 0. The size test comes first because the unsigned subtraction would wrap on
        // a shorter list.
        const std::size_t from = all.size() > KEPT_REQUESTS ? all.size() - KEPT_REQUESTS : 0;
        for (std::size_t i = from; i < all.size(); ++i) {
            const engine::VibrationRequest& r = all[i];
            nlohmann::json j;
            j["kind"] = r.kind == engine::VibrationRequest::Kind::OneShot  ? "oneShot"
                        : r.kind == engine::VibrationRequest::Kind::Waveform ? "waveform"
                                                                             : "cancel";
            j["timings"] = r.timings;
            j["amplitudes"] = r.amplitudes;
            if (r.kind == engine::VibrationRequest::Kind::Waveform) j["repeat"] = r.repeat;
            last.push_back(j);
        }
    }
    out["lastVibrations"] = last;
}
