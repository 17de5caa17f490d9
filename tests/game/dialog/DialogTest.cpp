/*
 * Drives whole dialogs on a headless frame: builds them from settings, steps frames of 25 ms, taps
 * at screen points and checks what is shown, which button is reported and when the object is gone.
 * End reports gather in one vector in the order they arrive, so a duplicate or missing report
 * shows as a wrong list. The open and close waits come from the motion's own durations, so a
 * changed clip length carries over. Time moves only when a test runs frames, so opening, pressing
 * and closing must each be followed by a wait.
 */
#include "DialogFixture.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/IGameSound.h"
#include "game/audio/RecordingGameSound.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/dialog/PopupMotion.h"

using namespace dialogtest;
using Click = Dialog::ClickState;

namespace {

bool shown(engine::Component* c) { return c->gameObject()->activeSelf(); }

// Adds a record of end reports to the shared fixture. The record is not cleared between dialogs,
// so a test that loops over several of them empties it itself.
struct Dialogs : DialogFixture {
    std::vector<Click> ended;

    // Shows the dialog at once and only then subscribes, which works because the tests run no
    // frame in between. The returned pointer is good only until the dialog has closed; a test that
    // looks later has to hold a Ref or search by name.
    Dialog* open(Dialog::Setting s) {
        Dialog* d = Dialog::CreateAndShow(std::move(s));
        d->OnEndDialogState.add([this](Click c) { ended.push_back(c); });
        return d;
    }
    /// Past the opening: the frame of Show, the end-of-frame trigger, the clip.
    void untilOpen() { run(PopupMotion::OPEN_SECONDS + 2 * DT); }
    void untilClosed() { run(PopupMotion::CLOSE_SECONDS + 2 * DT); }
};

}  // namespace

