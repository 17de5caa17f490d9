/*
 * Keeps a mixer's groups and snapshots and moves the group volumes. A transition stores a start
 * and a target in decibels for each group, by its index in the group list, and every advance sets
 * the volumes to a point between them. Groups are only ever appended, which keeps those indices
 * valid. A volume set through an exposed parameter marks its group as held, and blends pass over
 * it until it is cleared. The pointers handed out share ownership of the mixer itself, so the
 * mixer must be owned by a shared_ptr.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"

namespace engine {

// -80 dB would be 0.0001 by the formula but is made a true 0. 0 dB gives 1, -20 dB gives 0.1, and
// anything above 20 dB stays at 10.
float AudioMixer::dbToLinear(float db) {
    if (db <= kSilenceDb) return 0;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

// Zero and below are caught first: log10 gives NaN for a negative number, and clamp would let that
// through. 0.1 gives -20 dB.
float AudioMixer::linearToDb(float linear) {
    if (linear <= 0) return kSilenceDb;
    return std::clamp(20.0f * std::log10(linear), kSilenceDb, kMaxDb);
}

// The constructor is private, so make_shared cannot be used here.
std::shared_ptr<AudioMixer> AudioMixer::create() { return std::shared_ptr<AudioMixer>(new AudioMixer()); }

// Groups are built first, then snapshots, then the start snapshot, as each step looks up names
// from the one before. A parent's entry must precede its children's for its volume to count: a
// child creates a missing parent at 0 dB, and addGroup leaves an existing group as it is.
std::shared_ptr<AudioMixer> AudioMixer::fromJson(const nlohmann::json& record) {
    auto m = create();
    try {
        const JsonReader r(record);
        for (const auto& g : r["groups"].items()) {
            const std::string path = g["path"].string();
            auto volume = g.find("volume");
            auto group = m->addGroup(path, volume ? volume->real(-1e4f, 1e4f) : 0.0f);
            if (!group) throw ResourceError("'" + path + "' is not a mixer group path");
            if (auto exposed = g.find("exposed")) m->exposeVolume(group->path(), exposed->string());
        }
        if (auto snapshots = r.find("snapshots"))
            for (const auto& [name, volumes] : snapshots->members()) {
                std::map<std::string, float> v;
                for (const auto& [path, db] : volumes.members()) {
                    // addSnapshot checks this too but only logs and returns null; here a bad name
                    // must make the load fail.
                    if (!m->groupByPath(path))
                        throw ResourceError("snapshot '" + name + "' names the unknown mixer group '" + path + "'");
                    v[path] = db.real(-1e4f, 1e4f);
                }
                m->addSnapshot(name, std::move(v));
            }
        if (auto start = r.find("startSnapshot")) {
            auto s = m->findSnapshot(start->string());
            if (!s) throw ResourceError("the mixer's start snapshot is not one of its snapshots");
            // With 0 seconds the volumes are in place before the mixer is returned, so it does not
            // start with a fade.
            m->transitionTo(*s, 0);
        }
    } catch (const JsonShapeError& e) {
        throw ResourceError(std::string("not an audio mixer record: ") + e.what());
    }
    return m;
}

// The raw pointer stays valid while the mixer lives: the groups are held by unique_ptr, so growth
// of the vector does not move them.
AudioMixerGroup* AudioMixer::groupByPath(const std::string& path) const {
    for (auto& g : groups_)
        if (g->path() == path) return g.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::groupByParameter(const std::string& parameter) const {
    // Groups that are not exposed have an empty name, so an empty parameter would match the first
    // of them.
    if (parameter.empty()) return nullptr;
    for (auto& g : groups_)
        if (g->exposedName() == parameter) return g.get();
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::addGroup(const std::string& path, float volumeDb) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        Log::error("'" + path + "' is not a mixer group path");
        return nullptr;
    }
    if (auto* g = groupByPath(path)) return {shared_from_this(), g};
    AudioMixerGroup* parent = nullptr;
    // Recursion makes the missing parents first: "A/B/C" adds "A", then "A/B", then itself. The
    // parent pointer may be raw because the mixer owns both groups.
    if (auto slash = path.rfind('/'); slash != std::string::npos) parent = addGroup(path.substr(0, slash)).get();
    volumeDb = std::clamp(volumeDb, kSilenceDb, kMaxDb);
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, path, parent, volumeDb));
    // A group added while blending keeps its volume until the blend ends.
    if (transition_.active) {
        // applyTransition indexes both lists by group, so they must grow with groups_. Equal ends
        // make the blend leave this volume where it is.
        transition_.from.push_back(volumeDb);
        transition_.to.push_back(volumeDb);
    }
    return {shared_from_this(), groups_.back().get()};
}

std::shared_ptr<AudioMixerGroup> AudioMixer::findGroup(const std::string& pathOrName) const {
    auto self = std::const_pointer_cast<AudioMixer>(shared_from_this());
    // A full path wins over a name, so a group "BGM" at the top is found even when "Master/BGM"
    // exists.
    if (auto* g = groupByPath(pathOrName)) return {self, g};
    AudioMixerGroup* found = nullptr;
    for (auto& g : groups_)
        if (g->name() == pathOrName) {
            if (found) return nullptr;  // ambiguous
            found = g.get();
        }
    return found ? std::shared_ptr<AudioMixerGroup>(self, found) : nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() const {
    auto self = std::const_pointer_cast<AudioMixer>(shared_from_this());
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_) out.emplace_back(self, g.get());
    return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::addSnapshot(const std::string& name,
                                                         std::map<std::string, float> volumesDb) {
    // Everything is checked before the snapshot is stored, so a refused one leaves the mixer as it
    // was.
    for (auto& [path, db] : volumesDb) {
        if (!groupByPath(path)) {
            Log::error("snapshot '" + name + "' names the unknown mixer group '" + path + "'");
            return nullptr;
        }
        db = std::clamp(db, kSilenceDb, kMaxDb);
    }
    if (findSnapshot(name)) {
        Log::error("the mixer already has a snapshot '" + name + "'");
        return nullptr;
    }
    snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(*this, name, std::move(volumesDb)));
    return {shared_from_this(), snapshots_.back().get()};
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::findSnapshot(const std::string& name) const {
    for (auto& s : snapshots_)
        if (s->name() == name) return {std::const_pointer_cast<AudioMixer>(shared_from_this()), s.get()};
    return nullptr;
}

bool AudioMixer::exposeVolume(const std::string& groupPath, const std::string& parameter) {
    auto* g = groupByPath(groupPath);
    // A parameter belongs to one group at most. Exposing the same group again is allowed and
    // replaces its parameter name.
    if (!g || parameter.empty() || (groupByParameter(parameter) && groupByParameter(parameter) != g)) {
        Log::error("cannot expose '" + parameter + "' for the mixer group '" + groupPath + "'");
        return false;
    }
    g->exposed_ = parameter;
    return true;
}

bool AudioMixer::setFloat(const std::string& parameter, float db) {
    auto* g = groupByParameter(parameter);
    if (!g) return false;
    g->volumeDb_ = std::clamp(db, kSilenceDb, kMaxDb);
    g->held_ = true;
    return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& db) const {
    auto* g = groupByParameter(parameter);
    if (!g) return false;
    db = g->volumeDb_;
    return true;
}

bool AudioMixer::clearFloat(const std::string& parameter) {
    auto* g = groupByParameter(parameter);
    if (!g) return false;
    // Only the mark goes. A blend that is still running takes the group up at its next step.
    g->held_ = false;
    return true;
}

void AudioMixer::transitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    transitionToSnapshots({&snapshot}, {1.0f}, seconds);
}

void AudioMixer::transitionToSnapshots(const std::vector<const AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
    // This first pass only checks and sums, so a bad snapshot leaves a running blend untouched.
    // Entries without a partner in the other list are ignored, and negative weights count as 0.
    float total = 0;
    for (std::size_t i = 0; i < snapshots.size() && i < weights.size(); ++i) {
        if (!snapshots[i] || &snapshots[i]->mixer() != this) {
            Log::error("a snapshot of another mixer was given to blend to");
            return;
        }
        total += std::max(weights[i], 0.0f);
    }
    if (total <= 0) return;
    Transition t;
    t.active = true;
    t.duration = std::max(seconds, 0.0f);
    for (auto& g : groups_) {
        // Weights 3 and 1 on volumes of 0 and -80 dB give 0.75 * 0 + 0.25 * -80 = -20 dB.
        float target = 0;
        for (std::size_t i = 0; i < snapshots.size() && i < weights.size(); ++i)
            target += std::max(weights[i], 0.0f) / total * snapshots[i]->volumeDbOf(*g);
        // Starting from the present volume lets a new transition take over halfway through another
        // without a jump.
        t.from.push_back(g->volumeDb_);
        t.to.push_back(target);
    }
    transition_ = std::move(t);
    if (transition_.duration == 0) applyTransition(1);
}

// Every volume is worked out from the stored ends, not from its last value, so steps add up no
// error. From 0 to -80 dB, t = 0.25 gives -20 dB.
void AudioMixer::applyTransition(float t) {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (!groups_[i]->held_) groups_[i]->volumeDb_ = lerpf(transition_.from[i], transition_.to[i], t);
    if (t >= 1) transition_.active = false;
}

void AudioMixer::advance(float seconds) {
    if (!transition_.active) return;
    transition_.elapsed += std::max(seconds, 0.0f);
    // 0.5 s into a 2 s blend is t = 0.25. The cap at 1 stops a long frame from overshooting the
    // target, and reaching it ends the blend.
    applyTransition(transition_.duration > 0 ? std::min(transition_.elapsed / transition_.duration, 1.0f) : 1.0f);
}

}  // namespace engine
