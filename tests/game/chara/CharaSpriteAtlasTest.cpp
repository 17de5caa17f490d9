/*
 * Checks the atlas side of the cat animations: the name table, the pairing of each atlas with its
 * frame index, and the counted renting on top. Ex turns a type and id into an atlas plus the
 * ordered frame names to play from it. CharaAnimSpriteAtlas counts renters per cat in CharaIDs and
 * releases a cat's atlas when its count reaches zero, with the default idle cat 0 as the
 * exception. An async rent counts first and loads afterwards, so a failed load has to undo the
 * count. The provider hands out one such renter for idle and one for dive.
 */
#include "CharaFixture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteList.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chara/CharaAnimSpriteAtlasProvider.h"
#include "game/chara/CharaAnimeTypeEx.h"
#include "game/chara/CharaResourcesProvider.h"
#include "game/chara/CharaSpriteAtlasInfo.h"

using namespace chara_test;
using Ex = CharaAnimeTypeEx;

namespace {

constexpr CharaAnimeType IDLE = CharaAnimeType::IDLE, DIVE = CharaAnimeType::DIVE, NONE = CharaAnimeType::NONE;

/// The scene's renters, through the provider, and a renderer to show the frames on.
struct Renting : CharaFixture {
    // Initialised after the CharaFixture base constructor, so the asset roots and resource types
    // are already registered when the provider is first asked for.
    CharaAnimSpriteAtlasProvider* provider = CharaAnimSpriteAtlasProvider::Instance();
    engine::SpriteRenderer* render = engine::GameObject::create("Cat")->addComponent<engine::SpriteRenderer>();

    // Looks only at the atlas path; the index is a separate resource that is not kept in the cache
    // after loading.
    bool cached(CharaAnimeType type, int id) { return ctx.resources().isCached(Ex::GetCharaAtlasPath(type, id)); }
    // Needs a successful result: a null Atlas or an empty Idx would be dereferenced here.
    void show(const CharaAnimeTypeEx::Result& r) { render->sprite = r.Atlas->getSprite(r.Idx.front()); }
};

}  // namespace

TEST_F(CharaFixture, TheAtlasNameTable) {
    const char* idle[] = {"da_katakata_only_01", "1_te_dan_02_02", "2_shippo_dan_02_02", "3_atama_da_02_02",
                          "4_cyotto_dan_02_02", "5_te_da_02_02", "6_shippo_dan_02_02", "7_atama_dan_02_02",
                          "8_cyotto_dan_02_02", "9_shippo_dan_02_02", "10_shippo_dan_02_02", "11_atama_dan_02_02",
                          "12_cyotto_dan_02_01", "13_te_dan_02_01", "14_shippo_dan_02_01", "15_atama_dan_02_01",
                          "16_cyotto_dan_02_01", "17_te_dan_02_01", "18_shippo_dan_02_01", "19_atama_dan_02_01",
                          "20_cyotto_dan_02_01"};
    // Dive ids start at 1, so slot 0 holds an empty name and an id can index the table directly,
    // as with idle.
    const char* dive[] = {"", "1_toji_dan_02_02", "2_kaiten_01_dan_03_02", "3_hiroge_dan_03_02", "4_toji_dan_02_02",
                          "5_kaiten_dan_02_02", "6_hiroge_dan_02_02", "7_toji_dan_03_01", "8_kaiten_dan_02_02",
                          "9_hiroge_dan_02_01", "10_toji_dan_03_01", "11_kaiten_dan_03_01", "12_hiroge_dan_02_01",
                          "13_hennna2_dan_03_02", "14_hennna2_dan_02_01", "15_hennna2_dan_02_01",
                          "16_hennna2_dan_03_01", "17_hennna2_dan_02_01", "18_hennna1_dan_03_01",
                          "19_hennna2_dan_03_01", "20_hennna2_dan_02_01"};
    for (int id = 0; id < 21; ++id) {
        EXPECT_STREQ(CharaSpriteAtlasInfo::IDLE_NAME[static_cast<std::size_t>(id)], idle[id]);
        EXPECT_STREQ(CharaSpriteAtlasInfo::DIVE_NAME[static_cast<std::size_t>(id)], dive[id]);
        EXPECT_EQ(Ex::GetCharaAtlasName(IDLE, id), idle[id]);
        // NONE has no table, so it gives an empty name for each id tried.
        EXPECT_EQ(Ex::GetCharaAtlasName(NONE, id), "");
    }
    EXPECT_EQ(Ex::GetCharaAtlasName(DIVE, 2), "2_kaiten_01_dan_03_02");
    EXPECT_EQ(Ex::GetCharaAtlasPath(IDLE, 3), "CharaSpriteAtlas/3_atama_da_02_02");
    EXPECT_EQ(Ex::GetCharaAtlasIdxPath(DIVE, 12), "CharaSpriteAtlasIdx/CharaDiveSpriteIdx12");
    EXPECT_STREQ(CharaSpriteAtlasInfo::RESOUCES::ATLAS_NAME_DIR_NAME, "CharaSpriteAtlas");
    EXPECT_STREQ(CharaSpriteAtlasInfo::RESOUCES::ATLAS_IDX_DIR_NAME, "CharaSpriteAtlasIdx");
    EXPECT_STREQ(CharaSpriteAtlasInfo::RESOUCES::ATLAS_IDLE_PREFIX, "CharaIdleSpriteIdx");
    EXPECT_STREQ(CharaSpriteAtlasInfo::RESOUCES::ATLAS_DIVE_PREFIX, "CharaDiveSpriteIdx");
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CharaFixture, RequestsWithoutAnAtlasLoadNothing) {
    // Ids outside the idle table, just below 0 and just past 20, log an error. DIVE 0 and NONE
    // simply have no atlas and stay quiet.
    const struct {
        CharaAnimeType type;
        int id;
        bool logged;
    } cases[] = {{IDLE, -1, true}, {IDLE, 21, true}, {DIVE, 0, false}, {NONE, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + ", " + std::to_string(c.id));
        log.clear();
        // Comparing the cache size before and after catches a load of any resource, not just of
        // the atlas that was asked for.
        const std::size_t before = ctx.resources().cachedCount();
        auto data = Ex::GetCharaAtlasData(c.type, c.id);
        EXPECT_EQ(data.Atlas, nullptr);
        EXPECT_TRUE(data.Idx.empty());
        EXPECT_EQ(ctx.resources().cachedCount(), before) << "nothing loaded";
        EXPECT_EQ(!log.errors().empty(), c.logged);
    }
}

