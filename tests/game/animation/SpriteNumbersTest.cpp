/*
 * Tests a number display made of digit and comma images. ChangeNumber takes in more images as a
 * number needs them and hides the spare ones, so the tests look at both the text shown and the
 * sizes of the image lists. Forcus pulses the colour of those images, and the tests follow it over
 * whole and half durations, also while the display is inactive. The last test uses a display with
 * no images at all.
 */
#include <gtest/gtest.h>

#include <climits>

#include "AnimationFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/animation/SpriteNumbersBuilder.h"

using namespace animation_test;

namespace {

// Compares channel by channel, alpha included, because a colour on its way to a target may not
// match it exactly at the frame of the check.
bool near(engine::Color a, engine::Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace

using SpriteNumbersShow = AnimationFixture;

TEST_F(SpriteNumbersShow, DigitsAndCommaGroupsOnAFreshDisplay) {
    struct Case {
        int num;
        const char* text;
        std::size_t digitImages, commaImages;
    } cases[] = {
        {0, "0", 1, 1},
        {-5, "0", 1, 1},
        {7, "7", 1, 1},
        {999, "999", 3, 1},  // the first comma image is taken in, hidden
        {1000, "1,000", 4, 1},
        {999999, "999,999", 6, 2},  // six digits ask for two commas though one is shown
        {1000000, "1,000,000", 7, 2},
        {1234567, "1,234,567", 7, 2},
        {INT_MAX, "2,147,483,647", 10, 3},
    };
    // The comma images in these cases come to digits / 3, but at least one: six digits give 2 and
    // ten give 3, while a single digit still gives 1. How many are visible is a separate matter,
    // read from the text.
    for (const Case& c : cases) {
        SpriteNumbers* n = SpriteNumbersBuilder::create(canvas->gameObject(), 40);
        n->ChangeNumber(c.num);
        EXPECT_EQ(shown(*n), c.text) << c.num;
        // Score keeps the number as it was given: -5 is shown as "0", but Score stays -5.
        EXPECT_EQ(n->Score(), c.num);
        EXPECT_EQ(n->NumObjs.size(), c.digitImages) << c.num;
        EXPECT_EQ(n->CommaObjs.size(), c.commaImages) << c.num;
        EXPECT_EQ(n->NumObjs.front(), n->NumObj) << "the template is the first digit image";
        EXPECT_EQ(n->CommaObjs.front(), n->CommaObj);
        n->gameObject()->destroy();
    }
}

TEST_F(SpriteNumbersShow, ImagesAreReusedAndCommasFollowTheGroups) {
    SpriteNumbers* n = SpriteNumbersBuilder::create(canvas->gameObject(), 40);
    // References turn null when their image is destroyed, so keeping one for each image seen after
    // each step exposes a loss at the end.
    std::vector<engine::Ref<engine::Image>> made;
    auto remember = [&] {
        for (engine::Image* img : n->NumObjs) made.emplace_back(img);
        for (engine::Image* img : n->CommaObjs) made.emplace_back(img);
    };
    struct Step {
        int num;
        const char* text;
        int visibleDigits;
        std::size_t digitImages;
    } steps[] = {
        {12345, "12,345", 5, 5}, {7, "7", 1, 5},          {1000000, "1,000,000", 7, 7},
        {1234, "1,234", 4, 7},   {999999, "999,999", 6, 7}, {0, "0", 1, 7},
    };
    // The number of digit images never falls: 7 after 12,345 leaves five images with one visible,
    // and 1,234 after a million leaves seven with four visible.
    for (const Step& s : steps) {
        n->ChangeNumber(s.num);
        frames(1);
        remember();
        EXPECT_EQ(shown(*n), s.text) << s.num;
        EXPECT_EQ(visibleDigits(*n), s.visibleDigits) << s.num;
        EXPECT_EQ(n->NumObjs.size(), s.digitImages) << s.num;
    }
    for (auto& r : made) EXPECT_TRUE(r) << "no image is ever destroyed";
    std::size_t children = n->gameObject()->childCount();
    EXPECT_EQ(children, n->NumObjs.size() + n->CommaObjs.size()) << "nothing else was made";
}

TEST_F(SpriteNumbersShow, ForcusPulsesAndGoesBackWhenTheDisplayIsDeactivated) {
    SpriteNumbers* n = SpriteNumbersBuilder::create(canvas->gameObject(), 40);
    n->ChangeNumber(1234);
    const engine::Color base = n->DefaultColor, red{1, 0, 0};
    EXPECT_EQ(base, engine::Color::white()) << "taken from the digit image";
    // Looks through both lists whether an image is visible or not, since a hidden one may be shown
    // again by a later number.
    auto all = [&](engine::Color c) {
        for (engine::Image* img : n->NumObjs)
            if (!near(img->color, c)) return false;
        for (engine::Image* img : n->CommaObjs)
            if (!near(img->color, c)) return false;
        return true;
    };

    n->Forcus(true, red);
    EXPECT_EQ(n->ForcusColor, red);
    // One duration covers one way of the pulse: the first ends on red, the second on the base
    // colour and the third on red again.
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(red));
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(base)) << "back and forth";
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(red)) << "without end";

    n->Forcus(false, red);
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(base));
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(base)) << "switched off, it stays";

    n->Forcus(true, red);
    // Half a duration stops the pulse between the two colours, so the return checked below starts
    // from a mixed one.
    play(SpriteNumbers::FORCUS_DURATION / 2);
    EXPECT_FALSE(all(base));
    // The colour has to get back while the object is inactive, so the return cannot depend on work
    // that stops with the object.
    n->gameObject()->setActive(false);
    play(SpriteNumbers::FORCUS_DURATION);
    EXPECT_TRUE(all(base)) << "deactivated, it eases back to its colour";
    play(SpriteNumbers::FORCUS_DURATION * 2);
    EXPECT_TRUE(all(base)) << "and pulses no more";
}

TEST_F(SpriteNumbersShow, MissingImagesAreReportedNotFollowed) {
    engine::LogCapture log;
    // Added directly instead of through the builder, so there is no digit or comma image. The
    // number is still recorded, and one error is logged.
    auto* n = engine::GameObject::create("Bare", canvas->gameObject())->addComponent<SpriteNumbers>();
    n->ChangeNumber(42);
    EXPECT_EQ(n->Score(), 42);
    EXPECT_EQ(log.errors().size(), 1u);
    n->Forcus(true, {1, 0, 0});  // nothing to colour: no harm
    frames(2);
}
