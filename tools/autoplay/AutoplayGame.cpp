/*
 * Plays whole games by feeding touches to the real GameBoard. playGame prepares the records,
 * builds an AppRun and loops: while the board waits for interaction, makeMove places one piece,
 * and otherwise the loop steps frames of DT until the game is over. The records sit in static
 * managers that outlive an AppRun, so they are reset or loaded before each run is built. Faults
 * are counted in the GameResult rather than thrown.
 */
#include "tools/autoplay/AutoplayGame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/render/RenderResources.h"
#include "engine/tween/TweenManager.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/balance/BlockSize.h"
#include "game/chara/GetCharaScore.h"
#include "game/dialog/DialogTemplate.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GetScore.h"
#include "game/gameplay/ReplayPlayer.h"
#include "game/gameplay/Slot.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/GameScene.h"
#include "tools/autoplay/PlacementStrategy.h"

using namespace Assets::Scripts::GameSean;
using Mirubo::GameBalance::GameBalance;

namespace autoplay {

std::filesystem::path assetsDirectory() {
    // A variable that is set but empty still wins and yields an empty path.
    if (const char* env = std::getenv("CATNAP_ASSETS")) return env;
    return CATNAP_ASSETS_DIR;
}

namespace {

constexpr float DT = 1.0f / GameDefine::TARGET_FPS;
constexpr int GAME_SCENE = BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME);
// Covers build indices 0 up to TUTORIAL, so a scene with a higher index would not be registered by
// AppRun.
constexpr int SCENE_COUNT = BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TUTORIAL) + 1;
/// A game's frames between two moves never come near this; more means the board hangs.
constexpr long MAX_FRAMES_BETWEEN_MOVES = 4000;

/// One run of the app as far as a game needs it: the game's assets, its scene list (the
/// board scene without its screen decoration, every other scene empty) and a clock that
/// moves with the frames.
struct AppRun {
    // Must stay declared before tweens, which is constructed from it and has to be destroyed
    // first.
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};  // the game-over dialog opens with a tween
    // Not owned: the context takes the clock over in setClock, so this pointer is good only as
    // long as ctx keeps that clock.
    engine::ManualClock* clock = nullptr;
    // Empty until the builder of GAME_SCENE has run.
    engine::Ref<GameBoard> board;

    AppRun(const GameSetup& setup, engine::DateTime now) {
        ctx.resources().addRoot(assetsDirectory());
        engine::registerRenderResources(ctx.resources());
        GetScore::registerTemplate(ctx.prefabs());
        GetCharaScore::registerTemplate(ctx.prefabs());
        DialogTemplate::registerTemplate(ctx.prefabs());
        GameOverTemplates::registerTemplates(ctx.prefabs());
        auto c = std::make_unique<engine::ManualClock>(now);
        clock = c.get();
        ctx.setClock(std::move(c));
        ctx.time().setFixedStep(DT);
        // Fresh records get settings without a file, so a balance run neither depends on
        // settings.json nor needs one; a soak carries its settings from game to game through that
        // file.
        if (setup.freshRecords) {
            ctx.setSettings(std::make_unique<engine::Settings>());
            ctx.settings().setInt(GameBalance::PP_GAME_COUNT, setup.gamesPlayed);
        } else {
            ctx.setSettings(std::make_unique<engine::Settings>(setup.dataDir / "settings.json"));
        }
        // The builders capture this, so an AppRun must keep its address; playGame therefore holds
        // it in a unique_ptr. Adding the scenes in index order lets GAME_SCENE be used for loading
        // as it is.
        for (int i = 0; i < SCENE_COUNT; ++i)
            ctx.scenes().add("Scene" + std::to_string(i), [this, i](engine::Context&) {
                if (i != GAME_SCENE) return;
                GameBoard* gb = GameScene::buildBoard();
                board = gb;
                gb->gameObject()->setActive(true);
            });
    }
};

/// The in-memory records as a fresh launch of the app finds them in `dir`.
void loadRecords() {
    // Everything is reset before loading, so whatever load() leaves unfilled holds defaults and
    // not the previous game's values. The resume data is only reset here, not loaded.
    ProgressManager::progressData = ProgressData();
    ScoreManager::scoreData = ScoreData();
    ResumeManager::resumeData = ResumeData();
    ResumeManager::saved = false;
    SaveManager::m_meta.reset();
    ProgressManager::load();
    ScoreManager::load();
}

