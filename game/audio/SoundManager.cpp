/*
 * Turns requests by name into clips playing on the audio sources of one object, and keeps the
 * mixer in step with the music switch. One-shot effects go through SeQueue and start in update,
 * while loops and music start at once when they can. Player switches pass through setSwitches,
 * advertisements through adStarted and adClosed, and both end in SeAndBgmActive, which sets the
 * flags, stops effects and fades the mixer. awake has to come first, as it registers the services
 * and loads clips and settings; the sources are sorted later, on the first request that needs
 * them.
 */
#include "game/audio/SoundManager.h"

#include "game/mediation/MiruboMediation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/audio/GameSoundsNames.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {
// Indexed by the value of SnapShotState, so the order must follow that enum. The constructor fills
// SnapShot in this same order.
const char* const kSnapshotNames[] = {"all", "all_off", "bgm_off"};
const char* snapshotName(SnapShotState s) { return kSnapshotNames[static_cast<int>(s)]; }
}  // namespace

SoundManager::SoundManager(std::shared_ptr<engine::AudioMixer> mixer) : Mixer(std::move(mixer)) {
    // Without a mixer both lists stay empty, which is why later lookups check the index before
    // reading them.
    if (!Mixer) return;
    MixerGroup = {Mixer->findGroup("BGM"), Mixer->findGroup("SE")};
    for (const char* name : kSnapshotNames) SnapShot.push_back(Mixer->findSnapshot(name));
}

SoundManager::~SoundManager() = default;

// --- creation --------------------------------------------------------------------------

void SoundManager::registerTemplate(engine::Context& ctx) {
    // A template already registered under this name is kept, so a different one can be put in
    // place beforehand.
    if (ctx.prefabs().has(TEMPLATE)) return;
    // The builder is stored and keeps a reference to the context, so it must not be run after the
    // context is gone.
    ctx.prefabs().add(TEMPLATE, [&ctx](engine::GameObject* parent) {
        auto mixer = ctx.resources().load<engine::AudioMixer>(MIXER);
        auto* o = engine::GameObject::create(ctx, "SoundManager", parent);
        // This makes 1 + 6 = 7 sources. sortSources takes the first for music and the rest for
        // effects, so their order on the object matters.
        for (int i = 0; i < 1 + TEMPLATE_SE_SOURCES; ++i) o->addComponent<AudioSource>();
        o->addComponent<SoundManager>(std::move(mixer));
        return o;
    });
}

SoundManager* SoundManager::find(engine::Context& ctx) { return ctx.service<SoundManager>(); }

SoundManager& SoundManager::instance(engine::Context& ctx) {
    if (SoundManager* m = find(ctx)) return *m;
    registerTemplate(ctx);
    engine::GameObject* o = nullptr;
    try {
        o = ctx.prefabs().instantiate(TEMPLATE, nullptr);
    } catch (const std::exception& e) {
        // Without the template nothing is heard, but the switches still work and persist.
        engine::Log::error(std::string("the sound manager's template cannot be made (") + e.what() +
                           "); the game runs without sound");
        o = engine::GameObject::create(ctx, "SoundManager");
        o->addComponent<SoundManager>();
    }
    o->dontDestroyOnLoad();
    // awake has registered the manager by now if the object carries one, so a second lookup is
    // enough to tell.
    if (SoundManager* m = find(ctx)) return *m;
    // A template without a manager on it: one is added so callers always get one.
    engine::Log::error("the sound manager's template has no sound manager");
    o->addComponent<SoundManager>();
    return *find(ctx);
}

void SoundManager::awake() {
    // The copy leaves isTheOne_ false, so its start and onDestroy do nothing and cannot disturb
    // the manager in use.
    if (find(context()) && find(context()) != this) {
        // Only one manager plays; a second copy goes at once.
        context().destroy(gameObject());
        return;
    }
    isTheOne_ = true;
    context().provide<SoundManager>(this);
    context().provide<IGameSound>(&service_);
    init();
    DefaultBgm = GameSoundsNames::BGM::GAME_SCENE;
}

