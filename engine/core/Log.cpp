/*
 * Sends log lines to stderr and to registered sinks, with the settings kept in one mutex-guarded
 * state. The threshold filters stderr alone; sinks get the line whatever its level. LogCapture is
 * such a sink: it registers itself on construction, stores lines under its own lock and
 * unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel threshold = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
LogState& state() {
    // Made on first use, so logging works even while globals elsewhere are being constructed.
    static LogState s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, const std::string& message) {
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state().mutex);
        if (level >= state().threshold) std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
        // The sinks are copied and called outside the lock, so one may itself change the threshold
        // or the sink list without deadlock.
        sinks = state().sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

std::string Log::quote(const std::string& text, std::size_t shown) {
    std::string out = text.size() > shown ? text.substr(0, shown) + "..." : text;
    // The cast matters where char is signed: bytes of 0x80 and up would be negative, count as
    // below 0x20 and turn into '?', spoiling UTF-8 text.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "'" + out + "'";
}

void Log::setThreshold(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().threshold = level;
}
LogLevel Log::threshold() {
    std::lock_guard lock(state().mutex);
    return state().threshold;
}
int Log::addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}
void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

LogCapture::LogCapture() {
    sink_ = Log::addSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, text});
    });
}
LogCapture::~LogCapture() { Log::removeSink(sink_); }

std::vector<std::string> LogCapture::lines(LogLevel atLeast) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level >= atLeast) out.push_back(e.text);
    return out;
}
bool LogCapture::contains(const std::string& text, LogLevel atLeast) const {
    // No lock here: lines() takes it, and locking the mutex twice would deadlock.
    for (auto& l : lines(atLeast))
        if (l.find(text) != std::string::npos) return true;
    return false;
}
void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
