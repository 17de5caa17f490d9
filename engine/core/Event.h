#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// A multicast handler list. Handlers run in subscription order; a handler added
/// while the event is being raised runs from the next raise on, one removed while
/// it is raised does not run if it has not run yet.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token add(Handler h) {
        Token t = ++next_;
        handlers_.push_back({t, std::move(h)});
        return t;
    }
    bool remove(Token t) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [t](auto& e) { return e.token == t; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            bool still = std::any_of(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.token == e.token; });
            if (still && e.fn) e.fn(args...);
        }
    }
    void operator()(Args... args) const { invoke(args...); }

private:
    struct Entry { Token token; Handler fn; };
    std::vector<Entry> handlers_;
    Token next_ = 0;
};

}  // namespace engine
