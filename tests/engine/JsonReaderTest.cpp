/*
 * Checks a reader that steps through parsed JSON by key and item and converts each end value to a
 * checked type. One test reads a record that fits. The other runs a table of records that do not,
 * and expects a JsonShapeError that names the place as a JSON pointer and gives the reason.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/resources/JsonReader.h"

using namespace engine;
using nlohmann::json;

TEST(JsonReader, ReadsTheShapeItExpects) {
    const json j = json::parse(R"({"contents": [{"meta": {"Id": 3}, "txt": "hi"}], "volume": -2.5, "on": true,
                                    "a/b": {"~": 1}, "whole": 4.0})");
    JsonReader r(j);
    auto first = r["contents"].items().at(0);
    EXPECT_EQ(first["meta"]["Id"].int32(0, 100), 3);
    EXPECT_EQ(first["txt"].string(), "hi");
    EXPECT_FLOAT_EQ(r["volume"].real(-80, 20), -2.5f);
    EXPECT_TRUE(r["on"].boolean());
    EXPECT_EQ(r["whole"].int32(), 4) << "a whole number written with a point";
    // find answers with an empty optional, where operator[] on an absent key throws, as the "is
    // missing" case below shows.
    EXPECT_FALSE(first.find("missing").has_value());
    EXPECT_EQ(r["a/b"]["~"].field(), "/a~1b/~0") << "keys escaped as in a JSON pointer";
    EXPECT_EQ(r.members().size(), 5u);
}

// The numbers sit just past a limit: 2147483648 is one more than an int32 holds, and
// 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer.
TEST(JsonReader, AWrongShapeNamesTheFieldAndWhy) {
    // The shapes a hand-edited or truncated record really has.
    struct Case {
        const char* record;
        std::function<void(const JsonReader&)> read;
        const char* field;
        // Only a part of the message, looked for inside what().
        const char* why;
    } cases[] = {
        {R"({"contents": 5})", [](auto& r) { r["contents"].items(); }, "/contents", "should be an array, not a number"},
        {R"({"contents": ["a"]})", [](auto& r) { r["contents"].items()[0]["meta"]; }, "/contents/0",
         "should be an object, not a string"},
        {R"({"contents": [{"meta": "m"}]})", [](auto& r) { r["contents"].items()[0]["meta"]["Id"]; },
         "/contents/0/meta", "should be an object"},
        {R"({"contents": [{"meta": {"Id": "7"}}]})",
         [](auto& r) { r["contents"].items()[0]["meta"]["Id"].int32(); }, "/contents/0/meta/Id", "not a string"},
        {R"([1, 2])", [](auto& r) { r["contents"]; }, "/", "should be an object, not an array"},
        {R"({})", [](auto& r) { r["contents"]; }, "/contents", "is missing"},
        {R"({"n": 2147483648})", [](auto& r) { r["n"].int32(); }, "/n", "whole number"},
        {R"({"n": 1e300})", [](auto& r) { r["n"].int32(); }, "/n", "not 1e+300"},
        {R"({"n": 18446744073709551615})", [](auto& r) { r["n"].integer(0, INT64_MAX); }, "/n", "whole number"},
        {R"({"n": 2.5})", [](auto& r) { r["n"].int32(); }, "/n", "whole number"},
        {R"({"n": -1})", [](auto& r) { r["n"].int32(0, 10); }, "/n", "from 0 to 10"},
        {R"({"v": 30})", [](auto& r) { r["v"].real(-80, 20); }, "/v", "between -80"},
        {R"({"v": null})", [](auto& r) { r["v"].real(); }, "/v", "not null"},
        {R"({"b": 1})", [](auto& r) { r["b"].boolean(); }, "/b", "true or false"},
        {R"({"s": {}})", [](auto& r) { r["s"].string(); }, "/s", "should be a string, not an object"},
    };
    for (const Case& c : cases) {
        const json j = json::parse(c.record);
        try {
            c.read(JsonReader(j));
            ADD_FAILURE() << c.record << " was read";
        } catch (const JsonShapeError& e) {
            // The root's pointer is the empty string, but the message prints it as "/". The table
            // therefore holds "/", which is turned into "" here and searched for as written in the
            // message.
            EXPECT_EQ(e.field(), std::string(c.field) == "/" ? "" : c.field) << c.record;
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.record << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("field ") + c.field), std::string::npos) << e.what();
        }
    }
}