void SoundManager::start() {
    if (!isTheOne_) return;
    MiruboMediation& ads = MiruboMediation::instance(context());
    if (auto* video = ads.rewardBasedVideo()) {
        // The callbacks capture this manager, so the tokens are kept for onDestroy to disconnect
        // them before it goes away.
        adTokens_[0] = video->OnAdStarted.add([this] { OnRewardBasedVideoStarted(); });
        adTokens_[1] = video->OnAdClosed.add([this] { OnRewardBasedVideoClosed(); });
    }
    if (auto* interstitial = ads.interstitial()) {
        adTokens_[2] = interstitial->OnAdOpening.add([this] { OnInterstitialOpening(); });
        adTokens_[3] = interstitial->OnAdClosed.add([this] { OnInterstitialClosed(); });
    }
}

void SoundManager::onDestroy() {
    if (!isTheOne_) return;
    if (MiruboMediation* ads = MiruboMediation::find(context())) {
        if (auto* video = ads->rewardBasedVideo()) {
            video->OnAdStarted.remove(adTokens_[0]);
            video->OnAdClosed.remove(adTokens_[1]);
        }
        if (auto* interstitial = ads->interstitial()) {
            interstitial->OnAdOpening.remove(adTokens_[2]);
            interstitial->OnAdClosed.remove(adTokens_[3]);
        }
    }
    // Each registration is withdrawn only if it still points here, so a replacement provided in
    // the meantime is left alone.
    if (find(context()) == this) context().provide<SoundManager>(nullptr);
    if (context().service<IGameSound>() == &service_) context().provide<IGameSound>(nullptr);
}

void SoundManager::init() {
    // awake runs this first; a later Initialize call finds the flag set and does not reload the
    // clips or overwrite the switches.
    if (IsInited) return;
    IsInited = true;
    Clips[SoundsClipState::SE] = AudioClips(context().resources(), "Sounds/SE");
    Clips[SoundsClipState::BGM] = AudioClips(context().resources(), "Sounds/BGM");
    const engine::Settings& settings = context().settings();
    // A missing key reads as 1, so both switches start on. Any stored value other than 1 means
    // off.
    IsEnableBgm = settings.getInt(BGM_PRFX_PP, 1) == 1;
    IsEnableSe = settings.getInt(SE_PRFX_PP, 1) == 1;
    // Set before the call because transition copies slot 0 into slot 1. With music off both slots
    // become bgm_off, so the starting state blends from nothing else, and zero seconds applies it
    // without a fade.
    CurrentSnapshots[0] = IsEnableBgm ? SnapShotState::all : SnapShotState::bgm_off;
    transition(CurrentSnapshots[0], 0);
}

void SoundManager::sortSources() {
    if (sourcesSorted_) return;
    // Set before looking, so the sources are collected once; ones added to the object afterwards
    // are not picked up.
    sourcesSorted_ = true;
    auto sources = gameObject()->getComponents<AudioSource>();
    // A single source goes to music, leaving effects silent while music still works.
    if (sources.size() < 2) warnOnce("the sound manager has no effect source; effects are not played");
    if (sources.empty()) {
        warnOnce("the sound manager has no music source; music is not played");
        return;
    }
    // Gives null when there is no mixer, so the sources then play without a group.
    auto group = [this](std::size_t i) { return i < MixerGroup.size() ? MixerGroup[i] : nullptr; };
    BgmSource = sources[0];
    BgmSource->setOutputAudioMixerGroup(group(0));
    for (std::size_t i = 1; i < sources.size(); ++i) {
        sources[i]->setOutputAudioMixerGroup(group(1));
        SeSources.push_back(sources[i]);
    }
}

void SoundManager::warnOnce(const std::string& message) {
    // insert reports true only for a message not seen before, so a request repeated every frame
    // logs one line.
    if (warned_.insert(message).second) engine::Log::warning(message);
}

// --- effects ---------------------------------------------------------------------------

void SoundManager::noteRequest(const std::string& name) {
    requested_.push_back(name);
    if (requested_.size() > KEPT_REQUESTS) requested_.pop_front();
}

void SoundManager::playSE(const std::string& name) {
    // Noted before any check, so the dump also shows requests that were muted or had no clip.
    noteRequest(name);
    if (!IsEnableSe) return;
    sortSources();
    if (SeSources.empty()) return;  // warned once when sorted: nothing would ever take it
    auto clip = Clips[SoundsClipState::SE].GetSouce(name);
    if (!clip) {
        warnOnce("there is no sound effect named '" + name + "'");
        return;
    }
    SeQueue.push_back(std::move(clip));
    // With 32 effects waiting, a 33rd pushes out the one that has waited longest, so a burst
    // cannot grow the queue without limit.
    if (SeQueue.size() > MAX_QUEUED_SE) SeQueue.pop_front();
}

