/*
 * Registers the recipes for the object that carries the advertisement clients and for the native
 * views; nothing is created until a template is built.
 */
#include "game/mediation/MediationTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/mediation/AdmobBannerClient.h"
#include "game/mediation/AdmobCantShowVideoClient.h"
#include "game/mediation/AdmobEventExecuter.h"
#include "game/mediation/AdmobInitializeClient.h"
#include "game/mediation/AdmobInterstitialClient.h"
#include "game/mediation/AdmobNativeAdsClientBase.h"
#include "game/mediation/AdmobRewardBasedVideoClient.h"
#include "game/mediation/MiruboMediation.h"
#include "game/mediation/MiruboNativeAdsObj.h"

namespace Mirubo::Mediation {

// Passes on the object the clients share, since registerTemplates adds this component beside them.
void AdmobInitializeClient::Initialize() { AdmobEventExecuter::on(gameObject()); }

void registerTemplates(engine::PrefabRegistry& prefabs) {
    prefabs.add(MiruboMediation::CLIENTS_TEMPLATE, [](engine::GameObject* parent) {
        auto* o = engine::GameObject::create("MiruboMediationClients", parent);
        // MiruboMediation finds clients by casting these components to the interface it wants and
        // takes the first match, so one left out here reads as null there.
        o->addComponent<AdmobInitializeClient>();
        o->addComponent<AdmobBannerClient>();
        o->addComponent<AdmobInterstitialClient>();
        o->addComponent<AdmobRewardBasedVideoClient>();
        o->addComponent<AdmobCantShowVideoClient>();
        o->addComponent<AdmobNativeAdsClient>();
        o->addComponent<AdmobNativeAdsClient2>();
        return o;
    });
    MiruboNativeAdsObj::registerTemplates(prefabs);
}

}  // namespace Mirubo::Mediation
