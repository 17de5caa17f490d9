#pragma once

namespace Mirubo::Mediation {

/// Which native advertisement: the score screen's (TYPE_1) or the in-game menu's (TYPE_2).
enum class MiruboNativeAdsType { TYPE_1 = 0, TYPE_2 = 1 };

}  // namespace Mirubo::Mediation
