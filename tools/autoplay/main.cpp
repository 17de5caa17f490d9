// Plays whole games with a placement bot on the real board and reports how they went.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/autoplay/AutoplayGame.h"
#include "tools/autoplay/BalanceSummary.h"
#include "tools/autoplay/PlacementStrategy.h"

namespace {

using autoplay::GameResult;
using autoplay::GameSetup;

// The run's settings, filled by parse before the fork, so that every worker has its own copy. A
// timeLimit of 0 means no limit.
struct Options {
    int games = 100;
    std::uint32_t seed = 1;
    std::vector<std::string> strategies = {"random", "greedy"};
    std::vector<int> levels = {0};
    int gamesPlayed = 0;
    int workers = 1;
    double timeLimit = 0;
    double think = 2.0;
    bool soak = false;
    std::optional<std::filesystem::path> json, plot, dataDir, movesDir;
};

const char* USAGE = R"(Usage: autoplay [options]

Plays whole games with a placement bot on the real board and block generator, headless,
and prints a balance report.

  --games N            games per strategy and start level (default 100)
  --seed N             seed of the first game; game i uses seed N + i (default 1)
  --strategy LIST      random, greedy or both, comma-separated (default random,greedy)
  --level LIST         start cat levels, comma-separated (default 0)
  --games-played N     games the records say were played before (default 0)
  --think SECONDS      time the bot takes per piece on the game's clock (default 2)
  --workers N          games run in N worker processes at once, nothing shared (default 1)
  --time-limit SECONDS stop starting games after this long; the report covers the games done
  --json FILE          write the report as JSON
  --plot FILE          write the score distribution as an SVG chart
  --moves DIR          keep every game's move file as DIR/STRATEGY-LEVEL-SEED.json
  --data-dir DIR       where the records of the games are kept (default: a new temporary folder)
  --soak               chain the games through the same records, restart the app from its
                       snapshot at a random frame in every fourth game, and print one line
  --help               this text
)";

// Reads the whole text as a T or throws. The end check refuses trailing characters, so "12x" fails
// although from_chars reads 12; a value too large for T fails through ec.
template <typename T>
T number(const std::string& option, const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(option + " needs a number, not '" + text + "'");
    return value;
}

// Empty items are dropped: "a,,b" gives two items and "," gives none, which parse later refuses
// for levels and strategies.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop's own ++i then steps past it. It must be called
        // just once per option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            std::exit(0);
        } else if (a == "--games") o.games = number<int>(a, value());
        else if (a == "--seed") o.seed = number<std::uint32_t>(a, value());
        else if (a == "--strategy") {
            o.strategies = split(value());
            // The strategy made here is thrown away; only a null result matters, so a bad name
            // stops the run before a worker starts.
            for (const auto& s : o.strategies)
                if (!autoplay::PlacementStrategy::make(s)) throw std::invalid_argument("there is no strategy '" + s + "'");
        } else if (a == "--level") {
            // The levels are appended one by one, so the default 0 has to go first.
            o.levels.clear();
            for (const auto& l : split(value())) o.levels.push_back(number<int>(a, l));
        } else if (a == "--games-played") o.gamesPlayed = number<int>(a, value());
        else if (a == "--think") o.think = number<double>(a, value());
        else if (a == "--workers") o.workers = number<int>(a, value());
        else if (a == "--time-limit") o.timeLimit = number<double>(a, value());
        else if (a == "--json") o.json = value();
        else if (a == "--plot") o.plot = value();
        else if (a == "--moves") o.movesDir = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--soak") o.soak = true;
        else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    }
    if (o.games < 1) throw std::invalid_argument("--games must be at least 1");
    if (o.workers < 1 || o.workers > 256) throw std::invalid_argument("--workers must be between 1 and 256");
    if (o.levels.empty() || o.strategies.empty()) throw std::invalid_argument("--level and --strategy need at least one value");
    for (int l : o.levels)
        if (l < 0 || l > 19) throw std::invalid_argument("--level must be between 0 and 19");
    if (o.gamesPlayed < 0) throw std::invalid_argument("--games-played cannot be negative");
    // Written as a negated range so that NaN, which from_chars can read, fails too: every
    // comparison with NaN is false.
    if (!(o.think >= 0 && o.think <= 3600)) throw std::invalid_argument("--think must be between 0 and 3600 seconds");
    if (o.timeLimit < 0) throw std::invalid_argument("--time-limit cannot be negative");
    return o;
}

/// One game to play: which strategy and level, and the game's number.
struct Task {
    // Index into the groups vector. It also travels in the result line, where main uses it to sort
    // games back into their groups.
    std::size_t group;
    int index;
};

// One strategy at one start level; main makes one summary for each.
struct Group {
    std::string strategy;
    int level;
};

