#pragma once
#include "engine/platform/Share.h"

namespace engine {

/// Shares nothing; remembers what it was given and completes at once.
class HeadlessShare : public Share {
public:
    void share(const std::string& text, const std::filesystem::path& image, Done done) override {
        lastText = text;
        lastImage = image;
        ++count;
        ShareResult r;
        r.completed = true;
        r.message = "headless: shared \"" + text + "\"";
        if (done) done(r);
    }

    std::string lastText;
    std::filesystem::path lastImage;
    int count = 0;
};

}  // namespace engine
