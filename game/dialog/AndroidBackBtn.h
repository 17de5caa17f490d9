#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/dialog/IAndroidBackBtn.h"

/// The back key's registry: the screens that can be closed, the last added on top.
/// Once a frame it looks whether the back key was released; if so the top screen is
/// asked to close, and with none registered OnClickEmpty is raised.
///
/// Entries are held by reference to their component, so a screen destroyed without
/// leaving is dropped and the key goes to the next live one.
class AndroidBackBtn : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AndroidBackBtn";

    /// The registry of the current context, created on first use (a root kept across scenes).
    static AndroidBackBtn* Instance();
    /// Raised when the back key finds no screen to close; starts with one listener that does nothing.
    static engine::Event<>& OnClickEmpty();

    /// Registers `x` on top; one already registered moves to the top. `x` must be a component.
    static void Add(IAndroidBackBtn* x);
    static void Remove(IAndroidBackBtn* x);
    /// Asks `x` to close if it is registered, as the back key would.
    static void Close(IAndroidBackBtn* x);
    /// What the back key does.
    static void CloseLast();

    /// The live entries, bottom first.
    std::vector<IAndroidBackBtn*> Contents() const;

    std::string typeName() const override { return "AndroidBackBtn"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Entry {
        IAndroidBackBtn* screen;
        engine::Ref<engine::Component> life;
    };
    void add(IAndroidBackBtn* x);
    void remove(IAndroidBackBtn* x);
    void close(IAndroidBackBtn* x);
    void closeLast();
    void dropDead();

    std::vector<Entry> contents_;
    static engine::Ref<AndroidBackBtn> instance_;
};
