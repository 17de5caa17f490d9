#pragma once
#include "game/haptics/IVibration.h"

/// Where the app has no vibrator at all: nothing is felt or asked for.
class VibrationDummy : public IVibration {
public:
    explicit VibrationDummy(bool supported = false) : supported_(supported) {}
    bool IsSupport() override { return supported_; }
    void NotificationSuccess() override {}
    void ImpactLight() override {}
    void ImpactMedium() override {}
    void ImpactHeavy() override {}

private:
    bool supported_;
};