void SoundManager::update() {
    if (!IsEnableSe || SeSources.empty()) return;
    for (AudioSource* s : SeSources) {
        // The watcher: a source whose clip has ended is free again.
        if (s->clip() && !s->isPlaying()) {
            s->setClip(nullptr);
            s->setLoop(false);
        }
        if (s->clip()) continue;
        std::shared_ptr<AudioClip> next;
        bool loop = false;
        // Waiting loops go before one-shot effects. With two free sources, one pending loop and
        // three queued effects, the loop takes the first source, the oldest effect the second, and
        // two effects wait for a later update.
        if (!pendingLoops_.empty()) {
            next = std::move(pendingLoops_.front());
            pendingLoops_.pop_front();
            loop = true;
        } else if (!SeQueue.empty()) {
            next = std::move(SeQueue.front());
            SeQueue.pop_front();
        } else {
            break;
        }
        s->setClip(std::move(next));
        s->setLoop(loop);
        s->play();
    }
}

void SoundManager::playLoopSe(const std::string& name) {
    noteRequest(name);
    if (!IsEnableSe) return;
    sortSources();
    if (SeSources.empty()) return;
    auto clip = Clips[SoundsClipState::SE].GetSouce(name);
    if (!clip) {
        warnOnce("there is no sound effect named '" + name + "'");
        return;
    }
    // A loop does not wait for update: it takes the first source that is not playing, replacing a
    // finished clip that may still be set on it.
    for (AudioSource* s : SeSources)
        if (!s->isPlaying()) {
            s->setClip(clip);
            s->setLoop(true);
            s->play();
            return;
        }
    // Every source is busy: the loop starts on the first one that comes free.
    pendingLoops_.push_back(std::move(clip));
}

bool SoundManager::clipInUse(const AudioClip& clip) const {
    if (BgmSource && BgmSource->clip().get() == &clip) return true;
    // Clips are compared by address, so two clips that share a name count as different.
    return std::any_of(SeSources.begin(), SeSources.end(), [&](AudioSource* s) { return s->clip().get() == &clip; });
}

void SoundManager::release(AudioSource& source) {
    // The clip is held here and the source emptied before the check below; otherwise clipInUse
    // would find this very source and the data would not be unloaded.
    std::shared_ptr<AudioClip> clip = source.clip();
    source.stop();
    source.setLoop(false);
    source.setClip(nullptr);
    // Another source with the same clip keeps playing: its data stays.
    if (clip && !clipInUse(*clip)) clip->unloadAudioData();
}

void SoundManager::stopSe(const std::string& name) {
    // One call ends one playing source, looping or not. Waiting loops of that name are dropped
    // only when no source holds it.
    for (AudioSource* s : SeSources)
        if (s->clip() && s->clip()->name() == name) {
            release(*s);
            return;
        }
    std::erase_if(pendingLoops_, [&](const auto& c) { return c->name() == name; });
}

void SoundManager::StopAllSe() {
    // Waiting requests go too, or they would start once effects are switched on again.
    SeQueue.clear();
    pendingLoops_.clear();
    for (AudioSource* s : SeSources)
        if (s->clip()) release(*s);
}

// --- music -----------------------------------------------------------------------------

void SoundManager::playBGM(const std::string& name, bool isLoop) {
    sortSources();
    if (!BgmSource) return;
    // Asking for the current track neither restarts it nor changes its looping. This comes before
    // the switch check because a track stays on the source while music is off.
    if (BgmSource->clip() && name == CurrentBgm) return;
    // A new track asked for while music is off is dropped and CurrentBgm keeps its old value.
    if (!IsEnableBgm || name.empty()) return;
    auto clip = Clips[SoundsClipState::BGM].GetSouce(name);
    if (!clip) {
        warnOnce("there is no music named '" + name + "'");
        return;
    }
    BgmSource->stop();
    BgmSource->setClip(clip);
    BgmSource->setLoop(isLoop);
    BgmSource->play();
    // Set only once the track has started, so a missing name leaves the previous track playing and
    // still recorded.
    CurrentBgm = clip->name();
}