// Leaves directory, files and memory in the state the game is to start from. With fresh records
// the starting level and game count are set in memory only; nothing is written to disk here.
void prepareRecords(const GameSetup& setup) {
    std::filesystem::create_directories(setup.dataDir);
    AppDataPath::setFilesDir(setup.dataDir.string());
    GameBalance::EndGame();
    if (!setup.freshRecords) {
        loadRecords();
        return;
    }
    // Four names with two suffixes make up to eight files. The .bak copies go as well, so neither
    // copy of an earlier game stays behind; remove() does not throw for a file that is absent.
    for (const char* name : {"progress_data", "score_data", "resume_data", "glsm"})
        for (const char* suffix : {"_zkgd.bytes", "_zkgd.bytes.bak"})
            std::filesystem::remove(setup.dataDir / (std::string(name) + suffix));
    ProgressManager::progressData = ProgressData();
    ProgressManager::progressData.catLevel = setup.level;
    ProgressManager::progressData.gamesPlayed = setup.gamesPlayed;
    ScoreManager::scoreData = ScoreData();
    ResumeManager::resumeData = ResumeData();
    ResumeManager::saved = false;
    SaveManager::m_meta.reset();
}

int catsOpened() {
    int n = 0;
    for (int id = 1; id <= 20; ++id) n += ProgressManager::isCatOpened(id);
    return n;
}

// Tries all 100 origins, including those where the pattern would hang over the edge, and leaves it
// to canPutBlockAt to refuse them.
bool fitsAnywhere(const GameBoard& b, const BlockPattern& p) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (b.canPutBlockAt(x, y, p)) return true;
    return false;
}

std::vector<std::string> rowsOf(const GameBoard& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) row += b.getChipAt(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

/// The ended game as the board leaves it, before its scene goes.
void captureEnd(const GameBoard& b, GameResult& r) {
    r.score = b.score();
    r.squares = rowsOf(b);
    for (const Block* blk : b.blocks)
        if (blk->isEnabled && fitsAnywhere(b, *blk->pattern)) r.endedWithRoom = true;
    // One shape of the 2x2 size class that fits is enough. Each shape is tried alone on the final
    // board, so this says a piece could be placed, not how long the game would have gone on.
    for (int id : Mirubo::GameBalance::BlockSize::GetInRangeIDs(Mirubo::GameBalance::BlockSizeType::SIZE_2x2))
        if (fitsAnywhere(b, *BlockPattern::getPatternByID(id))) r.exchangeWouldRescue = true;
    r.record = b.moveRecorder.record();
}

/// Lines the last placement completed: rows and columns whose squares are all marked.
int markedLines(const GameBoard& b) {
    // In one pass i serves as the row for square(j, i) and as the column for square(i, j). A
    // placement completing row 3 and column 7 marks 19 squares, the crossing one shared, and
    // counts 2.
    int lines = 0;
    for (int i = 0; i < 10; ++i) {
        bool row = true, col = true;
        for (int j = 0; j < 10; ++j) {
            row = row && b.square(j, i).state == Square::STATE::WAITING_ERASE;
            col = col && b.square(i, j).state == Square::STATE::WAITING_ERASE;
        }
        lines += row + col;
    }
    return lines;
}

/// The board's squares as chips: the bot's view, checked against the board's fit test.
BoardGrid chipsOf(const GameBoard& b) {
    // Reads the chips instead of asking canPutBlockAt, as BoardGrid::of does, because makeMove
    // compares this grid with that very test.
    BoardGrid g;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) g.set(x, y, b.getChipAt(x, y) != nullptr);
    return g;
}

/// One move as a player makes it: a touch on the slot, a drag, a release over the
/// squares. False when the move could not be made (the result says why).
bool makeMove(GameBoard& b, PlacementStrategy& strategy, std::mt19937& rng, GameResult& r) {
    std::vector<Candidate> legal;
    const BoardGrid grid = chipsOf(b);
    for (Block* blk : b.blocks) {
        if (!blk->isEnabled) continue;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool fits = b.canPutBlockAt(x, y, *blk->pattern);
                // Counted per piece and origin, so a single differing square can add several
                // mismatches.
                if (fits != grid.fits(*blk->pattern, x, y)) ++r.modelMismatches;
                if (fits) legal.push_back({blk->slot, x, y, blk->pattern});
            }
    }
    if (legal.empty()) {
        r.stuck = true;
        return false;
    }
    // The strategy returns an index into legal, which is why the empty list has to be handled
    // first.
    const Candidate c = legal[strategy.choose(grid, legal, rng)];
    Slot* slot = b.slots[static_cast<std::size_t>(c.slot)];
    // Remembered before the touch, so the checks below can tell whether this very piece was picked
    // up and whether it has left b.blocks.
    Block* piece = slot->block.get();
    const engine::Vec2 at = slot->transform().localPosition().xy();
    b.onTouchBegin(at);
    if (b.state != GameBoard::STATE::MOVING_BLOCK || b.movingBlock.get() != piece) {
        ++r.illegalMoves;
        return false;
    }
    const engine::Vec2 finger = ReplayPlayer::fingerForDrop(b, *piece, at, c.x, c.y);
    // The drag passes through the midpoint first, so the board sees a movement and not one jump to
    // the target.
    b.onMove((at + finger) * 0.5f);
    b.onMove(finger);
    b.onTouchEnd(finger);
    // A piece still listed after the release went back unplaced. Having left the list is not
    // enough either: each chip of the pattern must now be found at its target square, which was
    // free before the move.
    const bool placed = std::find(b.blocks.begin(), b.blocks.end(), piece) == b.blocks.end();
    bool onTarget = placed;
    for (int y = 0; y < c.pattern->row && onTarget; ++y)
        for (int x = 0; x < c.pattern->col && onTarget; ++x)
            if (c.pattern->isThereChipAt(x, y)) onTarget = b.getChipAt(c.x + x, c.y + y) != nullptr;
    if (!onTarget) {
        ++r.illegalMoves;
        return false;
    }
    ++r.pieces;
    // Has to be read before another frame runs, while completed squares are still marked for
    // erasing.
    const int lines = markedLines(b);
    r.lines += lines;
    // The comparisons add 0 or 1: a placement completing three lines adds 3 to lines but 1 each to
    // clears and multiLineClears.
    r.clears += lines >= 1;
    r.multiLineClears += lines >= 2;
    return true;
}

}  // namespace

