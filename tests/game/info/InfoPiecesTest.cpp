/*
 * Tests the parts of the information screen without a whole game: the support address, the review
 * request and the credits popup. The address is a plain function of its inputs. The two dialogs
 * run on a shared fixture canvas where clicks or back keys are followed by enough simulated time
 * for the opening or closing motion. The recurring rule is that a repeated open, press or back key
 * has no further effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/info/CreatorPopUp.h"
#include "game/info/GameEvaluteDialogs.h"
#include "game/info/InfoScene.h"
#include "game/scenes/GameDefine.h"
#include "tests/game/dialog/DialogFixture.h"

namespace {

using Result = IGameEvaluteDialogs::ResultState;

// Adds a URL opener that the tests can read back, and registers the credits template, which has to
// be there before a popup is created from it.
struct Info : dialogtest::DialogFixture {
    engine::UrlOpener urls{true};
    Info() {
        ctx.provide<engine::UrlOpener>(&urls);
        CreatorPopUp::registerTemplate(ctx.prefabs());
    }
    // Runs two steps longer than the motion, so rounding in the summed steps cannot leave it
    // unfinished.
    void untilOpen() { run(PopupMotion::OPEN_SECONDS + 2 * DT); }
    void untilClosed() { run(PopupMotion::CLOSE_SECONDS + 2 * DT); }
    // Gives the first dialog under the canvas, or null once it has been destroyed, so it also
    // serves to check that a dialog is gone.
    Dialog* openDialog() const { return canvas->gameObject()->getComponentInChildren<Dialog>(); }
};

}  // namespace

TEST(SupportPageAddress, EachValueIsEncodedAsAQueryValueInTheOrderDeviceOsVersion) {
    struct Case {
        const char* name;
        const char* device;
        const char* os;
        const char* version;
        const char* query;
    };
    // Reserved characters become percent escapes of their bytes: & is %26, = is %3D, and + is %2B,
    // as a bare plus may be read as a space. Letters outside ASCII take one escape for each UTF-8
    // byte, so é becomes %C3%A9.
    for (const Case& c : {
             Case{"plain text reads as the whole address escaped", "Linux", "Linux 6.1.0-18-amd64 x86_64", "0.1.0",
                  "device=Linux&os=Linux%206.1.0-18-amd64%20x86_64&version=0.1.0"},
             Case{"a plus is not a space", "Android", "Android 14", "1.2.0+build5",
                  "device=Android&os=Android%2014&version=1.2.0%2Bbuild5"},
             Case{"an ampersand or equals adds no parameter", "Linux", "A&B=C", "1", "device=Linux&os=A%26B%3DC&version=1"},
             Case{"a hash cuts nothing", "Linux", "Build #7", "1", "device=Linux&os=Build%20%237&version=1"},
             Case{"beyond ASCII goes as UTF-8 escapes", "Linux", "Débian 猫", "1",
                  "device=Linux&os=D%C3%A9bian%20%E7%8C%AB&version=1"},
             Case{"empty values stay in their place", "", "", "", "device=&os=&version="},
         }) {
        SCOPED_TRACE(c.name);
        const std::string address = InfoScene::SupportPageAddress("https://catnapblocks.net/support", c.device, c.os, c.version);
        EXPECT_EQ(address, std::string("https://catnapblocks.net/support?") + c.query);
        EXPECT_TRUE(engine::UrlOpener::isOpenable(address));
    }
    // The page address is treated more gently than the values: its space becomes %20 while the
    // colon and slashes stay, since escaping those would break the address.
    EXPECT_EQ(InfoScene::SupportPageAddress("https://example.com/help me", "a", "b", "c"),
              "https://example.com/help%20me?device=a&os=b&version=c")
        << "the page's own address is escaped where a URI cannot hold it";
}

TEST_F(Info, TheReviewAnswerIsReportedOnceAndOnlyToThoseWhoSubscribedAgain) {
    auto* dialogs = engine::GameObject::create("GameEvalute")->addComponent<GameEvaluteDialogs>();
    std::vector<Result> first, second;
    dialogs->OnResult.add([&](Result r) { first.push_back(r); });
    dialogs->Show();
    dialogs->Show();  // one request at a time
    untilOpen();
    Dialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TitleTxt->text, "Enjoying the game?\nReview it and get 2 Swaps!") << "{0} is the reward";
    EXPECT_EQ(engine::RectLayout::of(d->ImageRender->gameObject()).size().y, 130.0f);
    // A weak pointer does not keep the picture alive, so it can tell whether something else still
    // owns it after the dialog has let go.
    std::weak_ptr<engine::Sprite> picture = dialogs->evaluteSprite;

    click(d->LeftBtn->gameObject());
    // The closing motion has not run yet, so the button is still there to be pressed; the single
    // entry in `first` shows that this press is ignored.
    click(d->LeftBtn->gameObject());  // a second press while it closes
    EXPECT_EQ(first, std::vector<Result>{Result::StartEvalute});
    EXPECT_TRUE(dialogs->OnResult.empty()) << "listeners go after the answer";
    EXPECT_EQ(dialogs->evaluteSprite, nullptr) << "the dialog let go of its picture";
    EXPECT_FALSE(picture.expired()) << "the closing still draws it";
    EXPECT_EQ(d->ImageRender->sprite, picture.lock());
    EXPECT_EQ(urls.lastUrl(), GameDefine::STORE_URL::GetStoreUrl());
    untilClosed();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(openDialog(), nullptr);

    // Only `second` subscribes for this round. `first` must stay at one entry, which shows that
    // its listener was really dropped after the first answer.
    dialogs->OnResult.add([&](Result r) { second.push_back(r); });
    // Clears the remembered address. Assigning to the same object keeps the pointer given to the
    // context valid.
    urls = engine::UrlOpener(true);
    dialogs->Show();
    untilOpen();
    click(openDialog()->RightBtn->gameObject());
    untilClosed();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second, std::vector<Result>{Result::EvaluteIsLater});
    EXPECT_EQ(urls.lastUrl(), "") << "later opens nothing";
}

TEST_F(Info, TheCreditsOpenOnceAndCloseOnceByButtonOrBackKey) {
    // Both rounds use the same canvas, so the second can open its popup only if the first has
    // fully let go of the single instance.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        int closed = 0;
        CreatorPopUp* popup = CreatorPopUp::CreateAndShow(canvas->gameObject(), [&] { ++closed; });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(CreatorPopUp::CreateAndShow(canvas->gameObject()), nullptr) << "a second open is ignored";
        EXPECT_EQ(CreatorPopUp::Intc(), popup);
        EXPECT_EQ(popup->MiruboTxt->text, "Planning & Programming\nMirubo");
        EXPECT_EQ(popup->QuilAnimationTxt->text, "Animation\nQuil Animation");
        untilOpen();
        // CloseLast acts on the last entry of the back key's list, so the popup must stand there
        // before the key is tried.
        ASSERT_EQ(AndroidBackBtn::Instance()->Contents().back(), popup);
        if (backKey) {
            // Both calls come before any time passes, so the second meets a popup that is already
            // closing and must not report it closed again.
            AndroidBackBtn::CloseLast();
            AndroidBackBtn::CloseLast();
        } else {
            click(popup->CloseBtn->gameObject());
            click(popup->CloseBtn->gameObject());
        }
        untilClosed();
        frames();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(CreatorPopUp::Intc(), nullptr);
        EXPECT_EQ(canvas->gameObject()->getComponentInChildren<CreatorPopUp>(), nullptr) << "destroyed";
        EXPECT_TRUE(AndroidBackBtn::Instance()->Contents().empty());
    }
}
