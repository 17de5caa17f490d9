#pragma once
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/ClipLibrary.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"

namespace engine::anim {

/// Plays named clips on numbered tracks, the way skeletal animations are driven: a
/// track has a current entry and a queue. Tracks play at the same time (higher tracks
/// usually animate other parts).
///
///     player->setAnimation(0, "Title", false);
///     player->addAnimation(0, "Loop", true, 3.0f);  // 3 s after "Title" started
///
/// A queued entry starts `delay` seconds after the entry before it started, or, with a
/// delay of 0 or less, that much after the one before it completes; time left over in
/// the frame goes into it. A finished entry that is not looping holds its last frame
/// until something replaces it. Clips run in the player's updates, on scaled time
/// times `timeScale`; while the object is inactive they wait where they are.
class ClipPlayer : public Component {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(std::shared_ptr<const ClipLibrary> library) : library_(std::move(library)) {}

    void setLibrary(std::shared_ptr<const ClipLibrary> library) { library_ = std::move(library); }
    const ClipLibrary* library() const { return library_.get(); }

    /// Plays `name` on the track now, dropping what was queued; null if there is no such clip.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the track's last entry (plays it now, after `delay`, on an empty track).
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// Ends the current entry and drops the queue; the object keeps its pose.
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> current(int track) const;
    std::size_t queued(int track) const;

    void setTimeScale(float s) { timeScale_ = s > 0 ? s : 0; }
    float timeScale() const { return timeScale_; }

    std::string typeName() const override { return "ClipPlayer"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
    void onDestroy() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    Track* track(int index);
    std::shared_ptr<TrackEntry> make(int track, std::string_view name, bool loop);
    /// Ends the old current entry and starts `e`; false when a callback changed the track.
    bool setCurrent(Track& t, const std::shared_ptr<TrackEntry>& e);
    void begin(const std::shared_ptr<TrackEntry>& e);
    void end(const std::shared_ptr<TrackEntry>& e);
    void updateTrack(Track& t, double dt, const std::shared_ptr<LifeFlag>& life);
    static void play(TrackEntry& e, double dt);

    std::shared_ptr<const ClipLibrary> library_;
    std::vector<std::unique_ptr<Track>> tracks_;  ///< never shrinks, so a Track* stays valid
    float timeScale_ = 1;
};

}  // namespace engine::anim
