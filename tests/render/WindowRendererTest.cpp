/*
 * Checks which window renderer follows from two text settings, passed in directly so that the test
 * does not depend on the environment it runs in.
 */
#include <gtest/gtest.h>

#include "engine/render/WindowRenderer.h"

namespace {
using engine::WindowRenderer;

// A null pointer means the setting is unset, which is a different input from the empty string.
struct Case {
    const char* catnapRenderer;
    const char* libglAlwaysSoftware;
    WindowRenderer expected;
};

TEST(WindowRendererChoice, SoftwareOpenGlOrAnExplicitChoiceDecides) {
    // The match is case-sensitive: "Software" counts as not understood, and with the second
    // setting unset the result is Accelerated.
    const Case cases[] = {
        {nullptr, nullptr, WindowRenderer::Accelerated},
        {nullptr, "1", WindowRenderer::Software},
        {nullptr, "true", WindowRenderer::Software},
        {nullptr, "0", WindowRenderer::Accelerated},
        {nullptr, "false", WindowRenderer::Accelerated},
        {nullptr, "", WindowRenderer::Accelerated},
        {"software", nullptr, WindowRenderer::Software},
        {"accelerated", "1", WindowRenderer::Accelerated},  // the game's own setting wins
        {"gpu", "1", WindowRenderer::Software},              // not understood: as if unset
        {"Software", nullptr, WindowRenderer::Accelerated},
    };
    // A null pointer must not be streamed as text, hence the "(unset)" in the message.
    for (const Case& c : cases)
        EXPECT_EQ(engine::chooseWindowRenderer(c.catnapRenderer, c.libglAlwaysSoftware), c.expected)
            << (c.catnapRenderer ? c.catnapRenderer : "(unset)") << " / "
            << (c.libglAlwaysSoftware ? c.libglAlwaysSoftware : "(unset)");
}

}  // namespace
