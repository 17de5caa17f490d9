#pragma once
#include "engine/core/Event.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace Mirubo::Mediation {

/// The native-advertisement client: LoadAd asks for one, OnNativeAdLoaded says it came,
/// LoadObj puts its view under a parent. Without a provider in the service lookup, an
/// unfilled client stands in that never loads (UnfilledNativeAds).
class NativeAds2 {
public:
    virtual ~NativeAds2() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void LoadObj(engine::GameObject* parent) = 0;
    engine::Event<> OnNativeAdLoaded;

    static NativeAds2& get(engine::Context& ctx);
};

}  // namespace Mirubo::Mediation