TEST_F(CharaFixture, EveryAtlasAndIndexFollowsItsSpriteList) {
    // The index plays the sprite list's order: the same picture wherever the list repeats one.
    for (CharaAnimeType type : {IDLE, DIVE})
        for (int id = type == IDLE ? 0 : 1; id <= 20; ++id) {
            SCOPED_TRACE(Ex::GetCharaAtlasName(type, id));
            auto data = Ex::GetCharaAtlasData(type, id);
            ASSERT_NE(data.Atlas, nullptr);
            EXPECT_FALSE(ctx.resources().isCached(Ex::GetCharaAtlasIdxPath(type, id))) << "the index is released";
            const auto list = CharaResourcesProvider::GetSprites(type, id);
            ASSERT_EQ(data.Idx.size(), list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                EXPECT_NE(data.Atlas->getSprite(data.Idx[i]), nullptr) << data.Idx[i];
                // Compares the pattern of repeats rather than the names, since the list and the
                // atlas hold different sprite objects. If the list plays A, B, A, then the index
                // must name frames 0 and 2 alike and frame 1 differently.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_EQ(data.Idx[i] == data.Idx[j], list[i] == list[j]) << "frames " << j << " and " << i;
            }
            EXPECT_EQ(data.Atlas->frames().front()->size(), list.front()->size());
        }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Renting, CountedRentsReleaseTheAtlasOnTheLastReturn) {
    CharaAnimSpriteAtlas* idle = provider->IdleAtlas();
    EXPECT_EQ(idle->gameObject()->name(), "IdleAtlas");
    EXPECT_EQ(provider->IdleAtlas(), idle);
    EXPECT_NE(provider->DiveAtlas()->gameObject(), idle->gameObject());
    EXPECT_EQ(provider->DiveAtlas()->Type, DIVE);
    ASSERT_NE(idle->DefaultSprite, nullptr);
    EXPECT_EQ(idle->DefaultSprite->name(), "da_katakata_only_01_0(Clone)") << "the default idle's first frame";

    // Two rents bring cat 4's count to 2, so the first return below leaves 1 and the atlas stays
    // loaded.
    show(idle->Rent(4));
    idle->Rent(4);
    // A weak pointer watches the sheet without keeping it alive, so its expiry later proves that
    // the release really freed the sheet.
    std::weak_ptr<const engine::Sprite> sheet = render->sprite->sheet();
    idle->Return(render, 4);
    EXPECT_TRUE(cached(IDLE, 4)) << "one renter left";
    EXPECT_EQ(idle->CharaIDs.at(4), 1);
    show(idle->Rent(7));  // the renderer now shows another cat when cat 4 goes back
    // The id decides which atlas is released, not the sprite on the renderer. Cat 4's count goes
    // from 1 to 0 and its entry is erased, while cat 7, though on show, keeps its atlas; the
    // renderer still falls back to the default sprite.
    idle->Return(render, 4);
    EXPECT_FALSE(cached(IDLE, 4)) << "the last return releases cat 4's atlas";
    EXPECT_TRUE(cached(IDLE, 7)) << "not the atlas of the cat on show";
    EXPECT_EQ(render->sprite, idle->DefaultSprite);
    EXPECT_TRUE(sheet.expired()) << "nothing holds cat 4's sheet any more";
    EXPECT_FALSE(idle->CharaIDs.contains(4));

    // Returning a cat never rented only shows the default; the default idle atlas stays.
    render->sprite = nullptr;
    idle->Return(render, 9);
    EXPECT_EQ(render->sprite, idle->DefaultSprite);
    // Cat 0's count also returns to zero here, but its atlas must stay cached because the default
    // sprite comes from it.
    idle->Rent(0);
    idle->Return(render, 0);
    EXPECT_TRUE(cached(IDLE, 0));
    // Cat 7 is still rented at this point, so Dispose has to drop outstanding counts as well.
    idle->Dispose();
    EXPECT_TRUE(idle->CharaIDs.empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Renting, AsyncRentCallsBackOnceWithBothLoads) {
    CharaAnimSpriteAtlas* dive = provider->DiveAtlas();
    int calls = 0;
    CharaAnimeTypeEx::Result got;
    dive->RentAsync(12, [&](const CharaAnimeTypeEx::Result& r) {
        ++calls;
        got = r;
    });
    // The count is raised before the loads finish, so a return by another renter in the meantime
    // cannot bring it to zero and release the atlas.
    EXPECT_EQ(dive->CharaIDs.at(12), 1) << "counted at once";
    EXPECT_EQ(calls, 0) << "the loads finish on a later frame";
    frames(5);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got.Atlas, nullptr);
    // The async result has to match what the direct lookups give for the same cat, for the index
    // names as well as the atlas.
    EXPECT_EQ(got.Idx, Ex::GetCharaAtlasIdx(DIVE, 12));
    EXPECT_EQ(got.Atlas, Ex::GetCharaAtlas(DIVE, 12));
}

