#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct FakeSprite : Resource {
    std::string kind() const override { return "sprite"; }
    std::string file;
};
struct FakeList : Resource {
    std::string kind() const override { return "sprite list"; }
    std::vector<std::string> names;
};

struct ResourcesFixture : ::testing::Test {
    Context ctx;
    fs::path root = fs::temp_directory_path() / ("catnap-res-" + std::to_string(::getpid()));
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    void SetUp() override {
        write("UI/NewIcon.svg", "<svg/>");
        write("UI/Cats/2.svg", "<svg/>");
        write("UI/Cats/10.svg", "<svg/>");
        write("UI/Cats/1.svg", "<svg/>");
        write("Data/Record.json", R"({"a": 1})");
        write("Data/Broken.json", R"({"a": )");
        write("Lists/Idle.json", R"({"kind": "AutoCreateSprites", "sprites": ["UI/NewIcon"]})");
        auto& r = ctx.resources();
        r.addRoot(root);
        r.registerLoader(".svg", [](const std::string&, const fs::path& f) {
            auto s = std::make_shared<FakeSprite>();
            s->file = f.filename().string();
            return s;
        });
        r.registerRecordKind("AutoCreateSprites", [](const std::string&, const nlohmann::json& d) {
            auto l = std::make_shared<FakeList>();
            for (auto& n : d.at("sprites")) l->names.push_back(n.get<std::string>());
            return l;
        });
    }
    void TearDown() override { fs::remove_all(root); }
};
using ResourceLoading = ResourcesFixture;
}  // namespace

TEST_F(ResourceLoading, ByPathKindAndFolderOrder) {
    auto& r = ctx.resources();
    EXPECT_EQ(r.load<FakeSprite>("UI/NewIcon")->file, "NewIcon.svg");
    EXPECT_EQ(r.load("UI/NewIcon"), r.load("UI/NewIcon")) << "cached";
    EXPECT_EQ(r.load<JsonRecord>("Data/Record")->data["a"], 1);
    EXPECT_EQ(r.load<FakeList>("Lists/Idle")->names, std::vector<std::string>{"UI/NewIcon"});
    std::vector<std::string> order;
    for (auto& s : r.loadAll<FakeSprite>("UI/Cats")) order.push_back(s->file);
    EXPECT_EQ(order, (std::vector<std::string>{"1.svg", "10.svg", "2.svg"})) << "file-name order, stable";
}

TEST_F(ResourceLoading, MissingBrokenWrongKindAndEscapingPathsAreClearErrors) {
    auto& r = ctx.resources();
    EXPECT_THROW(r.load("UI/Nothing"), ResourceError);
    EXPECT_THROW(r.load("Data/Broken"), ResourceError);
    EXPECT_THROW(r.load<FakeSprite>("Data/Record"), ResourceError);
    EXPECT_THROW(r.load("../etc/passwd"), ResourceError);
    EXPECT_THROW(r.load("/etc/passwd"), ResourceError);
    EXPECT_EQ(r.tryLoad<FakeSprite>("UI/Nothing"), nullptr);
    EXPECT_FALSE(r.exists("UI/Nothing"));
    EXPECT_TRUE(r.exists("UI/Cats"));
}

TEST_F(ResourceLoading, AsyncLoadFinishesOnALaterFrameAndUnusedAreReleased) {
    auto& r = ctx.resources();
    auto req = r.loadAsync("UI/NewIcon");
    EXPECT_FALSE(req.operation.isDone());
    ctx.frame(0.1f);
    ASSERT_TRUE(req.operation.isDone());
    EXPECT_NE(req.as<FakeSprite>(), nullptr);
    auto failed = r.loadAsync("UI/Nothing");
    ctx.frame(0.1f);
    EXPECT_TRUE(failed.operation.failed());

    auto held = r.load("Data/Record");
    r.load("UI/Cats");
    req = {};
    r.unloadUnused();
    EXPECT_EQ(r.cachedCount(), 1u) << "only what someone holds stays";
}
