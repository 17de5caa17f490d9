/*
 * Converts the record of a game to JSON and back, and saves and loads it as a file. Loading checks
 * the file size, then the syntax, then each field in fromJson, and last how the fields fit
 * together. The helpers throw MoveRecordError with a message naming the field, so a caller gets
 * either a complete record or an error, not a partly filled one.
 */
#include "game/gameplay/MoveRecord.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"

namespace Assets::Scripts::GameSean {
namespace {

using nlohmann::json;

// The result refers into j, so j must outlive it.
const json& field(const json& j, const char* name) {
    if (!j.is_object() || !j.contains(name)) throw MoveRecordError(std::string("the move file has no '") + name + "'");
    return j.at(name);
}

long long integer(const json& j, const char* name, long long lo, long long hi) {
    const json& v = field(j, name);
    if (!v.is_number_integer()) throw MoveRecordError(std::string("'") + name + "' must be a whole number");
    // Read unsigned values as such, so one past the signed range cannot wrap into it.
    const bool tooLarge = v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi);
    // When the value is too large, hi only fills n and the next test throws. The unsigned
    // comparison needs hi to be zero or more.
    const long long n = tooLarge ? hi : v.get<long long>();
    if (tooLarge || n < lo || n > hi)
        throw MoveRecordError(std::string("'") + name + "' must be between " + std::to_string(lo) + " and " +
                              std::to_string(hi));
    return n;
}

double seconds(const json& j) {
    const json& v = field(j, "t");
    if (!v.is_number()) throw MoveRecordError("'t' must be a number of seconds");
    const double t = v.get<double>();
    // Finiteness needs its own test, because a NaN would pass both comparisons.
    if (!std::isfinite(t) || t < 0 || t > 1e9) throw MoveRecordError("'t' must be a time since the game started");
    return t;
}

const json& list(const json& j, const char* name, std::size_t max) {
    const json& v = field(j, name);
    if (!v.is_array()) throw MoveRecordError(std::string("'") + name + "' must be a list");
    // Checked before the caller walks the list, so the limit also bounds the work and memory spent
    // on the entries.
    if (v.size() > max) throw MoveRecordError(std::string("'") + name + "' has more entries than a move file keeps");
    return v;
}

// Upper bound for the values stored as int, so the casts after integer() lose nothing.
constexpr long long MAX_INT32 = std::numeric_limits<int>::max();

}  // namespace

// The keys must stay the same as those fromJson reads, since each of them is required there.
json MoveRecord::toJson() const {
    json j;
    j["version"] = VERSION;
    j["segments"] = json::array();
    for (const Segment& s : segments) j["segments"].push_back({{"seed", s.seed}, {"move", s.move}, {"deal", s.deal}});
    j["level"] = level;
    j["accumulatedScore"] = accumulatedScore;
    j["deals"] = json::array();
    for (const Deal& d : deals) j["deals"].push_back({{"t", d.t}, {"ids", d.ids}});
    j["moves"] = json::array();
    for (const Move& m : moves)
        j["moves"].push_back({{"t", m.t}, {"slot", m.slot}, {"x", m.x}, {"y", m.y}, {"id", m.id}});
    j["truncated"] = truncated;
    j["finished"] = finished;
    j["score"] = score;
    j["squares"] = squares;
    return j;
}