TEST_F(CharaFixture, AFailedAsyncRentGivesItsCountBack) {
    // A resource root with cat 5's idle index but no atlas, cat 6's atlas with no index and
    // cat 7's atlas with a broken index.
    engine::Context bare;
    // Only the temporary directory is a root here. With the game's assets added too, the files
    // left out on purpose would be found there and the rents would succeed.
    bare.resources().addRoot(dir);
    engine::registerRenderResources(bare.resources());
    std::filesystem::create_directories(dir / "CharaSpriteAtlasIdx");
    std::filesystem::create_directories(dir / "CharaSpriteAtlas/Sheets");
    std::filesystem::copy_file(std::filesystem::path(ASSETS_DIR) / "CharaSpriteAtlasIdx/CharaIdleSpriteIdx5.json",
                               dir / "CharaSpriteAtlasIdx/CharaIdleSpriteIdx5.json");
    // Each atlas is copied with its sheet picture, so cats 6 and 7 can fail only through their
    // index.
    for (const char* f : {"6_shippo_dan_02_02.json", "Sheets/6_shippo_dan_02_02.svg", "7_atama_dan_02_02.json",
                          "Sheets/7_atama_dan_02_02.svg"})
        std::filesystem::copy_file(std::filesystem::path(ASSETS_DIR) / "CharaSpriteAtlas" / f, dir / "CharaSpriteAtlas" / f);
    // Cat 7's index names a frame with a number.
    std::ofstream(dir / "CharaSpriteAtlasIdx/CharaIdleSpriteIdx7.json")
        << R"({"kind": "CharaSpriteAtlasIdx", "param": [{"spriteName": "7_atama_dan_02_02_0"}, {"spriteName": 3}]})";
    auto* renter = engine::GameObject::create(bare, "IdleAtlas")->addComponent<CharaAnimSpriteAtlas>();
    renter->Initialize(IDLE, nullptr);
    int calls = 0;
    // Each id fails at a different point: 5 for want of an atlas, 6 for want of an index, 7 while
    // its index is read.
    for (int id : {5, 6, 7}) {
        SCOPED_TRACE(id);
        log.clear();
        renter->RentAsync(id, [&](const CharaAnimeTypeEx::Result&) { ++calls; });
        // Steps the bare context rather than the fixture's, because the renter and its loading
        // tasks belong to it.
        for (int i = 0; i < 5; ++i) bare.frame(0);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(renter->CharaIDs.contains(id)) << "the count is taken back";
        EXPECT_TRUE(log.contains("could not be rented", engine::LogLevel::Error));
        EXPECT_EQ(bare.tasks().running(), 0u) << "no check left running";
    }
    // The Ex functions take no context and work on the current one, so bare is made current for
    // this lookup and the fixture's context is put back afterwards.
    bare.makeCurrent();
    // The first entry of cat 7's index is valid, yet one bad entry rejects the whole list; no
    // shortened animation comes back.
    EXPECT_TRUE(Ex::GetCharaAtlasIdx(IDLE, 7).empty()) << "a broken index gives no names at once either";
    EXPECT_TRUE(log.contains("without a \"spriteName\"", engine::LogLevel::Error));
    ctx.makeCurrent();
}

TEST_F(CharaFixture, TheProviderGoesWithItsScene) {
    auto* provider = CharaAnimSpriteAtlasProvider::Instance();
    EXPECT_EQ(provider->gameObject()->name(), "CharaAnimSpriteAtlasProvider");
    EXPECT_EQ(CharaAnimSpriteAtlasProvider::Instance(), provider);
    auto first = provider->DefaultSprite();
    engine::destroy(provider->gameObject());
    // Lets the destruction take effect, so the next Instance call has to make a new provider
    // instead of finding the old one.
    frames(1);
    auto* next = CharaAnimSpriteAtlasProvider::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->DefaultSprite(), first) << "the default sprite is taken again";
}
