/*
 * Looks the setting up through the facade on every call, so no client keeps a reference of its
 * own.
 */
#include "game/mediation/AdmobClient.h"

#include "game/mediation/MiruboMediation.h"

namespace Mirubo::Mediation {

const MediationSetting& AdmobClient::setting() { return MiruboMediation::instance(context()).setting(); }

engine::ads::AdRequest AdmobClient::request() { return engine::ads::AdRequest{{"SIMULATOR"}}; }

}  // namespace Mirubo::Mediation