// Each row pairs a setting with the parts that must be visible. A row without any button still
// expects a right one labelled Close, so such a dialog can be dismissed, while a left button alone
// is enough to keep that one away.
TEST_F(Dialogs, SettingsShowOnlyWhatTheyName) {
    auto picture = ctx.resources().load<engine::Sprite>("UI/now_loading");
    struct Case {
        const char* name;
        Dialog::Setting setting;
        bool title, body, left, right;
        std::string rightLabel;
        // No value means the picture must be hidden; otherwise this is its height in layout units,
        // for example 100 for size M.
        std::optional<float> pictureHeight;
        int titleLines = 1;
    };
    const Dialog::BtnSetting yes{"Yes", nullptr}, no{"No", nullptr};
    const Case cases[] = {
        {"nothing at all", {}, false, false, false, true, "Close", {}},
        {"only a body", {"", "Hello", std::nullopt, std::nullopt, std::nullopt}, false, true, false, true, "Close", {}},
        {"only a left button", {"", "", no, std::nullopt, std::nullopt}, false, false, true, false, "", {}},
        {"empty title hides like none", {"", "Body", no, yes, std::nullopt}, false, true, true, true, "Yes", {}},
        {"title and right button", {"Title", "", std::nullopt, yes, std::nullopt}, true, false, false, true, "Yes", {}},
        {"picture S", {"T", "B", no, yes, Dialog::ImageSetting{picture, Dialog::SpriteSize::S}}, true, true, true, true, "Yes", 70.0f},
        {"picture M", {"T", "B", no, yes, Dialog::ImageSetting{picture, Dialog::SpriteSize::M}}, true, true, true, true, "Yes", 100.0f},
        {"picture L", {"T", "B", no, yes, Dialog::ImageSetting{picture, Dialog::SpriteSize::L}}, true, true, true, true, "Yes", 130.0f},
        {"picture without a sprite", {"T", "", std::nullopt, yes, Dialog::ImageSetting{nullptr}}, true, false, false, true, "Yes", {}},
        {"picture, default size", {"", "", std::nullopt, yes, Dialog::ImageSetting{picture}}, false, false, false, true, "Yes", 70.0f},
        {"a title that wraps to three lines",
         {"A title long enough to need three lines in the window of a dialog, and longer still", "B", no, yes, std::nullopt},
         true, true, true, true, "Yes", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created but never shown: visibility, labels and sizes must already be settled before any
        // opening plays, and the checks read them with no frame run.
        Dialog* d = Dialog::Create(c.setting);
        EXPECT_EQ(shown(d->TitleTxt), c.title);
        EXPECT_EQ(shown(d->ContetnTxt), c.body);
        EXPECT_EQ(shown(d->LeftBtn), c.left);
        EXPECT_EQ(shown(d->RightBtn), c.right);
        if (c.right) {
            EXPECT_EQ(d->RightBtnTxt->text, c.rightLabel);
        }
        EXPECT_EQ(shown(d->ImageRender), c.pictureHeight.has_value());
        if (c.pictureHeight) {
            engine::Vec2 size = engine::RectLayout::of(d->ImageRender->gameObject()).size();
            EXPECT_FLOAT_EQ(size.y, *c.pictureHeight);
            EXPECT_FLOAT_EQ(size.x, DialogTemplate::PICTURE_WIDTH) << "the template's width";
            EXPECT_EQ(d->ImageRender->sprite, picture);
        }
        // Everything shown lies inside the frame, and the title's box is as tall as its lines.
        canvas->updateLayout();
        // A lower bound on the box: the wrapping title must get at least three times the font
        // size, since a box left at one line would let the text run over what lies below it.
        if (c.title) {
            EXPECT_GE(engine::RectLayout::of(d->TitleTxt->gameObject()).size().y, c.titleLines * DialogTemplate::TITLE_FONT)
                << "the title's box holds its lines";
        }
        engine::Rect frame = engine::RectLayout::of(d->Window).worldRect();
        // The casts give the five differently typed pointers one common type, which the braced
        // list needs for the loop to deduce its element.
        for (engine::Component* part : {static_cast<engine::Component*>(d->TitleTxt), static_cast<engine::Component*>(d->ContetnTxt),
                                        static_cast<engine::Component*>(d->ImageRender), static_cast<engine::Component*>(d->LeftBtn),
                                        static_cast<engine::Component*>(d->RightBtn)}) {
            // Hidden parts take no room in the window, so their rectangles are not held to the
            // frame.
            if (!shown(part)) continue;
            engine::Rect r = engine::RectLayout::of(part->gameObject()).worldRect();
            EXPECT_TRUE(r.x >= frame.x && r.y >= frame.y && r.x + r.w <= frame.x + frame.w && r.y + r.h <= frame.y + frame.h)
                << part->gameObject()->name() << " outside the frame";
        }
        // Destruction takes effect as frames run, so one is stepped here to keep this dialog out
        // of the next case.
        d->gameObject()->destroy();
        frames();
    }
}

TEST_F(Dialogs, TheAddedCloseButtonReportsRightAndPlaysTheClick) {
    Dialog* d = open({"", "Only a body", std::nullopt, std::nullopt, std::nullopt});
    untilOpen();
    click(d->RightBtn->gameObject());
    untilClosed();
    EXPECT_EQ(ended, std::vector<Click>{Click::RightBtn});
    auto* sound = dynamic_cast<RecordingGameSound*>(&IGameSound::get(ctx));
    ASSERT_NE(sound, nullptr);
    ASSERT_FALSE(sound->lastSE().empty());
    // Compares the start of the name only, because the click has more than one variant and which
    // of them plays is not fixed.
    EXPECT_TRUE(sound->lastSE().back().rfind("GOLF_Swing_", 0) == 0) << sound->lastSE().back();
    EXPECT_EQ(ctx.find("Dialog"), nullptr) << "gone after closing";
}

// The same screen point is tapped in three phases: opening, open and closing. Only the tap in the
// open phase may run the action, so the count ends at 1 after three taps.
TEST_F(Dialogs, ButtonsWorkOnlyBetweenTheOpeningAndTheClose) {
    int actions = 0;
    Dialog* d = open({"Title", "Body", Dialog::BtnSetting{"No", nullptr}, Dialog::BtnSetting{"Yes", [&] { ++actions; }},
                      std::nullopt});
    // Measured once and reused, so the taps differ only in their timing and not in where they
    // land.
    engine::Vec2 right = centreOf(d->RightBtn->gameObject());
    frames(2);
    click(right);
    EXPECT_EQ(actions, 0) << "a tap during the opening does nothing";
    EXPECT_FALSE(d->ButtonsLive());
    untilOpen();
    ASSERT_TRUE(d->ButtonsLive());
    click(right);
    // The first click has already spent two frames, and this one arrives while the dialog still
    // exists; a second action or report would show in the checks below.
    click(right);  // the closing is still under way
    untilClosed();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ended, std::vector<Click>{Click::RightBtn});
}

TEST_F(Dialogs, ThePressRunsTheActionThenTheSoundThenTheClose) {
    std::vector<std::string> order;
    auto* sound = dynamic_cast<RecordingGameSound*>(&IGameSound::get(ctx));
    // Declared before the setting because the action captures it by reference and reads it at the
    // press, long after the assignment; a copy taken here would stay null.
    Dialog* d = nullptr;
    d = open({"", "Body", Dialog::BtnSetting{"Left", [&] {
                  order.push_back("action sounds=" + std::to_string(sound->lastSE().size()) +
                                  " closing=" + std::to_string(d->Anim->IsClosed()));
              }},
              std::nullopt, std::nullopt});
    d->OnEndDialogState.add([&](Click) { order.push_back("ended sounds=" + std::to_string(sound->lastSE().size())); });
    untilOpen();
    click(d->LeftBtn->gameObject());
    untilClosed();
    // The action sees no sound and no closing yet, hence 0 and 0. By the end report the click has
    // been recorded, hence 1.
    EXPECT_EQ(order, (std::vector<std::string>{"action sounds=0 closing=0", "ended sounds=1"}));
    EXPECT_EQ(ended, std::vector<Click>{Click::LeftBtn});
}

