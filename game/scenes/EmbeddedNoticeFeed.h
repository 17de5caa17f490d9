#pragma once
#include <string>

#include "game/scenes/INoticeFeed.h"
#include "game/scenes/StandInService.h"

/// The notice feed as shipped in "ZkInfo/InfoData": answers every request from that
/// record on the next frame and counts the requests, so a dump shows them.
class EmbeddedNoticeFeed : public StandInService<INoticeFeed> {
public:
    static constexpr const char* RECORD_PATH = "ZkInfo/InfoData";

    void GetInfo(std::function<void(const Info&)> onInfo) override;

    std::string typeName() const override { return "EmbeddedNoticeFeed"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    int requests_ = 0;
};
