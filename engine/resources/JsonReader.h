#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ResourceError.h"

namespace engine {

/// A field of a JSON record that is missing or not of the shape its reader expects.
/// `field()` is the field's place in the record ("/contents/3/meta/Id").
class JsonShapeError : public ResourceError {
public:
    JsonShapeError(std::string field, const std::string& why)
        : ResourceError("field " + (field.empty() ? std::string("/") : field) + " " + why), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

/// Walks a JSON record of a known shape. Every accessor checks the type (and range)
/// of what it reads and throws JsonShapeError naming the field, so a loader reads
/// plainly and a record of the wrong shape is refused instead of ending the app
/// with a bare type error.
class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& value, std::string field = {}) : value_(&value), field_(std::move(field)) {}

    const nlohmann::json& json() const { return *value_; }
    const std::string& field() const { return field_; }

    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }
    bool isString() const { return value_->is_string(); }
    bool isNumber() const { return value_->is_number(); }

    /// The member `key` of this object; missing or not an object throws.
    JsonReader operator[](const std::string& key) const;
    /// The member `key` when this object has one; not an object throws.
    std::optional<JsonReader> find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key).has_value(); }
    /// The items of this array; not an array throws.
    std::vector<JsonReader> items() const;
    /// The members of this object in key order; not an object throws.
    std::vector<std::pair<std::string, JsonReader>> members() const;

    std::string string() const;
    bool boolean() const;
    /// A finite number within [lo, hi].
    double number(double lo = -1e30, double hi = 1e30) const;
    float real(float lo = -1e30f, float hi = 1e30f) const { return static_cast<float>(number(lo, hi)); }
    /// A whole number within [lo, hi] (by default the range of int).
    std::int64_t integer(std::int64_t lo = INT32_MIN, std::int64_t hi = INT32_MAX) const;
    int int32(int lo = INT32_MIN, int hi = INT32_MAX) const { return static_cast<int>(integer(lo, hi)); }

    /// Refuses this field with the reason given.
    [[noreturn]] void fail(const std::string& why) const;

    /// The JSON type as a reader would name it ("a string", "an object").
    static std::string describe(const nlohmann::json& value);

private:
    const nlohmann::json* value_;
    std::string field_;
};

}  // namespace engine
