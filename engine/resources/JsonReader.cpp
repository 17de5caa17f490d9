/*
 * Reads a JSON record through small readers, each a pointer to one value plus that value's path
 * from the root. Stepping into a member or item yields a new reader with a longer path, and a
 * failed check throws with that path. The values are not copied, so the record must outlive its
 * readers.
 */
#include "engine/resources/JsonReader.h"

#include <cmath>

namespace engine {
namespace {
// JSON pointer escaping, so a key with '/' or '~' still names one field.
std::string escapeKey(const std::string& key) {
    // Each character is escaped once in a single pass, so the '~' of an added "~1" is not escaped
    // again: "a/b~c" gives "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

std::string JsonReader::describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "binary data";
    }
}

void JsonReader::fail(const std::string& why) const { throw JsonShapeError(field_, why); }

JsonReader JsonReader::operator[](const std::string& key) const {
    auto member = find(key);
    // Thrown directly because fail() would name this object, while the error should name the
    // absent member.
    if (!member) throw JsonShapeError(field_ + "/" + escapeKey(key), "is missing");
    return *member;
}

std::optional<JsonReader> JsonReader::find(const std::string& key) const {
    if (!isObject()) fail("should be an object, not " + describe(*value_));
    auto it = value_->find(key);
    // Only an absent key gives nullopt; a member holding null is found and returns a reader.
    if (it == value_->end()) return std::nullopt;
    return JsonReader(*it, field_ + "/" + escapeKey(key));
}

std::vector<JsonReader> JsonReader::items() const {
    if (!isArray()) fail("should be an array, not " + describe(*value_));
    std::vector<JsonReader> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) out.emplace_back((*value_)[i], field_ + "/" + std::to_string(i));
    return out;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::members() const {
    if (!isObject()) fail("should be an object, not " + describe(*value_));
    std::vector<std::pair<std::string, JsonReader>> out;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), JsonReader(*it, field_ + "/" + escapeKey(it.key())));
    return out;
}

std::string JsonReader::string() const {
    if (!isString()) fail("should be a string, not " + describe(*value_));
    return value_->get<std::string>();
}

bool JsonReader::boolean() const {
    if (!value_->is_boolean()) fail("should be true or false, not " + describe(*value_));
    return value_->get<bool>();
}

double JsonReader::number(double lo, double hi) const {
    if (!isNumber()) fail("should be a number, not " + describe(*value_));
    const double v = value_->get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(v) || v < lo || v > hi)
        fail("should be between " + nlohmann::json(lo).dump() + " and " + nlohmann::json(hi).dump() + ", not " +
             value_->dump());
    return v;
}

std::int64_t JsonReader::integer(std::int64_t lo, std::int64_t hi) const {
    const auto range = [&] {
        return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not ";
    };
    // True for signed and unsigned integers alike, hence the separate unsigned check before the
    // value is read as int64.
    if (value_->is_number_integer()) {
        // Unsigned values above int64 are out of every range a reader asks for.
        if (value_->is_number_unsigned() && value_->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            fail("should be " + range() + value_->dump());
        const std::int64_t v = value_->get<std::int64_t>();
        if (v < lo || v > hi) fail("should be " + range() + value_->dump());
        return v;
    }
    // 3.0 is a whole number written as a float; 1e300 and 2.5 are not in range.
    if (value_->is_number_float()) {
        const double d = value_->get<double>();
        // The 9e18 limit lies below 2^63, about 9.22e18, so the cast to int64 stays within its
        // range. 2.5 fails because its floor is 2.
        const bool whole = std::isfinite(d) && std::fabs(d) < 9e18 && d == std::floor(d);
        if (whole && d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) return static_cast<std::int64_t>(d);
        fail("should be " + range() + value_->dump());
    }
    // Values that are not numbers are reported by type, not by content. Since fail() does not
    // return, no value is needed here.
    fail("should be " + range() + describe(*value_));
}

}  // namespace engine
