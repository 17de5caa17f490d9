#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// Anything loaded by path: sprites, sprite lists, clips, records, folders.
class Resource {
public:
    virtual ~Resource() = default;
    virtual std::string kind() const = 0;
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

/// A JSON record with no kind of its own.
class JsonRecord : public Resource {
public:
    explicit JsonRecord(nlohmann::json d) : data(std::move(d)) {}
    std::string kind() const override { return "record"; }
    nlohmann::json data;
};

/// Every item of a resource folder, in file-name order.
class ResourceFolder : public Resource {
public:
    std::string kind() const override { return "folder"; }
    std::vector<std::shared_ptr<Resource>> items;
};

}  // namespace engine