void SoundManager::StopBgm() {
    if (!BgmSource || !BgmSource->clip()) return;
    release(*BgmSource);
    // With the name cleared, the next switch change that has music on starts DefaultBgm instead of
    // this track.
    CurrentBgm.clear();
}

// --- switches --------------------------------------------------------------------------

void SoundManager::SeAndBgmActive(bool isEnableSe, bool isEnableBgm, bool isSave) {
    // Both flags are set first because playBGM and transition read them.
    IsEnableSe = isEnableSe;
    IsEnableBgm = isEnableBgm;
    if (IsEnableBgm) {
        // If the track is still on its source, playBGM returns early and it carries on from where
        // it is. With no current track, any change that leaves music on starts the default one,
        // even a change of the effects switch alone.
        if (!CurrentBgm.empty()) playBGM(CurrentBgm, true);
        else if (!DefaultBgm.empty()) playBGM(DefaultBgm, true);
    }
    if (!IsEnableSe) StopAllSe();
    // bgm_off is used only when music is off; transition itself picks all when it is on. Music
    // therefore fades, while effects above stop at once.
    transition(SnapShotState::bgm_off, FADE_SECONDS);
    if (isSave) save(IsEnableSe, IsEnableBgm);
}

void SoundManager::setSwitches(bool isEnableSe, bool isEnableBgm) {
    // During an advertisement, applying the choice would bring the sound back too early. If the
    // player turns music off then, only the remembered value changes, and adClosed later applies
    // it.
    if (!adMuted_) {
        SeAndBgmActive(isEnableSe, isEnableBgm, true);
        return;
    }
    // The advertisement's close brings back what the player chose now.
    cacheForAdsSe = isEnableSe;
    cacheForAdsBgm = isEnableBgm;
    // Written now because adClosed restores the switches without saving.
    save(isEnableSe, isEnableBgm);
}

void SoundManager::bgmActive(bool isActive) {
    // Compared with the player's choice, not the muted flag. If music was on before the
    // advertisement, IsEnableBgm is false but the remembered value is true, so asking for on
    // changes nothing.
    const bool current = adMuted_ ? cacheForAdsBgm : IsEnableBgm;
    if (isActive != current) setSwitches(adMuted_ ? cacheForAdsSe : IsEnableSe, isActive);
}

void SoundManager::seActive(bool isActive) {
    const bool current = adMuted_ ? cacheForAdsSe : IsEnableSe;
    // The music value is passed on unchanged, again from the remembered copy while muted.
    if (isActive != current) setSwitches(isActive, adMuted_ ? cacheForAdsBgm : IsEnableBgm);
}

// Saved like any other player choice, so both switches are still off in the next run.
void SoundManager::disableAllSounds() { setSwitches(false, false); }

void SoundManager::save(bool isEnableSe, bool isEnableBgm) {
    // The settings log a file they cannot write; the switches still hold for this run.
    engine::Settings& settings = context().settings();
    settings.setInt(SE_PRFX_PP, isEnableSe ? 1 : 0);
    settings.setInt(BGM_PRFX_PP, isEnableBgm ? 1 : 0);
}

void SoundManager::transition(SnapShotState target, float seconds) {
    // The old target moves to slot 1 before slot 0 is overwritten, even without a mixer, so the
    // dump still shows the last two states.
    CurrentSnapshots[1] = CurrentSnapshots[0];
    CurrentSnapshots[0] = IsEnableBgm ? SnapShotState::all : target;
    if (!Mixer) return;
    auto snapshot = [this](SnapShotState s) {
        const auto i = static_cast<std::size_t>(s);
        return i < SnapShot.size() ? SnapShot[i].get() : nullptr;
    };
    const engine::AudioMixerSnapshot* to = snapshot(CurrentSnapshots[0]);
    const engine::AudioMixerSnapshot* before = snapshot(CurrentSnapshots[1]);
    // Either snapshot missing cancels the blend, since both are handed to the mixer.
    if (!to || !before) {
        warnOnce("the sound mixer lacks the snapshots all, all_off and bgm_off; volumes stay as they are");
        return;
    }
    // The weights are 1 and 0, so the new snapshot gets the full share. Turning music off from all
    // gives bgm_off 1 and all 0, reached over the given seconds.
    Mixer->transitionToSnapshots({to, before}, {DirectionWeights[0], DirectionWeights[1]}, seconds);
}

