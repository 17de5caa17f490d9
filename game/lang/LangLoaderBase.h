#pragma once
#include <cstdint>
#include <functional>

namespace engine {
class Component;
}

namespace Mirubo::lang {

/// What every loader of localised content shares: it listens to language changes from
/// its construction until `Dispose()` or its destruction, whichever comes first, and
/// calls its callback after each change.
class LangLoaderBase {
public:
    LangLoaderBase(const LangLoaderBase&) = delete;
    LangLoaderBase& operator=(const LangLoaderBase&) = delete;

    /// Stores the callback and calls it at once.
    void OnChangeLanguage(std::function<void()> callBack);
    /// The same, for a callback that belongs to a component: once the component is gone
    /// it is not called any more.
    void OnChangeLanguage(engine::Component& owner, std::function<void()> callBack);
    /// Stops listening; a second call does nothing.
    void Dispose();
    bool isDisposed() const { return isDisposed_; }

protected:
    LangLoaderBase();
    virtual ~LangLoaderBase();
    /// Drops what was loaded; called before the callback.
    virtual void languageChanged() = 0;

private:
    std::function<void()> callBack_;
    std::uint64_t token_ = 0;
    bool isDisposed_ = false;
};

}  // namespace Mirubo::lang
