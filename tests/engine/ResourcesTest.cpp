/*
 * Checks how resources are found by path under a root folder, loaded by file extension or record
 * kind, cached and released. The fixture writes a small tree of files and registers fake loaders,
 * and the tests then load from it directly, asynchronously or through a shape-checking function.
 * Loading directly throws ResourceError when something is wrong. The try variants turn the same
 * trouble into an empty result and a warning in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Keeps the name of the file its loader was given, so a test can tell which file a path led to.
struct FakeSprite : Resource {
    std::string kind() const override { return "sprite"; }
    std::string file;
};
// Stands for what a record turns into; both record kinds below produce it.
struct FakeList : Resource {
    std::string kind() const override { return "sprite list"; }
    std::vector<std::string> names;
};

struct ResourcesFixture : ::testing::Test {
    Context ctx;
    // The process id keeps parallel runs apart. Tests within one process share the folder in turn,
    // since TearDown removes it.
    fs::path root = fs::temp_directory_path() / ("catnap-res-" + std::to_string(::getpid()));
    void write(const std::string& rel, const std::string& text) {
        // An output stream does not create folders, so they are made first.
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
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
        // Paths are given without an extension: "UI/NewIcon" leads to UI/NewIcon.svg, and ".svg"
        // picks this loader.
        r.registerLoader(".svg", [](const std::string&, const fs::path& f) {
            auto s = std::make_shared<FakeSprite>();
            s->file = f.filename().string();
            return s;
        });
        // Chosen by the record's "kind" value. It reads through JsonReader, so a bad record fails
        // with the field's path in the message.
        r.registerRecordKind("Profile", [](const std::string&, const nlohmann::json& d) {
            auto l = std::make_shared<FakeList>();
            l->names.push_back(JsonReader(d)["name"].string());
            return l;
        });
        // Reads with the JSON library's own at() and get(), so a bad record fails with that
        // library's exceptions. The refusal test needs both styles of loader.
        r.registerRecordKind("AutoCreateSprites", [](const std::string&, const nlohmann::json& d) {
            auto l = std::make_shared<FakeList>();
            for (auto& n : d.at("sprites")) l->names.push_back(n.get<std::string>());
            return l;
        });
    }
    void TearDown() override { fs::remove_all(root); }
};
using ResourceLoading = ResourcesFixture;

/// A resource that is refused, and what the message about it says.
struct PathAndMessage {
    const char* path;
    const char* says;
};
}  // namespace

TEST_F(ResourceLoading, ByPathKindAndFolderOrder) {
    auto& r = ctx.resources();
    EXPECT_EQ(r.load<FakeSprite>("UI/NewIcon")->file, "NewIcon.svg");
    // Compares pointers, so both calls must return the same object and not two equal ones.
    EXPECT_EQ(r.load("UI/NewIcon"), r.load("UI/NewIcon")) << "cached";
    // This record has no "kind", so it comes back as plain JSON data.
    EXPECT_EQ(r.load<JsonRecord>("Data/Record")->data["a"], 1);
    EXPECT_EQ(r.load<FakeList>("Lists/Idle")->names, std::vector<std::string>{"UI/NewIcon"});
    std::vector<std::string> order;
    for (auto& s : r.loadAll<FakeSprite>("UI/Cats")) order.push_back(s->file);
    // Names are compared as text, which puts "10" before "2". The files were written as 2, 10, 1,
    // so the order on disk cannot pass by chance.
    EXPECT_EQ(order, (std::vector<std::string>{"1.svg", "10.svg", "2.svg"})) << "file-name order, stable";
}

TEST_F(ResourceLoading, MissingBrokenWrongKindAndEscapingPathsAreClearErrors) {
    auto& r = ctx.resources();
    EXPECT_THROW(r.load("UI/Nothing"), ResourceError);
    EXPECT_THROW(r.load("Data/Broken"), ResourceError);
    // The record itself loads; it is the requested type that does not fit.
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
    // An asynchronous load that fails does not throw from frame(); the failure is kept in the
    // operation.
    EXPECT_TRUE(failed.operation.failed());

    auto held = r.load("Data/Record");
    // The result is dropped at once, so nothing but the cache can keep it.
    r.load("UI/Cats");
    // The request gives access to the sprite it loaded, so it is cleared to leave the record in
    // held as the single one in use.
    req = {};
    r.unloadUnused();
    EXPECT_EQ(r.cachedCount(), 1u) << "only what someone holds stays";
}

TEST_F(ResourceLoading, ARecordOfTheWrongShapeIsRefusedNamingThePathTheFileAndTheField) {
    write("Lists/NoSprites.json", R"({"kind": "AutoCreateSprites"})");
    write("Lists/Numbers.json", R"({"kind": "AutoCreateSprites", "sprites": [1]})");
    write("Profiles/Unnamed.json", R"({"kind": "Profile"})");
    write("Profiles/Numbered.json", R"({"kind": "Profile", "name": 5})");
    // The two brackets put the file two bytes over the limit. It is still valid JSON, an empty
    // array, so size is the one reason to refuse it.
    write("Data/Huge.json", "[" + std::string(Resources::kMaxRecordBytes, ' ') + "]");
    const PathAndMessage cases[] = {
        {"Lists/NoSprites", "sprites"},  // a loader that reads without checking still cannot end the app
        {"Lists/Numbers", "wrong type"},
        {"Profiles/Unnamed", "field /name is missing"},
        {"Profiles/Numbered", "field /name should be a string, not a number"},
        {"Data/Huge", "larger than 4 MiB"},
    };
    auto& r = ctx.resources();
    for (const PathAndMessage& c : cases) {
        try {
            r.load(c.path);
            ADD_FAILURE() << c.path << " was loaded";
        } catch (const ResourceError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.path), std::string::npos) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
        }
        // A new capture for each case, so an earlier warning cannot satisfy this check.
        LogCapture log;
        EXPECT_EQ(r.tryLoad<FakeList>(c.path), nullptr) << "treated as missing";
        EXPECT_TRUE(log.contains(c.path, LogLevel::Warning));
    }
    write("Profiles/Numbered.json", R"({"kind": "Profile", "name": "Mike"})");
    EXPECT_EQ(r.load<FakeList>("Profiles/Numbered")->names, std::vector<std::string>{"Mike"})
        << "a refused record is not cached: mended on disk, it loads";
}

TEST_F(ResourceLoading, ARecordReadThroughItsShapeIsMissingWhenTheShapeIsWrong) {
    write("Tips/Good.json", R"({"tips": [{"id": 1, "text": "Fill a row"}]})");
    write("Tips/Flat.json", R"({"tips": "Fill a row"})");
    write("Tips/Array.json", R"([{"id": 1}])");
    write("Tips/StringId.json", R"({"tips": [{"id": "1", "text": "Fill a row"}]})");
    // Turns each tip into its id and text, as in "1 Fill a row". The first value of the wrong
    // shape throws, so a list that is partly good gives no result at all.
    auto readTips = [](const JsonReader& r) {
        std::vector<std::string> out;
        for (auto& tip : r["tips"].items()) out.push_back(std::to_string(tip["id"].int32(0, 999)) + " " + tip["text"].string());
        return out;
    };
    auto& r = ctx.resources();
    // tryRead returns an optional holding whatever the function returns.
    EXPECT_EQ(r.tryRead("Tips/Good", readTips), std::vector<std::string>{"1 Fill a row"});
    const PathAndMessage cases[] = {
        {"Tips/Flat", "field /tips should be an array, not a string"},
        {"Tips/Array", "field / should be an object, not an array"},
        {"Tips/StringId", "field /tips/0/id should be a whole number"},
        {"Tips/None", "there is no resource"},
        {"Data/Broken", "not valid JSON"},
    };
    for (const PathAndMessage& c : cases) {
        LogCapture log;
        EXPECT_FALSE(r.tryRead(c.path, readTips).has_value()) << c.path;
        auto lines = log.lines(LogLevel::Warning);
        // One problem makes one warning, whether the file is absent, is not JSON or has the wrong
        // shape.
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}