// --- advertisements --------------------------------------------------------------------

void SoundManager::adStarted() {
    // A second start before its close would remember the muted switches.
    if (adMuted_) return;
    // Copied before the muting call below overwrites both flags. That call does not save, so the
    // settings keep the player's choice if the run ends during the advertisement.
    cacheForAdsBgm = IsEnableBgm;
    cacheForAdsSe = IsEnableSe;
    adMuted_ = true;
    SeAndBgmActive(false, false, false);
}

void SoundManager::adClosed() {
    if (!adMuted_) return;  // a close with no start has nothing to restore
    adMuted_ = false;
    // Effects cut off at the start do not come back, as their queues were cleared; a music track
    // already on its source becomes audible again.
    SeAndBgmActive(cacheForAdsSe, cacheForAdsBgm, false);
}

// --- the game's calls ------------------------------------------------------------------

namespace {
// Every static call goes through here, so even reading a switch creates the manager if there is
// none.
SoundManager& current() { return SoundManager::instance(engine::Context::current()); }
}  // namespace

void SoundManager::Initialize() { current().init(); }
void SoundManager::PlaySE(const std::string& name) { current().playSE(name); }
void SoundManager::PlayLoopSe(const std::string& name) { current().playLoopSe(name); }
void SoundManager::StopSe(const std::string& name) { current().stopSe(name); }
void SoundManager::PlayBGM(const std::string& name, bool isLoop) { current().playBGM(name, isLoop); }
void SoundManager::BGMActve(bool isActive) { current().bgmActive(isActive); }
void SoundManager::SEActive(bool isActive) { current().seActive(isActive); }
void SoundManager::DisableAllSounds() { current().disableAllSounds(); }
// These two report what applies now, so both are false during an advertisement whatever the player
// chose.
bool SoundManager::IsEnableBGM() { return current().IsEnableBgm; }
bool SoundManager::IsEnableSE() { return current().IsEnableSe; }

// --- dump ------------------------------------------------------------------------------

void SoundManager::dumpFields(nlohmann::json& out) const {
    out["IsEnableBgm"] = IsEnableBgm;
    out["IsEnableSe"] = IsEnableSe;
    out["CurrentBgm"] = CurrentBgm;
    out["mutedForAd"] = adMuted_;
    // Newest first: the current target, then the one before it.
    out["snapshot"] = {snapshotName(CurrentSnapshots[0]), snapshotName(CurrentSnapshots[1])};
    nlohmann::json groups = nlohmann::json::object();
    for (const auto& g : MixerGroup)
        if (g) groups[g->name()] = g->volumeDb();
    out["groupDb"] = groups;
    // Missing from the dump until a request has sorted the sources and found one for music.
    if (BgmSource)
        out["bgm"] = {{"clip", BgmSource->clip() ? BgmSource->clip()->name() : ""},
                      {"playing", BgmSource->isPlaying()},
                      {"loop", BgmSource->loop()},
                      {"time", BgmSource->time()}};
    nlohmann::json effects = nlohmann::json::array();
    // Idle sources give an empty string, so positions in the list match those in SeSources.
    for (const AudioSource* s : SeSources) effects.push_back(s->clip() ? s->clip()->name() : "");
    out["effects"] = effects;
    nlohmann::json queue = nlohmann::json::array(), loops = nlohmann::json::array();
    for (const auto& c : SeQueue) queue.push_back(c->name());
    for (const auto& c : pendingLoops_) loops.push_back(c->name());
    out["queue"] = queue;
    out["pendingLoops"] = loops;
    // The count check comes first because at throws for a missing key, as when the dump runs
    // before init.
    out["clips"] = {{"SE", Clips.count(SoundsClipState::SE) ? Clips.at(SoundsClipState::SE).Clips.size() : 0},
                    {"BGM", Clips.count(SoundsClipState::BGM) ? Clips.at(SoundsClipState::BGM).Clips.size() : 0}};
    out["lastSE"] = requested_;
}
