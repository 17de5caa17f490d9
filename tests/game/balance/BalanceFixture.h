#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"

namespace balance_test {

inline const engine::DateTime START{2026, 3, 14, 9, 30, 0, 0};

/// A context with a still-standing wall clock and a seeded generator.
class BalanceTest : public ::testing::Test {
protected:
    BalanceTest() {
        auto c = std::make_unique<engine::ManualClock>(START);
        clock = c.get();
        ctx.setClock(std::move(c));
        ctx.random().seed(20260314);
    }
    /// Sets the wall clock `seconds` after START.
    void at(double seconds) { clock->set(START.addSeconds(seconds)); }

    engine::Context ctx;
    engine::ManualClock* clock = nullptr;
};

/// How often each small non-negative value (a shape ID, a run length) came up.
class Tally {
public:
    void add(int v) {
        if (v >= static_cast<int>(counts_.size())) counts_.resize(static_cast<std::size_t>(v) + 1, 0);
        ++counts_[static_cast<std::size_t>(v)];
        ++total_;
    }
    int total() const { return total_; }
    int count(int v) const { return v >= 0 && v < static_cast<int>(counts_.size()) ? counts_[static_cast<std::size_t>(v)] : 0; }
    double share(int v) const { return total_ ? static_cast<double>(count(v)) / total_ : 0.0; }
    double share(const std::vector<int>& vs) const {
        double s = 0;
        for (int v : vs) s += share(v);
        return s;
    }

private:
    std::vector<int> counts_;
    int total_ = 0;
};

/// A group of shapes and the share of draws that pick it; its members share it evenly.
struct GroupShare {
    std::vector<int> ids;
    double share;
};

/// The share every shape ID 0-22 should get from groups drawn with these shares.
inline std::map<int, double> idShares(const std::vector<GroupShare>& groups) {
    std::map<int, double> out;
    for (int id = 0; id < 23; ++id) out[id] = 0.0;
    for (const auto& g : groups)
        for (int id : g.ids) out[id] += g.share / static_cast<double>(g.ids.size());
    return out;
}

inline void expectIdShares(const Tally& seen, const std::map<int, double>& expected, double tolerance,
                           const std::string& what) {
    for (auto [id, share] : expected) {
        if (share == 0.0)
            EXPECT_EQ(seen.count(id), 0) << what << ": ID " << id << " must never come";
        else
            EXPECT_NEAR(seen.share(id), share, tolerance) << what << ": ID " << id;
    }
}

}  // namespace balance_test