MoveRecord MoveRecord::fromJson(const json& j) {
    if (!j.is_object()) throw MoveRecordError("the move file is not a JSON object");
    // Tested before the other fields, so a file of another version is reported as that and not as
    // one with a missing field.
    if (integer(j, "version", 0, MAX_INT32) != VERSION)
        throw MoveRecordError("the move file has version " + field(j, "version").dump() + ", not " +
                              std::to_string(VERSION));
    MoveRecord r;
    for (const json& s : list(j, "segments", MAX_SEGMENTS))
        r.segments.push_back({static_cast<std::uint32_t>(integer(s, "seed", 0, 0xFFFFFFFFll)),
                              static_cast<std::size_t>(integer(s, "move", 0, MAX_MOVES)),
                              static_cast<std::size_t>(integer(s, "deal", 0, MAX_DEALS))});
    // An empty list would also pass the order check further down, so it is refused here.
    if (r.segments.empty()) throw MoveRecordError("'segments' must hold the game's start");
    r.level = static_cast<int>(integer(j, "level", 0, 1000));
    r.accumulatedScore = static_cast<int>(integer(j, "accumulatedScore", 0, MAX_INT32));
    for (const json& d : list(j, "deals", MAX_DEALS)) {
        Deal deal;
        deal.t = seconds(d);
        const json& ids = list(d, "ids", 3);
        // The list call above already refuses more than three entries; this refuses fewer.
        if (ids.size() != 3) throw MoveRecordError("a deal has three pieces");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!ids[i].is_number_integer() || ids[i].get<long long>() < 0 || ids[i].get<long long>() > 22)
                throw MoveRecordError("a dealt piece must be a shape from 0 to 22");
            deal.ids[i] = ids[i].get<int>();
        }
        r.deals.push_back(deal);
    }
    for (const json& m : list(j, "moves", MAX_MOVES))
        r.moves.push_back({seconds(m), static_cast<int>(integer(m, "slot", 0, 2)), static_cast<int>(integer(m, "x", 0, 9)),
                           static_cast<int>(integer(m, "y", 0, 9)), static_cast<int>(integer(m, "id", 0, 22))});
    // Runs after the moves and deals are read, because it compares against their sizes. The first
    // segment must start at 0 and 0, and later ones may repeat a position but not go back: with 5
    // moves, starts at 0, 3, 3 pass, while 0, 3, 2 or 0, 6 fail.
    for (std::size_t i = 0; i < r.segments.size(); ++i) {
        const Segment& s = r.segments[i];
        if (s.move > r.moves.size() || s.deal > r.deals.size() ||
            (i > 0 && (s.move < r.segments[i - 1].move || s.deal < r.segments[i - 1].deal)) ||
            (i == 0 && (s.move != 0 || s.deal != 0)))
            throw MoveRecordError("'segments' must start in order within the moves and deals");
    }
    auto flag = [&](const char* name) {
        const json& v = field(j, name);
        if (!v.is_boolean()) throw MoveRecordError(std::string("'") + name + "' must be true or false");
        return v.get<bool>();
    };
    r.truncated = flag("truncated");
    r.finished = flag("finished");
    r.score = static_cast<int>(integer(j, "score", 0, MAX_INT32));
    const json& rows = list(j, "squares", 10);
    for (const json& row : rows) {
        // The type is tested first, because reading a non-string as a string would throw the JSON
        // library's own error instead of MoveRecordError.
        if (!row.is_string() || row.get<std::string>().size() != 10 ||
            row.get<std::string>().find_first_not_of("#.") != std::string::npos)
            throw MoveRecordError("'squares' rows are ten of '#' and '.'");
        r.squares.push_back(row.get<std::string>());
    }
    // The list call above allows up to ten rows, so a list of 1 to 9 is caught here; an empty one
    // is accepted.
    if (!r.squares.empty() && r.squares.size() != 10) throw MoveRecordError("'squares' has ten rows or none");
    return r;
}

void MoveRecord::save(const std::filesystem::path& file) const { engine::writeFileAtomically(file, toJson().dump() + "\n"); }

MoveRecord MoveRecord::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code this call does not throw on a missing file, so the failure can be
    // reported as a MoveRecordError with the path.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw MoveRecordError("cannot read the move file " + file.string() + ": " + ec.message());
    // Checked before parsing, so an oversized file is not read into memory.
    if (size > MAX_FILE_BYTES) throw MoveRecordError("the move file " + file.string() + " is larger than a move file can be");
    std::ifstream in(file, std::ios::binary);
    // The last argument turns off parse exceptions. Bad JSON then gives a discarded value, which
    // the next line turns into a MoveRecordError.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) throw MoveRecordError("the move file " + file.string() + " is not JSON");
    return fromJson(j);
}

}  // namespace Assets::Scripts::GameSean
