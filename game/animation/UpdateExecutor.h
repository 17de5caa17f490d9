#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/animation/IUpdateExecutor.h"

/// The scene's one per-frame driver: a flat array of registered entries, each called
/// once a frame. Removal fills the hole with the last entry, so order is not kept.
class UpdateExecutor : public engine::Component {
public:
    static constexpr int INITIAL_SIZE = 16;

    static void Add(IUpdateExecutor* updatable);
    static void Remove(IUpdateExecutor* updatable);
    static void Refresh();
    /// The instance of this scene, or null.
    static UpdateExecutor* instance() { return m_Manager.get(); }

    std::vector<IUpdateExecutor*> Updates = std::vector<IUpdateExecutor*>(INITIAL_SIZE, nullptr);
    int Tail = 0;

    int capacity() const { return static_cast<int>(Updates.size()); }
    std::string typeName() const override { return "UpdateExecutor"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void add(IUpdateExecutor* u);
    void remove(IUpdateExecutor* u);
    void compact();

    static engine::Ref<UpdateExecutor> m_Manager;
};
