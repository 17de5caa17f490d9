#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/promotion/NoticeRecords.h"

namespace ZkInfo {

/// The notice feed, one per game: the object "ZkInfoManager", made on first use and kept
/// across scenes. When it wakes it posts the installation's description to the feed; a
/// good answer is stored and overlays the built-in defaults. A bad or missing answer
/// stores nothing, so the last good one (or the defaults) stays in use.
class manager : public engine::Component {
public:
    using InfoCallback = std::function<void(const InfoData&)>;

    static manager* Instance();

    /// Calls back with the effective data once the start-up request has finished
    /// (checking every 0.1 s).
    engine::TaskHandle GetInfo(InfoCallback callback);

    /// The stored answer; none when absent, empty or damaged (logged).
    std::optional<GetData> Data() const;
    /// Stores the answer.
    void Data(const GetData& value);

    /// The start-up request has finished (one frame after it ended).
    bool loaded() const { return loaded_; }
    /// The share text the title hands to sharing: `ShareTxt` + "\n" + `ShareUrl_Android`.
    static std::string ShareText(const InfoData& data);

    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::Task startUp();
    engine::Task waitForInfo(InfoCallback callback);
    void buildInfo();
    SendData describeInstallation() const;

    bool askedAtStart_ = false;
    bool loaded_ = false;
    std::optional<InfoData> info_;
    std::string lastResult_ = "not asked";
    mutable std::string reportedBadData_;
};

}  // namespace ZkInfo
