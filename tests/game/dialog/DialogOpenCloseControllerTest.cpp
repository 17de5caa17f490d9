#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "game/dialog/DialogOpenCloseController.h"

namespace {

/// A controller with no animator: the test plays the part of the clips and reports
/// their ends itself, also more often than once.
struct Controller : ::testing::Test {
    engine::Context ctx;
    DialogOpenCloseController* c = engine::GameObject::create("Popup")->addComponent<DialogOpenCloseController>();
    std::vector<std::string> calls;
    std::function<void()> note(std::string s) {
        return [this, s] { calls.push_back(s); };
    }
};

}  // namespace

TEST_F(Controller, EachEndIsReportedOnceToItsOwnCallback) {
    c->Open(note("opened"));
    c->Close(note("closed"));  // during the opening: waits for it
    EXPECT_TRUE(c->IsOpend());
    EXPECT_TRUE(c->IsClosed());
    c->FinishCloseAnim();  // a stray end of a closing that has not started
    EXPECT_TRUE(calls.empty());
    c->FinishOpenAnim();
    c->FinishOpenAnim();
    EXPECT_EQ(calls, std::vector<std::string>{"opened"}) << "the end of the opening calls the open callback, once";
    c->FinishCloseAnim();
    c->FinishCloseAnim();
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(c->IsOpend());
    c->Open(note("reopened"));
    c->FinishOpenAnim();
    EXPECT_EQ(calls.size(), 2u) << "a popup closes once";
}

TEST_F(Controller, ClosingWhatNeverOpenedEndsAtOnce) {
    c->Close(note("closed"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    c->FinishCloseAnim();
    c->Close(note("again"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}
