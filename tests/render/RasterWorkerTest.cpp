#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/RasterBatch.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
// A cloud-like picture: soft shapes on a transparent ground, as most of the game's sprites are.
const char* const kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">
  <ellipse cx="70" cy="70" rx="60" ry="40" fill="#FFFFFF" fill-opacity="0.9"/>
  <ellipse cx="130" cy="55" rx="55" ry="45" fill="#F2F6FF"/>
  <circle cx="100" cy="80" r="30" fill="#E3ECFA" fill-opacity="0.8"/></svg>)svg";

std::shared_ptr<const std::string> text(const char* svg) { return std::make_shared<const std::string>(svg); }
}  // namespace

// Pictures made ahead wait compressed: a 1000 x 600 picture (2.4 MB of pixels, made in bands)
// is held in a small part of that, and handed over pixel for pixel as it was made.
TEST(RasterWorker, PicturesWaitCompressedAndComeBackAsTheyWereMade) {
    auto cloud = Sprite::fromSvg(kCloud);
    RasterWorker worker;
    worker.request(*cloud, 9, 1000, 600);
    worker.waitIdle();
    const std::size_t pixelBytes = std::size_t{1000} * 600 * 4;
    EXPECT_GT(worker.readyBytes(), 0u);
    EXPECT_LT(worker.readyBytes(), pixelBytes / 10) << "held compressed";

    std::vector<RasterJob> direct{{text(kCloud), 1000, 600, {}, {}}};
    rasterizeJobs(direct);
    auto made = worker.take(*cloud, 9, false);
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->error.empty()) << made->error;
    EXPECT_EQ(made->image.width, 1000);
    EXPECT_EQ(made->image.height, 600);
    EXPECT_TRUE(made->image.argb == direct[0].image.argb) << "the same pixels as made on the spot";
    EXPECT_EQ(worker.readyBytes(), 0u);
    EXPECT_FALSE(worker.take(*cloud, 9, false).has_value()) << "handed over once";
}

// Finished jobs are handed on one by one while the rest are still being made: on the calling
// thread when asked (a renderer's textures belong to it), once each, failures included.
TEST(RasterWorker, JobsAreHandedOnOnceEachOnTheThreadAskedFor) {
    for (FinishOn where : {FinishOn::CallingThread, FinishOn::AnyThread}) {
        std::vector<RasterJob> jobs;
        for (int size : {40, 900, 64, 700, 32}) jobs.push_back({text(kCloud), size, size, {}, {}});
        jobs.push_back({text(kCloud), 0, 0, {}, {}});  // no size to make it at
        std::vector<int> handed(jobs.size(), 0);
        std::vector<std::size_t> complete(jobs.size(), 0);
        std::vector<std::thread::id> on(jobs.size());
        rasterizeJobs(jobs, [&](std::size_t i) {
            ++handed[i];
            on[i] = std::this_thread::get_id();
            complete[i] = jobs[i].image.argb.size();
            jobs[i].image = {};  // the job is the callee's to change
        }, where);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            EXPECT_EQ(handed[i], 1) << "job " << i;
            if (where == FinishOn::CallingThread) {
                EXPECT_EQ(on[i], std::this_thread::get_id()) << "job " << i;
            }
        }
        const std::size_t large = static_cast<std::size_t>(jobs[1].width) * (jobs[1].width * 120 / 200);
        EXPECT_EQ(complete[1], large) << "the banded picture was whole when handed on";
        EXPECT_GT(complete[0], 0u);
        EXPECT_FALSE(jobs[5].error.empty()) << "a picture that cannot be made fails with its reason";
        EXPECT_TRUE(jobs[0].error.empty()) << jobs[0].error;
    }
}
