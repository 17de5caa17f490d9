/*
 * Tests the cat collection inside one process: the grid of cats, a cat's page, the announcements
 * of new cats and the dialog for a full collection. Progress is set first, because the screen
 * takes its buttons and badges from it when it is opened. Taps and back keys then go through the
 * fixture's input, and run() lets the opening and closing animations pass. The popups are reached
 * through their static Intc references, which turn empty once the popup is gone, so many checks
 * depend on enough time having been run.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/animation/NewIconCreator.h"
#include "game/collection/CatAttributes.h"
#include "game/collection/CatsForUISprite.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/persistence/SaveFileSystem.h"
#include "tests/game/collection/CollectionFixture.h"

namespace {

using collectiontest::CollectionFixture;

// Lists cat ids, not indices. A cat counts only if its own state and the button's interactable
// flag agree, so a mismatch between the two shows up as a missing id.
std::vector<int> enabledCats(const CatsScene& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.catButtons.size(); ++i)
        if (s.catButtons[i]->isEnabled() && s.catButtons[i]->button->interactable) out.push_back(static_cast<int>(i) + 1);
    return out;
}

// Asks the button's object for its badge instead of reading progress, so it tests what is on
// screen.
std::vector<int> markedCats(const CatsScene& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.catButtons.size(); ++i)
        if (NewIconCreator::HasNewIcon(s.catButtons[i]->button->gameObject())) out.push_back(static_cast<int>(i) + 1);
    return out;
}

/// Fails every write of a record file, as a full disk does.
struct FullDisk : SaveFileSystem {
    long write(int, const char*, std::size_t) override {
        // Follows the convention of POSIX write: -1 for failure with the reason in errno.
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace

// --- the cats screen ---------------------------------------------------------------------

TEST_F(CollectionFixture, ButtonsAndBadgesFollowProgress) {
    struct Case {
        const char* name;
        std::initializer_list<int> found, read;
        std::vector<int> enabled, marked;
    };
    for (const Case& c : {Case{"fresh", {}, {}, {}, {}}, Case{"three found, one read", {1, 2, 5}, {2}, {1, 2, 5}, {1, 5}},
                          Case{"all found and read", {1, 20}, {1, 20}, {1, 20}, {}}}) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's progress, and openCats then loads the scene anew, so no
        // button state carries over between the cases.
        progress(c.found, c.read);
        CatsScene* s = openCats();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->catButtons.size(), 20u);
        EXPECT_EQ(enabledCats(*s), c.enabled);
        EXPECT_EQ(markedCats(*s), c.marked);
        for (int id : c.enabled) {
            const CatButton* b = s->catButtons[static_cast<std::size_t>(id - 1)];
            EXPECT_EQ(b->image->sprite->path(), "UI/Cats/" + std::to_string(id));
            EXPECT_TRUE(b->image->gameObject()->activeInHierarchy());
        }
        // Index 2 is cat 3, which none of the cases has found.
        const CatButton* locked = s->catButtons[2];
        EXPECT_FALSE(locked->image->gameObject()->activeInHierarchy()) << "a locked cat shows no picture";
        // The button's own image swaps to the locked sprite; the cat's picture sits on another
        // object, which is the one hidden.
        EXPECT_EQ(locked->button->gameObject()->getComponent<engine::Image>()->sprite, locked->disabledSprite);
    }
}

TEST_F(CollectionFixture, ATapReadsTheCatForGoodAndASecondTapWhileItsPageIsOpenChangesNothing) {
    progress({1, 2, 5}, {2});
    // Puts a file in place in which cat 5 is unread, so the later load can only find it read if
    // the tap itself saved.
    ProgressManager::save();
    CatsScene* s = openCats();
    tapCat(5);
    ASSERT_TRUE(CatDetailPopup::Intc);
    EXPECT_EQ(CatDetailPopup::Intc->CatId(), 5);
    EXPECT_EQ(CatDetailPopup::Intc->textName->text, "Sage");
    EXPECT_EQ(CatDetailPopup::Intc->nameOfCat, "Sage");
    EXPECT_EQ(CatDetailPopup::Intc->imageCat->sprite->path(), "UI/Cats/5");
    // Cat 2 was read before and cat 5 has just been, so only cat 1 still has a badge.
    EXPECT_EQ(markedCats(*s), std::vector<int>{1});
    run(0.5f);
    // Straight through the handler: the page's backdrop takes real taps anyway.
    s->OnCatButton(0);
    // The handler takes an index, so the 0 passed above stands for cat 1. With a page open it must
    // neither switch the page nor mark cat 1 as read.
    run(0.3f);
    EXPECT_EQ(CatDetailPopup::Intc->CatId(), 5);
    EXPECT_EQ(markedCats(*s), std::vector<int>{1}) << "cat 1 keeps its badge: its page never showed";
    // Drops the values in memory, so the two checks below read what was stored.
    ProgressManager::load();
    EXPECT_TRUE(ProgressManager::hasCatsInfoRead(5));
    EXPECT_FALSE(ProgressManager::hasCatsInfoRead(1));
}

TEST_F(CollectionFixture, TheBackKeyClosesThePageFirstThenTheScreen) {
    progress({1, 5}, {});
    openCats();
    tapCat(5);
    run(0.5f);
    int closed = 0;
    // Counts the closings, to show that one back key ends the page exactly once.
    CatDetailPopup::Intc->CloseCallBack = [&closed] { ++closed; };
    back();
    run(0.4f);
    EXPECT_FALSE(CatDetailPopup::Intc);
    EXPECT_EQ(closed, 1);
    // Index 2 is the collection and 0 the title, in the order the fixture adds its scenes.
    EXPECT_EQ(ctx.scenes().activeIndex(), 2) << "still the collection";
    back();
    back();  // a second press while sliding out changes nothing
    run(0.5f);
    EXPECT_EQ(ctx.scenes().activeIndex(), 0) << "back on the title";
}

TEST_F(CollectionFixture, AFailedSaveOnATapIsLoggedAndThePageStillOpens) {
    progress({3}, {});
    openCats();
    FullDisk full;
    // Capturing starts before the tap, as the message is written while the tap is handled.
    engine::LogCapture log;
    SaveFileSystem::use(&full);
    tapCat(3);
    // The failing writer is a local object and must be out of use before it goes away; the save
    // further down also needs working writes.
    SaveFileSystem::use(nullptr);
    EXPECT_TRUE(log.contains("not saved"));
    ASSERT_TRUE(CatDetailPopup::Intc);
    EXPECT_EQ(CatDetailPopup::Intc->CatId(), 3);
    EXPECT_TRUE(ProgressManager::hasCatsInfoRead(3)) << "kept for the next save";
    // The mark survived in memory, so a later save writes it; the load then proves it reached the
    // file.
    ProgressManager::save();
    ProgressManager::load();
    EXPECT_TRUE(ProgressManager::hasCatsInfoRead(3));
}

// --- pages of cats without a picture or texts ---------------------------------------------

TEST(CatAttributesPick, TheCurrentLanguageThenEnglishThenEmptyTexts) {
    CatAttributes current, english;
    current.param = {{1, "Mikan", "orange"}};
    english.param = {{1, "Marmalade", "A tabby"}, {2, "Twinkle", "A star"}};
    struct Case {
        int id;
        const CatAttributes* current;
        std::string name;
        int found;
    };
    // The last number tells where the entry came from: 0 the current language, 1 English, 2
    // neither. Cat 1 is in both lists and gives \"Mikan\"; cat 2 is only in the English one and
    // gives \"Twinkle\" with 1; cat 3 is in neither. A null current list is passed over as if it
    // had no entry.
    for (const Case& c : {Case{1, &current, "Mikan", 0}, Case{2, &current, "Twinkle", 1}, Case{3, &current, "", 2},
                          Case{2, nullptr, "Twinkle", 1}}) {
        SCOPED_TRACE(c.id);
        // Starts at a value that no case expects, so a pick that left it unset would fail.
        int found = -1;
        const CatAttributes::Param p = CatAttributes::pick(c.id, c.current, &english, &found);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(found, c.found);
    }
    // Both lists may be null and the last argument left out; the result is still a usable, empty
    // entry.
    EXPECT_EQ(CatAttributes::pick(9, nullptr, nullptr).description, "");
}

TEST_F(CollectionFixture, ACatWithoutPictureOrEntryGetsTheMysteryCatAndEmptyTexts) {
    // The pictures run from 1 to 20, so these ids lie just below, below, just above and far above
    // the range.
    for (int id : {0, -3, 21, 1000}) {
        SCOPED_TRACE(id);
        // A new capture for each id, so a message logged for an earlier one cannot satisfy the
        // checks.
        engine::LogCapture log;
        EXPECT_EQ(CatsForUISprite::GetSprite(ctx, id)->path(), CatsForUISprite::MISSING);
        EXPECT_TRUE(log.contains("no picture for cat"));
        CatDetailPopup* page = CatDetailPopup::CreateAndShow(id, canvas->gameObject());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->imageCat->sprite->path(), CatsForUISprite::MISSING);
        EXPECT_EQ(page->textName->text, "");
        EXPECT_EQ(page->nameOfCat, "");
        EXPECT_TRUE(log.contains("no name or description"));
        run(0.4f);
        page->Close();
        run(0.3f);
        // The page must be gone before the next id: while one is open, CreateAndShow returns that
        // page and shows no other cat.
        EXPECT_FALSE(CatDetailPopup::Intc);
    }
}

TEST_F(CollectionFixture, TheSecondOpenReplacesTheOpenPagesCallback) {
    std::vector<int> calls;
    CatDetailPopup* page = CatDetailPopup::CreateAndShow(4, canvas->gameObject(), [&] { calls.push_back(1); });
    // The second call gets the same page back. Its cat is ignored but its callback takes the place
    // of the first, so closing reports 2 alone.
    EXPECT_EQ(CatDetailPopup::CreateAndShow(7, canvas->gameObject(), [&] { calls.push_back(2); }), page);
    EXPECT_EQ(page->CatId(), 4) << "the open page stays";
    run(0.4f);
    page->Close();
    run(0.3f);
    EXPECT_EQ(calls, std::vector<int>{2});
}

// --- announcements of new cats ----------------------------------------------------------

namespace {
/// Runs until the current announcement has opened (or a few seconds have passed).
void untilOpened(CollectionFixture& f) {
    // Tests Intc first on each pass, since there may be no popup yet. Running out of passes is not
    // an error here; the caller's own checks have to catch it.
    for (int i = 0; i < 200 && !(NewCatPopup::Intc && NewCatPopup::Intc->IsFinishOpenAnime); ++i) f.frames();
}
}  // namespace

TEST_F(CollectionFixture, AnnouncementsShowOneAfterAnotherAndCallBackInOrder) {
    std::vector<int> calls;
    // The callbacks take id by value, because they run long after the loop variable has gone.
    for (int id : {4, 9, 13}) NewCatPopup::CreateAndShow(canvas->gameObject(), [&calls, id] { calls.push_back(id); }, id);
    // Kept to show that the same object serves all three cats.
    NewCatPopup* popup = NewCatPopup::Intc.get();
    ASSERT_NE(popup, nullptr);
    for (int id : {4, 9, 13}) {
        SCOPED_TRACE(id);
        // The finished flag must be reset for each cat in the queue, or this wait would end at
        // once on the previous cat's value.
        untilOpened(*this);
        ASSERT_EQ(NewCatPopup::Intc.get(), popup) << "one popup for the whole queue";
        EXPECT_EQ(popup->CurrentCharaID(), id);
        EXPECT_EQ(popup->imageCat->sprite->path(), "UI/Cats/" + std::to_string(id));
        const std::size_t before = calls.size();
        click(popup->buttonClose->gameObject());
        run(0.3f);
        // Each close runs one callback, that of the cat just shown, and not those still waiting.
        EXPECT_EQ(calls.size(), before + 1);
    }
    EXPECT_EQ(calls, (std::vector<int>{4, 9, 13}));
    EXPECT_FALSE(NewCatPopup::Intc) << "gone after the last";
}

TEST_F(CollectionFixture, TheBackKeyWaitsForTheOpeningThenClosesTheAnnouncement) {
    int calls = 0;
    NewCatPopup::CreateAndShow(canvas->gameObject(), [&calls] { ++calls; }, 2);
    // A few frames in, the popup is active but still opening, which is the state this test needs;
    // the two assertions below make sure of it.
    frames(4);
    ASSERT_TRUE(NewCatPopup::Intc->IsActivePopup);
    ASSERT_FALSE(NewCatPopup::Intc->IsFinishOpenAnime);
    back();
    untilOpened(*this);
    // Time to close is allowed before the count is checked, so a key press that was merely put off
    // until the opening ended would be noticed too.
    run(0.3f);
    EXPECT_EQ(calls, 0) << "the back key during the opening does nothing";
    ASSERT_TRUE(NewCatPopup::Intc);
    back();
    run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(NewCatPopup::Intc);
}

TEST_F(CollectionFixture, ARequestInTheFrameOfTheLastCloseMakesANewPopup) {
    std::vector<int> calls;
    NewCatPopup::CreateAndShow(canvas->gameObject(), [&] { calls.push_back(1); }, 1);
    untilOpened(*this);
    NewCatPopup* first = NewCatPopup::Intc.get();
    // Close and the end of its animation are forced into one frame. The popup is then marked for
    // destruction but still exists, and a request queued on it would be lost with it.
    first->Close();
    first->OnFinishClose();  // the closing's end, as its clip reports it
    ASSERT_TRUE(first->gameObject()->destroyPending());
    NewCatPopup::CreateAndShow(canvas->gameObject(), [&] { calls.push_back(2); }, 2);  // same frame
    ASSERT_TRUE(NewCatPopup::Intc);
    // The first popup has not been freed yet, so a different address proves that a second object
    // was made.
    EXPECT_NE(NewCatPopup::Intc.get(), first);
    untilOpened(*this);
    ASSERT_TRUE(NewCatPopup::Intc);
    EXPECT_EQ(NewCatPopup::Intc->CurrentCharaID(), 2);
    NewCatPopup::Intc->Close();
    run(0.3f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(CollectionFixture, AnAnnouncementOfACatWithoutPictureStillOpensAndCloses) {
    engine::LogCapture log;
    int calls = 0;
    // 21 is one past the last picture. The missing picture must not hold up the queue: the popup
    // opens with the substitute, closes and calls back.
    NewCatPopup::CreateAndShow(canvas->gameObject(), [&calls] { ++calls; }, 21);
    untilOpened(*this);
    ASSERT_TRUE(NewCatPopup::Intc);
    EXPECT_EQ(NewCatPopup::Intc->imageCat->sprite->path(), CatsForUISprite::MISSING);
    EXPECT_TRUE(log.contains("no picture for cat 21"));
    NewCatPopup::Intc->Close();
    run(0.3f);
    EXPECT_EQ(calls, 1);
}

// --- the all-cats dialog ------------------------------------------------------------------

namespace {
// Counts the confirmations under the canvas. The all-cats dialog itself does not appear in this
// list, which is why one entry is expected while both are open.
std::vector<Dialog*> dialogs(engine::Canvas* canvas) { return canvas->gameObject()->getComponentsInChildren<Dialog>(); }
}  // namespace

TEST_F(CollectionFixture, TheAllCatsDialogAsksBeforeClosing) {
    struct Case {
        const char* name;
        Dialog::ClickState answer;
        bool stays;
    };
    // The right button keeps the dialog open and the left one closes it. The first case goes on to
    // close the dialog too, so the second starts with none open.
    for (const Case& c : {Case{"not yet", Dialog::ClickState::RightBtn, true}, Case{"close", Dialog::ClickState::LeftBtn, false}}) {
        SCOPED_TRACE(c.name);
        CharaCompleteDialog* d = CharaCompleteDialog::Show(canvas->gameObject());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(CharaCompleteDialog::Show(canvas->gameObject()), nullptr) << "one at a time";
        run(0.4f);
        click(d->CloseBtn->gameObject());
        ASSERT_EQ(dialogs(canvas).size(), 1u);
        // The button, AskToClose and the static Close all lead to the same question, so neither of
        // these two calls may add another while it is open.
        d->AskToClose();  // a second close press, however it comes
        CharaCompleteDialog::Close();
        run(0.4f);
        ASSERT_EQ(dialogs(canvas).size(), 1u) << "no second confirmation";
        Dialog* confirm = dialogs(canvas).front();
        click((c.answer == Dialog::ClickState::LeftBtn ? confirm->LeftBtn : confirm->RightBtn)->gameObject());
        run(0.4f);
        EXPECT_TRUE(dialogs(canvas).empty());
        EXPECT_EQ(static_cast<bool>(CharaCompleteDialog::Intc), c.stays);
        if (c.stays) {
            // Refusing once must not block the question for good: the same dialog asks again, and
            // this time the left button ends it.
            click(d->CloseBtn->gameObject());
            ASSERT_EQ(dialogs(canvas).size(), 1u) << "asks again";
            run(0.4f);
            click(dialogs(canvas).front()->LeftBtn->gameObject());
            run(0.5f);
        }
        EXPECT_FALSE(CharaCompleteDialog::Intc);
    }
    CharaCompleteDialog::Close();  // none open: nothing happens
    frames();
    EXPECT_TRUE(dialogs(canvas).empty());
}