GameResult playGame(const GameSetup& setup) {
    // Checked before prepareRecords, so an unknown strategy name throws without touching the data
    // directory.
    auto strategy = PlacementStrategy::make(setup.strategy);
    if (!strategy) throw std::invalid_argument("there is no strategy '" + setup.strategy + "'");
    GameResult r;
    r.seed = setup.seed;
    // The bot has a generator of its own, so the number of draws a strategy makes does not shift
    // the game's random sequence.
    std::mt19937 botRng(setup.seed ^ 0x9E3779B9u);
    prepareRecords(setup);
    const int catsBefore = catsOpened();

    engine::DateTime now{2026, 12, 24, 9, 0, 0, 0};
    auto run = std::make_unique<AppRun>(setup, now);
    // Seeded before the scene loads, so draws made while the board is being built already follow
    // the seed.
    run->ctx.random().seed(setup.seed);
    run->ctx.scenes().loadImmediately(GAME_SCENE);
    long frame = 0, sinceMove = 0;
    bool ended = false;
    while (!ended) {
        GameBoard* b = run->board.get();
        if (!b) break;
        if (b->state == GameBoard::STATE::GAME_OVER) {
            captureEnd(*b, r);
            break;
        }
        // The frame counter does not advance on this path, so without the restarted flag the same
        // frame would match again after the continue and the app would restart forever.
        if (setup.restartAtFrame && frame == *setup.restartAtFrame && !r.restarted) {
            r.restarted = true;
            run->ctx.broadcastPause(true);
            // Ten minutes pass while the app is away. The time must be taken before run.reset(),
            // which destroys the clock.
            now = run->clock->now().addSeconds(600);
            run.reset();
            GameBalance::EndGame();
            loadRecords();
            run = std::make_unique<AppRun>(setup, now);
            run->ctx.scenes().loadImmediately(GAME_SCENE);
            continue;
        }
        if (b->state == GameBoard::STATE::WAITING_INTERACTION) {
            if (r.pieces >= setup.maxMoves) {
                r.tooLong = true;
                break;
            }
            // Leaving the loop here, at maxMoves or when the board hangs skips captureEnd, so
            // score, squares and record keep their defaults.
            if (!makeMove(*b, *strategy, botRng, r)) break;
            // Thinking moves the clock but runs no frame; the continue then looks at the board's
            // new state first.
            run->clock->advanceSeconds(setup.thinkSeconds);
            sinceMove = 0;
            continue;
        }
        // The game-over dialog: the bot ends the game, so its games measure play without
        // the exchange item; how often the item would rescue stays the fit test's estimate
        // in captureEnd.
        if (b->isDisplayingCanNotSetBlockDialog) b->onGameOverDialogResult(CanNotSetBlockDialog::State::Close);
        // The bot closes the announcement of a cat found for the first time.
        if (!b->newCatStock.empty()) b->closeNewCatPopup();
        if (++sinceMove > MAX_FRAMES_BETWEEN_MOVES) {
            r.stuck = true;
            break;
        }
        run->ctx.update(DT);
        // Checked right after the update, so the final board is read before endFrame runs.
        if (b->state == GameBoard::STATE::GAME_OVER) {
            captureEnd(*b, r);
            ended = true;
        }
        run->ctx.endFrame();
        run->clock->advanceSeconds(DT);
        ++frame;
    }
    run.reset();
    GameBalance::EndGame();
    // Shape ids index the 23 counters unchecked, so each dealt id must lie in 0 to 22.
    for (const auto& d : r.record.deals)
        for (int id : d.ids) ++r.dealt[static_cast<std::size_t>(id)];
    r.catsFound = catsOpened() - catsBefore;
    return r;
}

}  // namespace autoplay