/// The fields of a game's result line, written by the workers and read back by the parent.
const std::pair<const char*, int GameResult::*> COUNTS[] = {
    {"pieces", &GameResult::pieces},        {"score", &GameResult::score},          {"lines", &GameResult::lines},
    {"clears", &GameResult::clears},        {"multi", &GameResult::multiLineClears}, {"cats", &GameResult::catsFound},
    {"illegal", &GameResult::illegalMoves}, {"mismatch", &GameResult::modelMismatches}};
// Both line and fromLine walk this table and COUNTS, so a row added here is written and read back
// without further changes. The names are the JSON keys.
const std::pair<const char*, bool GameResult::*> FLAGS[] = {
    {"rescue", &GameResult::exchangeWouldRescue}, {"restarted", &GameResult::restarted},
    {"endedWithRoom", &GameResult::endedWithRoom}, {"stuck", &GameResult::stuck}, {"tooLong", &GameResult::tooLong}};

// Adds the group and the playing time, which are not part of GameResult. The move record is left
// out, so it does not reach the parent.
nlohmann::json line(const Task& t, const GameResult& r, double seconds) {
    nlohmann::json j = {{"group", t.group}, {"seed", r.seed}, {"dealt", r.dealt}, {"seconds", seconds}};
    for (const auto& [name, field] : COUNTS) j[name] = r.*field;
    for (const auto& [name, field] : FLAGS) j[name] = r.*field;
    return j;
}

// Reverse of line. A missing key makes at() throw; group and seconds are read by main itself.
GameResult fromLine(const nlohmann::json& j) {
    GameResult r;
    r.seed = j.at("seed");
    r.dealt = j.at("dealt").get<std::array<int, 23>>();
    for (const auto& [name, field] : COUNTS) r.*field = j.at(name).get<int>();
    for (const auto& [name, field] : FLAGS) r.*field = j.at(name).get<bool>();
    return r;
}

