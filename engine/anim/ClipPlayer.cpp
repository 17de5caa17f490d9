/*
 * Plays library clips on numbered tracks. A request looks its name up and becomes a TrackEntry,
 * which either takes over the track through setCurrent or waits in its queue. Each update scales
 * the frame's time and passes it to updateTrack, which advances the entry's manually updated
 * sequence and carries time left over into the next entry. Listeners run in the middle of these
 * steps and may change the track or destroy the player, so code that goes on after one checks the
 * life flag first and the current entry second.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::anim {
namespace {
// Entries that end at once could hand over to each other for ever inside one frame.
constexpr int kMaxHandOvers = 64;
// Seconds of tolerance on a hand-over: summed frame times can stop a hair short of the due time,
// and without it the next entry would start a frame late.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Creates the missing tracks up to `index`, so asking for track 3 on a new player makes tracks 0
// to 3. A negative index is logged and gives null.
ClipPlayer::Track* ClipPlayer::track(int index) {
    if (index < 0) {
        Log::error("ClipPlayer on '" + gameObject()->name() + "': no track " + std::to_string(index));
        return nullptr;
    }
    while (static_cast<int>(tracks_.size()) <= index) tracks_.push_back(std::make_unique<Track>());
    return tracks_[static_cast<std::size_t>(index)].get();
}

// Only records the request. The sequence is built in begin, which looks the name up again in the
// library set at that time, so a queued entry touches nothing on the object before its turn.
std::shared_ptr<TrackEntry> ClipPlayer::make(int track, std::string_view name, bool loop) {
    const auto* clip = library_ ? library_->find(name) : nullptr;
    if (!clip) {
        Log::error("ClipPlayer on '" + gameObject()->name() + "': no animation '" + std::string(name) + "'");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->name_ = clip->name;
    e->track_ = track;
    e->loop_ = loop;
    e->duration_ = clip->duration;
    return e;
}

void ClipPlayer::begin(const std::shared_ptr<TrackEntry>& e) {
    auto library = library_;  // the builder could replace it
    auto seq = tween::sequence().setManualUpdate().link(*this).setTarget(this);
    if (const auto* clip = library ? library->find(e->name_) : nullptr; clip && clip->build)
        clip->build(seq, *gameObject());
    // Brings the sequence and duration_ to the same length, because addAnimation computes
    // repetitions from duration_. With a clip duration of 2 s, 1.2 s of tweens get a 0.8 s
    // interval, while 2.5 s of tweens raise duration_ to 2.5.
    const float built = seq.duration(false);
    if (built < e->duration_) seq.appendInterval(e->duration_ - built);
    else e->duration_ = built;
    if (e->loop_) seq.setLoops(-1);
    // The entry owns the sequence and the sequence owns this callback, so a shared pointer here
    // would be a cycle that keeps both alive.
    std::weak_ptr<TrackEntry> weak = e;
    seq.onStepComplete([weak] {
        auto en = weak.lock();
        if (!en || en->ended_ || !en->onComplete) return;
        auto fn = en->onComplete;  // the listener may replace itself
        fn(*en);
    });
    e->seq_ = seq;
    auto life = lifeFlag();
    if (e->onStart) {
        auto fn = e->onStart;
        fn(*e);
        if (!life->alive || e->ended_) return;
    }
    if (e->wait_ <= 0) e->seq_.advance(0);  // the first frame shows at once
}

// ended_ is set first, so the step callback stays silent from here on and the onEnd listener
// already sees hasEnded() as true.
void ClipPlayer::end(const std::shared_ptr<TrackEntry>& e) {
    e->ended_ = true;
    e->seq_.kill();
    if (e->onEnd) {
        auto fn = e->onEnd;
        fn(*e);
    }
}

// The new entry is in place before the old one ends, so an onEnd listener that sets another
// animation wins: current is then no longer `e`, and `e` is never begun.
bool ClipPlayer::setCurrent(Track& t, const std::shared_ptr<TrackEntry>& e) {
    auto life = lifeFlag();
    auto old = t.current;
    t.current = e;
    if (old) {
        end(old);
        if (!life->alive || t.current != e) return false;
    }
    begin(e);
    return life->alive && t.current == e;
}

std::shared_ptr<TrackEntry> ClipPlayer::setAnimation(int index, std::string_view name, bool loop) {
    Track* t = track(index);
    auto e = t ? make(index, name, loop) : nullptr;
    if (!e) return nullptr;
    // Emptied before setCurrent, so that what listeners queue during the change is kept. An
    // unknown name has already returned above, leaving the track as it was.
    t->queue.clear();
    setCurrent(*t, e);
    return e;
}

std::shared_ptr<TrackEntry> ClipPlayer::addAnimation(int index, std::string_view name, bool loop, float delay) {
    Track* t = track(index);
    auto e = t ? make(index, name, loop) : nullptr;
    if (!e) return nullptr;
    const auto last = t->queue.empty() ? t->current : t->queue.back();
    if (!last) {
        e->wait_ = std::max(0.0f, delay);
        setCurrent(*t, e);
        return e;
    }
    if (delay <= 0) {
        // After the play of the last entry in progress (its next repetition, if it loops).
        double complete = last->trackTime_;
        // A looping 2 s entry at 5 s gives 2 * (1 + floor(2.5)) = 6, the end of its third play; a
        // delay of -0.5 then makes the new entry due at 5.5. An entry that is past its end and
        // does not loop keeps its track time, so the next one is due at once.
        if (last->duration_ > 0) {
            if (last->loop_) complete = last->duration_ * (1 + std::floor(last->trackTime_ / last->duration_));
            else if (last->trackTime_ < last->duration_) complete = last->duration_;
        }
        delay = static_cast<float>(std::max(0.0, complete + delay));
    }
    e->delay_ = delay;
    t->queue.push_back(e);
    return e;
}

void ClipPlayer::clearTrack(int index) {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return;
    Track& t = *tracks_[static_cast<std::size_t>(index)];
    t.queue.clear();
    if (auto old = t.current) {
        // Cleared before end, so an animation that the onEnd listener starts on this track stays.
        t.current = nullptr;
        end(old);
    }
}

void ClipPlayer::clearTracks() {
    auto life = lifeFlag();
    for (std::size_t i = 0; i < tracks_.size() && life->alive; ++i) clearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> ClipPlayer::current(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(index)]->current;
}

std::size_t ClipPlayer::queued(int index) const {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return 0;
    return tracks_[static_cast<std::size_t>(index)]->queue.size();
}

// Track time goes on counting after the sequence is no longer active, because the due times of
// queued entries are measured against it.
void ClipPlayer::play(TrackEntry& e, double dt) {
    e.trackTime_ += dt;
    if (e.seq_.isActive()) e.seq_.advance(static_cast<float>(dt));
}

void ClipPlayer::updateTrack(Track& t, double dt, const std::shared_ptr<LifeFlag>& life) {
    auto e = t.current;
    if (!e) return;
    double d = dt * e->timeScale;
    if (e->wait_ > 0) {
        e->wait_ -= d;
        if (e->wait_ > 0) return;
        // The part of the frame beyond the wait is played: a wait of 0.01 s and a step of 0.03 s
        // leave 0.02 s.
        d = -e->wait_;
        e->wait_ = 0;
    }
    for (int i = 0; i < kMaxHandOvers; ++i) {
        if (!t.queue.empty()) {
            auto next = t.queue.front();
            const double due = next->delay_;
            if (e->trackTime_ + d >= due - kEpsilon) {
                // Splits the step at the due time: at 2.9 s with a step of 0.3 and an entry due at
                // 3, the old entry plays 0.1 and 0.2 is left over.
                const double before = std::max(0.0, due - e->trackTime_);
                const double leftover = std::max(0.0, d - before);
                play(*e, before);
                // Must come before the pop: an onComplete listener that called setAnimation has
                // emptied the queue.
                if (!life->alive || t.current != e) return;
                t.queue.pop_front();
                const float scale = e->timeScale;
                if (!setCurrent(t, next)) return;
                e = next;
                // Leftover time is in the old entry's scale, so it is turned back into player time
                // and then into the new entry's: 0.2 at scale 2 becomes 0.1 at scale 1. The test
                // also keeps a scale of 0 out of the division.
                d = scale > 0 ? leftover / scale * e->timeScale : 0;
                continue;
            }
        }
        play(*e, d);
        return;
    }
}

void ClipPlayer::update() {
    auto life = lifeFlag();
    const double dt = static_cast<double>(context().time().deltaTime()) * timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        updateTrack(*tracks_[i], dt, life);
        if (!life->alive) return;
    }
}

// Kills the sequences directly instead of through end, so no onEnd listener is called while the
// player is being destroyed.
void ClipPlayer::onDestroy() {
    for (auto& t : tracks_) {
        if (t->current) t->current->seq_.kill();
        t->queue.clear();
    }
}

void ClipPlayer::dumpFields(nlohmann::json& out) const {
    out["timeScale"] = timeScale_;
    auto tracks = nlohmann::json::array();
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const auto& t = *tracks_[i];
        // Idle tracks are left out, so a position in the array need not match the track number,
        // which is written as "track".
        if (!t.current && t.queue.empty()) continue;
        nlohmann::json j;
        j["track"] = i;
        if (t.current) {
            j["animation"] = t.current->name();
            j["loop"] = t.current->loop();
            j["time"] = t.current->trackTime();
        }
        auto q = nlohmann::json::array();
        for (auto& e : t.queue) q.push_back(e->name());
        j["queued"] = q;
        tracks.push_back(j);
    }
    out["tracks"] = tracks;
}

}  // namespace engine::anim