/// However early the close comes, the dialog ends exactly once, reports None and goes.
TEST_F(Dialogs, CloseAtAnyMomentEndsOnce) {
    enum class When { BeforeShow, InTheFrameOfShow, DuringTheOpening, WhenOpen };
    for (When when : {When::BeforeShow, When::InTheFrameOfShow, When::DuringTheOpening, When::WhenOpen}) {
        SCOPED_TRACE(static_cast<int>(when));
        ended.clear();
        Dialog* d = Dialog::Create({"", "Body", std::nullopt, std::nullopt, std::nullopt});
        // Subscribed before any Close, so that a report made inside the call itself would be
        // recorded too.
        d->OnEndDialogState.add([this](Click c) { ended.push_back(c); });
        // Turns false when the object is destroyed, so it can be tested at the end, where the raw
        // pointer could not.
        engine::Ref<engine::GameObject> obj(d->gameObject());
        int framesToEnd = 0;
        if (when == When::BeforeShow) {
            d->Close();
        } else {
            d->Show();
            if (when == When::DuringTheOpening) frames(4);
            if (when == When::WhenOpen) untilOpen();
            d->Close();
            // The repeated call must neither restart the closing nor add a second report.
            d->Close();
            EXPECT_TRUE(ended.empty()) << "the closing plays first";
        }
        // Counts the frames from Close to the report. The cap of 100 frames, 2.5 seconds, turns a
        // dialog that never ends into a failed check and not a hang.
        while (ended.empty() && framesToEnd < 100) {
            frames();
            ++framesToEnd;
        }
        // Leaves time for a wrong second report to arrive and for the object to be destroyed
        // before both are checked.
        frames(20);
        EXPECT_EQ(ended, std::vector<Click>{Click::None});
        EXPECT_FALSE(obj) << "destroyed";
        if (when == When::InTheFrameOfShow || when == When::DuringTheOpening) {
            // The opening runs to its end before the closing plays.
            EXPECT_GE(static_cast<float>(framesToEnd + (when == When::DuringTheOpening ? 4 : 0)) * DT,
                      PopupMotion::OPEN_SECONDS + PopupMotion::CLOSE_SECONDS);
        }
    }
}

// Stacking follows creation order under the shared canvas: a full-screen button first, then two
// dialogs. A tap near the corner has to stop at the backdrop.
TEST_F(Dialogs, TheBackdropTakesTapsAndALaterDialogDrawsOnTop) {
    int beneath = 0;
    auto* under = engine::GameObject::create("Beneath", canvas->gameObject());
    engine::RectLayout::of(under).stretch();
    under->addComponent<engine::Image>();
    under->addComponent<engine::Button>()->onClick.add([&] { ++beneath; });
    Dialog* first = open({"First", "", std::nullopt, Dialog::BtnSetting{"OK", nullptr}, std::nullopt});
    untilOpen();
    click(engine::Vec2{20, 20});
    EXPECT_EQ(beneath, 0) << "the backdrop took the tap";

    Dialog* second = open({"Second", "", std::nullopt, Dialog::BtnSetting{"OK", nullptr}, std::nullopt});
    untilOpen();
    // Asks which handler owns the pixel where the first dialog's button lies. Both dialogs have
    // the same contents and so the same layout, which puts the second one's button exactly there.
    EXPECT_EQ(events.handlerAt(centreOf(first->RightBtn->gameObject())), second->RightBtn)
        << "the later dialog is above the earlier one";
    click(second->RightBtn->gameObject());
    untilClosed();
    EXPECT_EQ(ended, std::vector<Click>{Click::RightBtn});
    EXPECT_EQ(events.handlerAt(centreOf(first->RightBtn->gameObject())), first->RightBtn);
}

// Covers both stages of a lost parent: marked for destruction but still present in this frame, and
// really gone after a frame. The static default parent is left pointing at the lost canvas; each
// fixture sets it anew.
TEST_F(Dialogs, AParentThatIsGoneGivesTheDialogACanvasOfItsOwn) {
    for (bool alreadyGone : {false, true}) {
        SCOPED_TRACE(alreadyGone ? "destroyed" : "being destroyed this frame");
        ended.clear();
        auto* old = engine::GameObject::create("OldCanvas")->addComponent<engine::Canvas>();
        Dialog::DefaultParent = old->gameObject();
        old->gameObject()->destroy();
        if (alreadyGone) {
            frames();
            ASSERT_FALSE(Dialog::DefaultParent);
        }
        // Must exist before the dialog is opened, since the message is logged during that call.
        engine::LogCapture log;
        Dialog* d = open({"", "Body", std::nullopt, std::nullopt, std::nullopt});
        ASSERT_NE(d->gameObject()->parent(), nullptr);
        auto* own = d->gameObject()->parent()->getComponent<engine::Canvas>();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own, old);
        EXPECT_TRUE(own->isRootCanvas());
        EXPECT_TRUE(log.contains("canvas of its own"));
        engine::Ref<engine::GameObject> ownObj(own->gameObject());
        untilOpen();
        d->Close();
        untilClosed();
        // One frame beyond the closing, so that the canvas made for the dialog has time to be
        // destroyed as well.
        frames();
        EXPECT_EQ(ended, std::vector<Click>{Click::None});
        EXPECT_FALSE(ownObj) << "its canvas goes with it";
    }
}
