#pragma once
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// The engine's log. Lines go to stderr (at or above the threshold) and to any
/// capture that is open, so tests can check what was reported.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, const std::string& message);
    static void debug(const std::string& m) { write(LogLevel::Debug, m); }
    static void info(const std::string& m) { write(LogLevel::Info, m); }
    static void warning(const std::string& m) { write(LogLevel::Warning, m); }
    static void error(const std::string& m) { write(LogLevel::Error, m); }

    /// Text from outside (an option, a script word) in single quotes for a message, cut
    /// short after `shown` characters and with control characters as '?', so a huge or
    /// binary value cannot flood or garble the terminal.
    static std::string quote(const std::string& text, std::size_t shown = 40);

    static void setThreshold(LogLevel level);
    static LogLevel threshold();
    /// Sinks stay until removed by the returned id.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

/// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines(LogLevel atLeast = LogLevel::Debug) const;
    std::vector<std::string> errors() const { return lines(LogLevel::Error); }
    bool contains(const std::string& text, LogLevel atLeast = LogLevel::Debug) const;
    void clear();

private:
    struct Entry { LogLevel level; std::string text; };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int sink_;
};

}  // namespace engine
