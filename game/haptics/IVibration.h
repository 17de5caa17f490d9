#pragma once

/// Short haptic pulses on the board, as the platform gives them.
class IVibration {
public:
    virtual ~IVibration() = default;
    virtual bool IsSupport() = 0;
    virtual void NotificationSuccess() = 0;
    virtual void ImpactLight() = 0;
    virtual void ImpactMedium() = 0;
    virtual void ImpactHeavy() = 0;
};