/// A worker: plays its share of the tasks and writes one JSON line per game.
int work(const Options& o, const std::vector<Group>& groups, const std::vector<Task>& tasks, int worker,
         const std::filesystem::path& dataDir, const std::filesystem::path& out) {
    std::ofstream file(out);
    const auto start = std::chrono::steady_clock::now();
    // Each worker gets its own sequence of restart choices, repeatable for the same seed and
    // worker number. Seed 1 and worker 2 give 7921.
    std::mt19937 soakRng(o.seed * 7919u + static_cast<std::uint32_t>(worker));
    // Workers share out the tasks by stride, without talking to each other: of 3 workers, number 1
    // plays tasks 1, 4, 7 and so on.
    for (std::size_t i = static_cast<std::size_t>(worker); i < tasks.size(); i += static_cast<std::size_t>(o.workers)) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked only between games, so a game under way is finished and the run can last longer
        // than the limit.
        if (o.timeLimit > 0 && elapsed >= o.timeLimit) break;
        const Task& t = tasks[i];
        GameSetup s;
        // The seed depends on the game's number and not on its group, so every strategy and level
        // meets the same seeds.
        s.seed = o.seed + static_cast<std::uint32_t>(t.index);
        s.strategy = groups[t.group].strategy;
        s.level = groups[t.group].level;
        s.gamesPlayed = o.gamesPlayed;
        s.thinkSeconds = o.think;
        s.dataDir = dataDir;
        s.freshRecords = !o.soak;
        // The first draw picks about one game in four; only then is a second number drawn, for a
        // frame from 0 to 999.
        if (o.soak && soakRng() % 4 == 0) s.restartAtFrame = static_cast<long>(soakRng() % 1000);
        const auto g0 = std::chrono::steady_clock::now();
        GameResult r = autoplay::playGame(s);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g0).count();
        // Has to happen here in the worker, the only process that holds the record. The name
        // carries strategy, level and seed to tell the games apart.
        if (o.movesDir)
            r.record.save(*o.movesDir / (s.strategy + "-" + std::to_string(s.level) + "-" + std::to_string(s.seed) + ".json"));
        // Flushed after every game, so the games already finished can still be counted if the
        // worker dies later.
        file << line(t, r, seconds).dump() << '\n' << std::flush;
        // An unsound game is reported but its line is already written; the worker goes on, and the
        // parent's summary decides the exit code.
        if (!r.sound())
            std::cerr << "autoplay: the game with seed " << s.seed << " (" << s.strategy << ", level " << s.level
                      << (r.restarted ? ", restarted" : "") << ") went wrong: " << r.illegalMoves << " illegal moves, "
                      << r.modelMismatches << " fit mismatches" << (r.endedWithRoom ? ", ended with room" : "")
                      << (r.stuck ? ", stuck" : "") << (r.tooLong ? ", too long" : "") << " after " << r.pieces << " pieces\n";
    }
    // A stream that failed to open or to write stays failed, so the parent learns of lost lines
    // through the exit code.
    return file ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << '\n';
        // Exit codes: 2 for bad options, 1 for a failed set-up, 3 for unsound games or failed
        // workers.
        return 2;
    }
    // Set before the fork, so the workers inherit it.
    engine::Log::setThreshold(engine::LogLevel::Warning);
    std::vector<Group> groups;
    for (int level : o.levels)
        for (const auto& s : o.strategies) groups.push_back({s, level});
    std::vector<Task> tasks;
    // Games go round the groups before the number rises: with two groups the order is game 0 of
    // each, then game 1 of each. A single worker stopped by the time limit thus leaves the groups
    // at most one game apart.
    for (int i = 0; i < o.games; ++i)
        for (std::size_t g = 0; g < groups.size(); ++g) tasks.push_back({g, i});

    std::filesystem::path root;
    // Set only for the temporary folder made below, so a folder given with --data-dir is never
    // deleted.
    bool removeRoot = false;
    try {
        if (o.dataDir) root = *o.dataDir;
        else {
            std::string tmpl = (std::filesystem::temp_directory_path() / "catnap-autoplay-XXXXXX").string();
            // mkdtemp writes the real name over the X's in place, which is why tmpl is a mutable
            // string and is read again afterwards.
            if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
            root = tmpl;
            removeRoot = true;
        }
        std::filesystem::create_directories(root);
        if (o.movesDir) std::filesystem::create_directories(*o.movesDir);
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << '\n';
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    std::vector<std::filesystem::path> outputs;
    // Text still in the buffer would be copied into each child and printed again when it exits.
    std::cout.flush();
    for (int w = 0; w < o.workers; ++w) {
        const auto dir = root / ("worker-" + std::to_string(w));
        // One folder and one result file per worker, so the processes never write to the same
        // place.
        outputs.push_back(root / ("worker-" + std::to_string(w) + ".jsonl"));
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("autoplay: fork");
            return 1;
        }
        // The child must end in this block. If it went on, it would fork workers of its own and
        // write the report as well. The code stays 1 unless work returns, so an exception counts
        // as a failure.
        if (pid == 0) {
            int code = 1;
            try {
                code = work(o, groups, tasks, w, dir, outputs.back());
            } catch (const std::exception& e) {
                std::cerr << "autoplay: worker " << w << ": " << e.what() << '\n';
            }
            std::exit(code);
        }
        children.push_back(pid);
    }
    int failedWorkers = 0;
    // Waiting by pid makes the finishing order irrelevant. No result file is read until every
    // child has ended.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Covers both a non-zero exit and a death by signal. The games such a worker finished
        // still go into the report.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failedWorkers;
            std::cerr << "autoplay: a worker "
                      << (WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                              : "exited with " + std::to_string(WEXITSTATUS(status)))
                      << '\n';
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::vector<GameResult>> results(groups.size());
    // Playing time summed over all workers, so with several of them it can exceed the wall time.
    std::vector<double> seconds(groups.size(), 0);
    for (const auto& out : outputs) {
        std::ifstream in(out);
        for (std::string text; std::getline(in, text);) {
            // The false turns exceptions off: broken text gives a discarded value instead of
            // ending the report.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded()) continue;  // a worker that died mid-line
            const std::size_t g = j.at("group");
            results[g].push_back(fromLine(j));
            seconds[g] += j.at("seconds").get<double>();
        }
    }
    std::vector<autoplay::BalanceSummary> summaries;
    int unsound = 0, played = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // A group gets a summary even if the time limit left it without games, so summaries and
        // groups keep the same order.
        summaries.push_back(autoplay::BalanceSummary::of(groups[g].strategy, groups[g].level, o.gamesPlayed, results[g], seconds[g]));
        unsound += summaries.back().unsoundGames;
        played += summaries.back().games;
    }
    // Must come after the result files have been read, since they lie in this folder.
    if (removeRoot) std::filesystem::remove_all(root);

    if (o.soak) {
        int restarted = 0;
        for (const auto& s : summaries) restarted += s.restartedGames;
        std::cout << "games " << played << ", unsound " << unsound << ", restarted from the snapshot " << restarted
                  << ", failed workers " << failedWorkers << '\n';
    } else {
        std::cout << autoplay::table(summaries);
        std::cout << "wall time " << wall << " s for " << played << " games with " << o.workers << " workers\n";
    }
    if (o.json) {
        nlohmann::json j = {{"games", played}, {"workers", o.workers}, {"wallSeconds", wall}, {"firstSeed", o.seed},
                            {"thinkSeconds", o.think}, {"groups", nlohmann::json::array()}};
        for (const auto& s : summaries) j["groups"].push_back(autoplay::toJson(s));
        std::ofstream(*o.json) << j.dump(1) << '\n';
    }
    if (o.plot) std::ofstream(*o.plot) << autoplay::scorePlotSvg(summaries);
    // Groups as (unsound || failedWorkers) ? 3 : 0, so the report is written in full before a bad
    // run shows in the exit code.
    return unsound || failedWorkers ? 3 : 0;
}
