#pragma once
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Share.h"

namespace engine {

/// Shares nothing; remembers what it was given (and how big the picture was then, as
/// the game may delete it once the share is over) and completes at once.
class HeadlessShare : public Share {
public:
    void share(const std::string& text, const std::filesystem::path& image, Done done) override {
        lastText = text;
        lastImage = image;
        std::error_code ec;
        const auto size = image.empty() ? std::uintmax_t(0) : std::filesystem::file_size(image, ec);
        lastImageBytes = ec ? 0 : size;
        ++count;
        ShareResult r;
        r.completed = true;
        r.message = "headless: shared \"" + text + "\"";
        if (done) done(r);
    }

    void dump(nlohmann::json& out) const override {
        out["count"] = count;
        out["lastText"] = lastText;
        out["lastImage"] = lastImage.string();
        out["lastImageBytes"] = lastImageBytes;
    }

    std::string lastText;
    std::filesystem::path lastImage;
    std::uintmax_t lastImageBytes = 0;
    int count = 0;
};

}  // namespace engine
