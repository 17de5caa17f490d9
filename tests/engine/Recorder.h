/*
 * A test component that puts the calls of several objects into one list, so that a test can
 * compare their order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace enginetest {

/// Writes "<name>.<call>" into a shared journal for every lifecycle call.
class Recorder : public engine::Component {
public:
    // The journal is borrowed and used without a null check, so it must outlive the component.
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::function<void()> onUpdate;
    std::function<void()> onStartHook;

protected:
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override {
        log("start");
        if (onStartHook) onStartHook();
    }
    void update() override {
        log("update");
        // Runs after the entry is logged, so whatever the hook causes appears behind this object's
        // own "update".
        if (onUpdate) onUpdate();
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    void onApplicationPause(bool p) override { log(p ? "pause" : "resume"); }

private:
    void log(const std::string& what) { journal_->push_back(name_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace enginetest
