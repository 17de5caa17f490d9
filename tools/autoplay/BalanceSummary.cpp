/*
 * Condenses the results of many games into one BalanceSummary and renders such summaries as JSON,
 * as a text table or as an SVG chart. BalanceSummary::of does the aggregation, using Spread::of
 * for the percentiles, and the renderers only read what it stored. Shares are kept as fractions
 * from 0 to 1 and become percentages only in the table and the chart. A batch without games gives
 * zeros, not divisions by zero.
 */
#include "tools/autoplay/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

namespace autoplay {

// Takes the list by value because it sorts it. An empty list returns all zeros, and the early
// return also protects the clamp and the mean, which need at least one value.
Spread Spread::of(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto rank = [&](double p) {
        // The rank counts from 1 and is rounded up. For 25 values p10 is rank 3 (2.5 rounded up),
        // stored at v[2], and the median is rank 13, at v[12]. With 4 values the median is rank 2,
        // the lower middle one, not an average.
        const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
        return v[std::clamp<std::size_t>(k, 1, v.size()) - 1];
    };
    s.p10 = rank(0.10);
    s.median = rank(0.50);
    s.p90 = rank(0.90);
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    return s;
}

BalanceSummary BalanceSummary::of(const std::string& strategy, int level, int gamesPlayed,
                                  const std::vector<GameResult>& games, double workerSeconds) {
    BalanceSummary s;
    s.strategy = strategy;
    s.level = level;
    s.gamesPlayed = gamesPlayed;
    s.games = static_cast<int>(games.size());
    s.seconds = workerSeconds;
    std::vector<double> pieces, scores;
    long lines = 0, clears = 0, multi = 0, cats = 0, rescues = 0, dealtTotal = 0;
    std::array<long, 23> dealt{};
    for (const GameResult& g : games) {
        pieces.push_back(g.pieces);
        scores.push_back(g.score);
        // The single scores are kept besides the percentiles because scorePlotSvg bins them later.
        s.scores.push_back(g.score);
        lines += g.lines;
        clears += g.clears;
        multi += g.multiLineClears;
        cats += g.catsFound;
        // Flags add 0 or 1, so these sums count games.
        rescues += g.exchangeWouldRescue;
        s.unsoundGames += !g.sound();
        s.restartedGames += g.restarted;
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            dealt[i] += g.dealt[i];
            dealtTotal += g.dealt[i];
        }
    }
    s.pieces = Spread::of(pieces);
    s.score = Spread::of(scores);
    // At least 1, so that an empty batch divides zero sums by one.
    const double n = std::max(1, s.games);
    s.linesPerGame = static_cast<double>(lines) / n;
    // The base is the placements that cleared something, not all placements: 30 multi-line clears
    // among 200 clears give 0.15, however many pieces were placed.
    s.multiLineShare = clears ? static_cast<double>(multi) / static_cast<double>(clears) : 0;
    s.catsPerGame = static_cast<double>(cats) / n;
    s.exchangeRescueShare = static_cast<double>(rescues) / n;
    // The base is all pieces dealt in all games, so long games weigh more than short ones, and the
    // 23 shares add up to 1 apart from rounding.
    for (std::size_t i = 0; i < dealt.size(); ++i)
        s.shapeShare[i] = dealtTotal ? static_cast<double>(dealt[i]) / static_cast<double>(dealtTotal) : 0;
    return s;
}

// Some keys differ from the member names, such as multiLineClearShare, catsFoundPerGame and
// workerSeconds, so renaming a member need not change the output. The list of single scores is
// left out.
nlohmann::json toJson(const BalanceSummary& s) {
    auto spread = [](const Spread& p) { return nlohmann::json{{"p10", p.p10}, {"median", p.median}, {"p90", p.p90}, {"mean", p.mean}}; };
    nlohmann::json shapes = nlohmann::json::object();
    // The keys are strings, and nlohmann::json sorts object keys by default, so "10" comes before
    // "2" in the output.
    for (std::size_t i = 0; i < s.shapeShare.size(); ++i) shapes[std::to_string(i)] = s.shapeShare[i];
    return {{"strategy", s.strategy},
            {"level", s.level},
            {"gamesPlayed", s.gamesPlayed},
            {"games", s.games},
            {"pieces", spread(s.pieces)},
            {"score", spread(s.score)},
            {"linesPerGame", s.linesPerGame},
            {"multiLineClearShare", s.multiLineShare},
            {"catsFoundPerGame", s.catsPerGame},
            {"exchangeRescueShare", s.exchangeRescueShare},
            {"shapeShare", shapes},
            {"unsoundGames", s.unsoundGames},
            {"restartedGames", s.restartedGames},
            {"workerSeconds", s.seconds},
            {"gamesPerSecondPerWorker", s.gamesPerSecond()}};
}

