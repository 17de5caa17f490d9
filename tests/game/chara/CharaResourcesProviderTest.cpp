/*
 * Checks how a type and cat id become a resource path and a list of frames, both directly and
 * through a loading task. The fixture's broken resources supply the failures: a missing list, a
 * picture in place of a list, and a list with a missing frame. Direct loads answer failure with an
 * empty list and a logged error, while async loads run exactly one of their two callbacks.
 */
#include "CharaFixture.h"
#include "game/chara/CharaResourcesProvider.h"

using namespace chara_test;

namespace {

/// Runs loading tasks the way a chip or a dive object does.
struct Loader : engine::Component {};

}  // namespace

TEST_F(CharaFixture, PathsFramesAndMisuseMessages) {
    struct Case {
        CharaAnimeType type;
        int id;
        const char* path;
        const char* message;  // the misuse logged, or "" for none
    };
    // A negative IDLE id is logged and falls back to the default cat's path, but DIVE 0 is logged
    // and keeps its own path.
    const Case cases[] = {
        {CharaAnimeType::IDLE, 0, "CharaSprites/Idle/da_katakata_only_01", ""},
        {CharaAnimeType::IDLE, -3, "CharaSprites/Idle/da_katakata_only_01", "IDLEのcharaIDは0以上を指定してください。"},
        {CharaAnimeType::IDLE, 12, "CharaSprites/Idle/12", ""},
        {CharaAnimeType::DIVE, 12, "CharaSprites/Dive/12", ""},
        {CharaAnimeType::DIVE, 0, "CharaSprites/Dive/0", "DIVEのcharaIDは1以上を指定してください"},
        {CharaAnimeType::NONE, 5, "", "NONEは指定しないでください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " for id " + std::to_string(c.id));
        // Cleared for each case, so an error from the case before cannot satisfy or spoil this
        // one's check.
        log.clear();
        EXPECT_EQ(CharaResourcesProvider::GetPath(c.type, c.id), c.path);
        const auto frames = CharaResourcesProvider::GetSprites(c.type, c.id);
        if (*c.message) {
            EXPECT_TRUE(logged(c.message));
        } else {
            EXPECT_TRUE(log.errors().empty());
        }
        // The empty path of NONE is ruled out before the resource lookup; the line below then
        // expects frames exactly when the path exists.
        const bool exists = *c.path && ctx.resources().exists(c.path);
        EXPECT_EQ(frames.empty(), !exists);
    }
    EXPECT_EQ(CharaResourcesProvider::GetSprites(CharaAnimeType::IDLE, -3), CharaResourcesProvider::GetDefaultIdleSprites());
    EXPECT_EQ(CharaResourcesProvider::GetSprites(CharaAnimeType::DIVE, 12).size(), 10u);
}

TEST_F(CharaFixture, ListsThatCannotLoadAnswerNoFramesAndNameTheirPath) {
    struct Case {
        CharaAnimeType type;
        int id;
        const char* mentioned;
    };
    const Case cases[] = {
        {CharaAnimeType::DIVE, 25, "CharaSprites/Dive/25"},       // missing
        {CharaAnimeType::IDLE, 31, "CharaSprites/Idle/31"},       // a picture, not a list
        {CharaAnimeType::DIVE, 31, "CharaSprites/Dive/31"},       // names a missing frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentioned);
        log.clear();
        EXPECT_TRUE(CharaResourcesProvider::GetSprites(c.type, c.id).empty());
        EXPECT_TRUE(logged(c.mentioned));
    }
    // Depends on DIVE 31 being the last case, since the log is cleared at the start of each pass.
    EXPECT_TRUE(logged("CharaSprites/Frames/Dive/1/nowhere")) << "and the frame that is missing";
    log.clear();
    EXPECT_TRUE(CharaResourcesProvider::GetSprites(CharaAnimeType::DIVE, 32).empty()) << "a list without frames";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CharaFixture, AsyncLoadsCallBackOnceOrRunTheFailureActionOnce) {
    auto* loader = engine::GameObject::create("loader")->addComponent<Loader>();
    struct Case {
        CharaAnimeType type;
        int id;
        bool loads;
    };
    const Case cases[] = {
        {CharaAnimeType::DIVE, 3, true},
        {CharaAnimeType::DIVE, 25, false},
        {CharaAnimeType::IDLE, 31, false},
        {CharaAnimeType::DIVE, 31, false},
        {CharaAnimeType::NONE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CharaResourcesProvider::GetPath(c.type, c.id));
        int called = 0, failed = 0;
        std::size_t count = 0;
        // The callbacks hold references to this pass's locals, so the task has to finish within
        // the four frames below, before those locals go out of scope.
        loader->startTask(CharaResourcesProvider::GetSpritesAsync(
            c.type, c.id,
            [&](const CharaResourcesProvider::Sprites& frames) {
                ++called;
                count = frames.size();
            },
            [&] { ++failed; }));
        frames(4);
        EXPECT_EQ(called, c.loads ? 1 : 0);
        EXPECT_EQ(failed, c.loads ? 0 : 1);
        if (c.loads) {
            EXPECT_EQ(count, 10u);
        }
    }
    // Without a failure action a failed load just ends.
    loader->startTask(CharaResourcesProvider::GetSpritesAsync(CharaAnimeType::DIVE, 25, [](const auto&) { FAIL(); }));
    // The frames give the task time to finish; without them a wrongly called success callback
    // would go unnoticed.
    frames(4);
}
