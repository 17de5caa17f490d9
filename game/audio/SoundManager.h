#pragma once
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/AudioClips.h"
#include "game/audio/IGameSound.h"
#include "game/audio/SoundsClipState.h"

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace engine

/// The game's music and effects. One manager lives for the whole run, made from the
/// template "Sounds/SoundManager" on first use and kept across scenes: the first audio
/// source of its object plays the music through the mixer's music group, the others play
/// effects through the effects group. Effects asked for during a frame wait in a queue and
/// start at the manager's next update, one per free source. The music and effects
/// switches persist in the settings; music off blends the mixer to its "bgm_off" snapshot
/// over 1.5 s while the track keeps running. While an advertisement shows, everything is
/// muted without touching what the player chose.
class SoundManager : public engine::Component {
public:
    static constexpr const char* BGM_PRFX_PP = "bgmDirection";
    static constexpr const char* SE_PRFX_PP = "seDirection";
    static constexpr const char* TEMPLATE = "Sounds/SoundManager";
    static constexpr const char* MIXER = "Sounds/SoundMixer";
    /// Effect sources of the shipped template, besides its one music source.
    static constexpr int TEMPLATE_SE_SOURCES = 6;
    /// Effects waiting for a source; beyond it the oldest is dropped.
    static constexpr std::size_t MAX_QUEUED_SE = 32;
    static constexpr float FADE_SECONDS = 1.5f;
    static constexpr std::size_t KEPT_REQUESTS = 8;

    /// The mixer and its parts come from the template; a null mixer leaves volumes alone.
    explicit SoundManager(std::shared_ptr<engine::AudioMixer> mixer = nullptr);
    ~SoundManager() override;

    /// The manager of `ctx`, made from the template on first use.
    static SoundManager& instance(engine::Context& ctx);
    /// The manager of `ctx` if one exists.
    static SoundManager* find(engine::Context& ctx);

    // --- the game's calls, on the manager of the current context ---------------------
    static void Initialize();
    static void PlaySE(const std::string& name);
    static void PlayLoopSe(const std::string& name);
    static void StopSe(const std::string& name);
    static void PlayBGM(const std::string& name, bool isLoop);
    static void BGMActve(bool isActive);
    static void SEActive(bool isActive);
    static void DisableAllSounds();
    static bool IsEnableBGM();
    static bool IsEnableSE();

    void StopBgm();
    void StopAllSe();
    /// Every switch change goes through here.
    void SeAndBgmActive(bool isEnableSe, bool isEnableBgm, bool isSave);

    // --- advertisements: the advertising service connects these ----------------------
    void OnRewardBasedVideoStarted() { adStarted(); }
    void OnRewardBasedVideoClosed() { adClosed(); }
    void OnInterstitialOpening() { adStarted(); }
    void OnInterstitialClosed() { adClosed(); }
    bool mutedForAd() const { return adMuted_; }

    /// The manager as the app's sound service.
    IGameSound& sound() { return service_; }

    // --- state -------------------------------------------------------------------------
    std::shared_ptr<engine::AudioMixer> Mixer;
    /// [0] music, [1] effects.
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> MixerGroup;
    /// By SnapShotState.
    std::vector<std::shared_ptr<engine::AudioMixerSnapshot>> SnapShot;
    bool IsEnableBgm = true;
    bool IsEnableSe = true;
    /// [0] the target of the last transition, [1] the one before.
    std::array<SnapShotState, 2> CurrentSnapshots{SnapShotState::all, SnapShotState::all};
    std::array<float, 2> DirectionWeights{1, 0};
    std::map<SoundsClipState, AudioClips> Clips;
    std::deque<std::shared_ptr<engine::AudioClip>> SeQueue;
    engine::AudioSource* BgmSource = nullptr;
    std::vector<engine::AudioSource*> SeSources;
    std::string DefaultBgm;
    std::string CurrentBgm;
    bool IsInited = false;
    bool cacheForAdsBgm = false, cacheForAdsSe = false;

    /// Loop requests waiting for a free effect source.
    const std::deque<std::shared_ptr<engine::AudioClip>>& pendingLoops() const { return pendingLoops_; }

    std::string typeName() const override { return "SoundManager"; }
    void dumpFields(nlohmann::json& out) const override;

    // --- the operations themselves ----------------------------------------------------
    void init();
    void playSE(const std::string& name);
    /// Kept for the tree dump: the effects asked for, heard or not.
    void noteRequest(const std::string& name);
    void playLoopSe(const std::string& name);
    void stopSe(const std::string& name);
    void playBGM(const std::string& name, bool isLoop);
    void bgmActive(bool isActive);
    void seActive(bool isActive);
    void disableAllSounds();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    /// What screens reach through the app's service lookup.
    class Service : public IGameSound {
    public:
        explicit Service(SoundManager& m) : m_(m) {}
        void PlaySE(const std::string& name) override { m_.playSE(name); }
        void PlayLoopSe(const std::string& name) override { m_.playLoopSe(name); }
        void StopSe(const std::string& name) override { m_.stopSe(name); }
        void PlayBGM(const std::string& name, bool isLoop) override { m_.playBGM(name, isLoop); }
        void BGMActve(bool isActive) override { m_.bgmActive(isActive); }
        void SEActive(bool isActive) override { m_.seActive(isActive); }
        bool IsEnableBGM() const override { return m_.IsEnableBgm; }
        bool IsEnableSE() const override { return m_.IsEnableSe; }

    private:
        SoundManager& m_;
    };

    static void registerTemplate(engine::Context& ctx);
    void sortSources();
    void transition(SnapShotState target, float seconds);
    /// The switches the player chose: during an advertisement they are remembered, not applied.
    void setSwitches(bool isEnableSe, bool isEnableBgm);
    void save(bool isEnableSe, bool isEnableBgm);
    void adStarted();
    void adClosed();
    bool clipInUse(const engine::AudioClip& clip) const;
    void release(engine::AudioSource& source);
    void warnOnce(const std::string& message);

    Service service_{*this};
    std::deque<std::shared_ptr<engine::AudioClip>> pendingLoops_;
    std::deque<std::string> requested_;
    std::set<std::string> warned_;
    bool sourcesSorted_ = false;
    bool adMuted_ = false;
    /// The advertising clients' events this manager listens to: video start and close,
    /// interstitial opening and close.
    std::array<std::uint64_t, 4> adTokens_{};
    bool isTheOne_ = false;
};
