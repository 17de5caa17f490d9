#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/AppHost.h"
#include "engine/ads/AdNetworkSettings.h"
#include "engine/app/AppOptions.h"

namespace engine {

class AudioSystem;
class AppControl;
class Device;
class Display;
class FontLibrary;
class InputPump;
class Share;
class UiEventSystem;
class UrlOpener;
namespace ads {
class SimulatedAdNetwork;
}
class Vibration;

/// The machine the game runs on: a window (or a headless frame), SDL input, sound
/// (or silence), and the device services, all provided to the context.
class DesktopHost : public AppHost {
public:
    /// `assets` is the resource root; `dataDir` the private files directory.
    DesktopHost(const AppOptions& options, std::filesystem::path assets, std::filesystem::path dataDir);
    ~DesktopHost() override;

    void attach(Context& ctx) override;
    void detach(Context& ctx) override;
    void pollEvents(Input& input) override;
    bool quitRequested() const override;
    std::optional<bool> takePauseRequest() override;
    void render(Context& ctx) override;
    void saveScreenshot(const std::filesystem::path& file) override;
    Vec2 layoutToScreen(Vec2 layout) const override;
    void toggleFullscreen() override;

    Display& display() { return *display_; }

private:
    void attachAdNetwork(Context& ctx);
    AppOptions options_;
    std::filesystem::path assets_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<InputPump> pump_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<Share> share_;
    std::unique_ptr<Vibration> vibration_;
    std::unique_ptr<AppControl> control_;
    std::unique_ptr<UiEventSystem> ui_;
    std::unique_ptr<FontLibrary> fonts_;
    std::optional<ads::AdNetworkSettings> adsSettings_;
    std::shared_ptr<ads::SimulatedAdNetwork> ads_;
};

}  // namespace engine