namespace {

// The format must consume exactly one double. Text beyond 63 characters would be cut off by
// snprintf.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

}  // namespace

// Works in two passes, since a column's width is known only once all its cells exist: first every
// cell is made as text, then the widest of each column sets the padding.
std::string table(const std::vector<BalanceSummary>& all) {
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    // Calls the cell function once per summary in the order of all, so cell i of every row belongs
    // to column i.
    auto row = [&](const std::string& name, auto cell) {
        std::vector<std::string> cells;
        for (const BalanceSummary& s : all) cells.push_back(cell(s));
        rows.emplace_back(name, cells);
    };
    row("strategy", [](const BalanceSummary& s) { return s.strategy; });
    row("start level", [](const BalanceSummary& s) { return std::to_string(s.level); });
    row("games played before", [](const BalanceSummary& s) { return std::to_string(s.gamesPlayed); });
    row("games", [](const BalanceSummary& s) { return std::to_string(s.games); });
    row("pieces p10 / median / p90", [](const BalanceSummary& s) {
        return fmt("%.0f", s.pieces.p10) + " / " + fmt("%.0f", s.pieces.median) + " / " + fmt("%.0f", s.pieces.p90);
    });
    row("score p10 / median / p90", [](const BalanceSummary& s) {
        return fmt("%.0f", s.score.p10) + " / " + fmt("%.0f", s.score.median) + " / " + fmt("%.0f", s.score.p90);
    });
    row("score mean", [](const BalanceSummary& s) { return fmt("%.1f", s.score.mean); });
    row("lines per game", [](const BalanceSummary& s) { return fmt("%.2f", s.linesPerGame); });
    row("multi-line clears", [](const BalanceSummary& s) { return fmt("%.2f %%", 100 * s.multiLineShare); });
    row("cats found per game", [](const BalanceSummary& s) { return fmt("%.3f", s.catsPerGame); });
    row("exchange would rescue", [](const BalanceSummary& s) { return fmt("%.2f %%", 100 * s.exchangeRescueShare); });
    for (std::size_t id = 0; id < 23; ++id)
        row("shape " + std::to_string(id), [id](const BalanceSummary& s) { return fmt("%.2f %%", 100 * s.shapeShare[id]); });
    row("games per second per worker", [](const BalanceSummary& s) { return fmt("%.1f", s.gamesPerSecond()); });
    row("unsound games", [](const BalanceSummary& s) { return std::to_string(s.unsoundGames); });

    // Widths are counted in bytes, which lines the columns up for ASCII text.
    std::size_t nameWidth = 0;
    std::vector<std::size_t> widths(all.size(), 0);
    for (const auto& [name, cells] : rows) {
        nameWidth = std::max(nameWidth, name.size());
        for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
    }
    std::ostringstream out;
    for (const auto& [name, cells] : rows) {
        // Names are padded on the right and cells on the left, so numbers align at their last
        // digit.
        out << name << std::string(nameWidth - name.size(), ' ');
        for (std::size_t i = 0; i < cells.size(); ++i)
            out << " | " << std::string(widths[i] - cells[i].size(), ' ') << cells[i];
        out << '\n';
    }
    return out.str();
}

