/*
 * Draws one cat ID from a pool by a random index; the size is tested first, because an empty pool
 * has no index to draw.
 */
#include "game/gameplay/EavailableCharaIDs.h"

#include "game/gameplay/GameUtility.h"

namespace Assets::Scripts::GameSean {

EavailableCharaIDs::EavailableCharaIDs(int maxLength, std::vector<int> ids)
    : MaxLength(maxLength), CharaIDs(std::move(ids)) {}

int EavailableCharaIDs::GetID() const {
    if (CharaIDs.empty()) return 1;
    const int n = static_cast<int>(CharaIDs.size());
    return CharaIDs[static_cast<std::size_t>(GameUtility::getRandomIntInRange(0, n))];
}

}  // namespace Assets::Scripts::GameSean