// Two passes again: the bin width and the highest share are found over all summaries first, so
// that every curve is drawn to the same scale and can be compared.
std::string scorePlotSvg(const std::vector<BalanceSummary>& all) {
    constexpr int W = 720, H = 420, left = 70, right = 20, top = 40, bottom = 60, BINS = 40;
    // Starting at 1 keeps the axis from having zero length when there are no scores or all are 0.
    int maxScore = 1;
    for (const BalanceSummary& s : all)
        for (int v : s.scores) maxScore = std::max(maxScore, v);
    // Bins of a round width, so the axis reads in plain numbers.
    const double raw = static_cast<double>(maxScore) / BINS;
    // The power of ten at or below the raw width. Raw widths under 1 count as 1, so a bin is never
    // narrower than one point.
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(1.0, raw))));
    double binWidth = magnitude;
    // Takes the first round width that is large enough. A top score of 9000 gives a raw width of
    // 225 and a magnitude of 100; 100 and 200 are too small, so bins are 500 wide. The factor 10
    // makes sure that some step fits.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * magnitude >= raw) {
            binWidth = step * magnitude;
            break;
        }
    // The added 1 gives the top score a bin of its own when it falls on a bin edge: with a top
    // score of 400 and width 10 there are 41 bins, and 400 belongs to index 40.
    const int bins = static_cast<int>(std::ceil((maxScore + 1) / binWidth));
    std::vector<std::vector<double>> shares;
    // Stays above zero even without games, because the curve heights are divided by it.
    double maxShare = 0.01;
    for (const BalanceSummary& s : all) {
        std::vector<double> h(static_cast<std::size_t>(bins), 0);
        for (int v : s.scores) h[static_cast<std::size_t>(std::min(bins - 1, static_cast<int>(v / binWidth)))] += 1;
        for (double& x : h) {
            x /= std::max<std::size_t>(1, s.scores.size());
            maxShare = std::max(maxShare, x);
        }
        shares.push_back(h);
    }
    const char* colours[] = {"#d9822b", "#2b7bd9", "#3a9e4f", "#b53fa8", "#7a6a52", "#c23b3b"};
    // The plot area is 630 by 320. SVG's y axis points down, so heights are subtracted from the
    // baseline at top + ph, which is 360.
    const double pw = W - left - right, ph = H - top - bottom;
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W << ' ' << H
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    o << "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf2\"/>\n";
    o << "<text x=\"" << W / 2 << "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">Score per game (share of games)</text>\n";
    o << "<line x1=\"" << left << "\" y1=\"" << top + ph << "\" x2=\"" << left + pw << "\" y2=\"" << top + ph << "\" stroke=\"#444\"/>\n";
    o << "<line x1=\"" << left << "\" y1=\"" << top << "\" x2=\"" << left << "\" y2=\"" << top + ph << "\" stroke=\"#444\"/>\n";
    // Six ticks per axis. The x labels run to bins * binWidth, not to the top score: 19 bins of
    // 500 end at 9500, with a label every 1900.
    for (int t = 0; t <= 5; ++t) {
        const double x = left + pw * t / 5, y = top + ph - ph * t / 5;
        o << "<text x=\"" << x << "\" y=\"" << top + ph + 18 << "\" text-anchor=\"middle\">"
          << fmt("%.0f", bins * binWidth * t / 5) << "</text>\n";
        o << "<text x=\"" << left - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">" << fmt("%.1f %%", 100 * maxShare * t / 5)
          << "</text>\n";
    }
    o << "<text x=\"" << left + pw / 2 << "\" y=\"" << H - 18 << "\" text-anchor=\"middle\">score</text>\n";
    for (std::size_t k = 0; k < shares.size(); ++k) {
        // Colours repeat after the sixth summary. The dash pattern changes in pairs: 0 and 1 are
        // solid, 2 and 3 dashed, 4 and 5 solid again.
        const char* colour = colours[k % std::size(colours)];
        // Dashed from the second start level on, so groups that coincide still show.
        const char* dash = (k / 2) % 2 ? " stroke-dasharray=\"7 5\"" : "";
        o << "<polyline fill=\"none\" stroke=\"" << colour << "\"" << dash << " stroke-width=\"2\" points=\"";
        // Each bin gives two points of equal height, at its left and right edge, so the line is
        // drawn as steps.
        for (int b = 0; b < bins; ++b) {
            const double x0 = left + pw * b / bins, x1 = left + pw * (b + 1) / bins;
            const double y = top + ph - ph * shares[k][static_cast<std::size_t>(b)] / maxShare;
            o << fmt("%.1f", x0) << ',' << fmt("%.1f", y) << ' ' << fmt("%.1f", x1) << ',' << fmt("%.1f", y) << ' ';
        }
        o << "\"/>\n";
        const BalanceSummary& s = all[k];
        // Legend entries are stacked 18 units apart, in the order of the summaries.
        o << "<rect x=\"" << left + pw - 230 << "\" y=\"" << top + 8 + 18 * k << "\" width=\"14\" height=\"4\" fill=\"" << colour
          << "\"/>\n<text x=\"" << left + pw - 210 << "\" y=\"" << top + 14 + 18 * k << "\">" << s.strategy << ", level " << s.level
          << " (median " << fmt("%.0f", s.score.median) << ")</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}

}  // namespace autoplay
