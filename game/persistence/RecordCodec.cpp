/*
 * Turns each save record into a MessagePack array and back. Packing runs from RecordCodec::pack
 * through the write overload of the type into a local buffer. Unpacking decodes the bytes under
 * the size limits, wraps the array in Fields and lets the read overload of the type fetch its
 * values by key. A key is simply the position of a pack call in write, so the write and read of a
 * type must change together. While reading, a chain of Place values follows the nesting, so that a
 * SaveDataError can name the element that failed.
 */
#include "game/persistence/RecordCodec.h"

#include <msgpack.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "game/persistence/GameMetaData.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/RecordDateTime.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/ScoreData.h"

namespace {
using Packer = msgpack::packer<msgpack::sbuffer>;
using msgpack::object;

constexpr std::int8_t TimestampType = -1;
constexpr std::int64_t NanosPerSecond = 1000000000;

// Division rounded down rather than toward zero: floorDiv(-1, 1000) is -1 where -1 / 1000 is 0.
// The remainder left for the caller is then never negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The article belongs to each text because the callers append it directly after "found ".
const char* kindOf(const object& o) {
    switch (o.type) {
        case msgpack::type::NIL: return "nil";
        case msgpack::type::BOOLEAN: return "a boolean";
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER: return "an integer";
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return "a float";
        case msgpack::type::STR: return "a string";
        case msgpack::type::BIN: return "binary data";
        case msgpack::type::ARRAY: return "an array";
        case msgpack::type::MAP: return "a map";
        case msgpack::type::EXT: return "an extension";
    }
    return "an unknown value";
}

// ---- writing ----------------------------------------------------------------------

void writeDateTime(Packer& p, const engine::DateTime& local) {
    // Checked before the conversion because toUtcMilliseconds clamps to its limits without
    // reporting anything.
    if (!RecordDateTime::isValid(local))
        throw SaveDataError("the date-time " + local.toString() + " is not a valid date between the years 1 and 9999");
    const std::int64_t ms = RecordDateTime::toUtcMilliseconds(local);
    // Rounding down keeps the fraction positive before 1970 too: -1500 ms becomes second -2 plus
    // 500 ms, stored as 500000000 nanoseconds.
    const std::int64_t seconds = floorDiv(ms, 1000);
    const auto nanos = static_cast<std::uint32_t>((ms - seconds * 1000) * 1000000);
    char body[12];
    auto putBigEndian = [&body](int at, std::uint64_t v, int bytes) {
        // Fills from the last byte backwards, lowest bits first: 258 in 4 bytes becomes 0, 0, 1,
        // 2.
        for (int i = bytes - 1; i >= 0; --i, v >>= 8) body[at + i] = static_cast<char>(v & 0xff);
    };
    // The smallest of the three timestamp forms that holds the value.
    if (seconds >= 0 && (static_cast<std::uint64_t>(seconds) >> 34) == 0) {
        // The 4-byte form has no room for a fraction and holds an unsigned 32-bit count of
        // seconds.
        if (nanos == 0 && seconds <= 0xffffffffLL) {
            putBigEndian(0, static_cast<std::uint64_t>(seconds), 4);
            p.pack_ext(4, TimestampType);
            p.pack_ext_body(body, 4);
        } else {
            // Nanoseconds take the upper 30 bits and seconds the lower 34. The largest fraction
            // here, 999000000, is below 2^30, so the shift loses nothing.
            putBigEndian(0, (static_cast<std::uint64_t>(nanos) << 34) | static_cast<std::uint64_t>(seconds), 8);
            p.pack_ext(8, TimestampType);
            p.pack_ext_body(body, 8);
        }
    } else {
        // Reached for times before 1970 and from 2^34 seconds on. Negative seconds are stored as
        // their 64-bit two's complement, which dateTimeOf casts back.
        putBigEndian(0, nanos, 4);
        putBigEndian(4, static_cast<std::uint64_t>(seconds), 8);
        p.pack_ext(12, TimestampType);
        p.pack_ext_body(body, 12);
    }
}

// The overloads for list entries must stay above writeList: they sit in an unnamed namespace, the
// entry types do not, so the template finds only overloads declared before it.
void write(Packer& p, const ScoreItem& r) {
    // The length counts bytes, not characters; exactly MaxStringLength is still accepted.
    if (r.date.size() > RecordCodec::MaxStringLength) throw SaveDataError("a date text too long to store");
    p.pack_array(2);
    p.pack_int32(r.score);
    p.pack(r.date);
}

void write(Packer& p, const SquareItem& r) {
    p.pack_array(3);
    p.pack_int32(r.state);
    p.pack_int32(r.type);
    p.pack(r.hasCat);
}

void write(Packer& p, const BlockItem& r) {
    p.pack_array(4);
    p.pack_int32(r.slot);
    p.pack_int32(r.state);
    p.pack_int32(r.patternID);
    p.pack(r.locatable);
}

// Nothing is written that the reader's limits would refuse.
template <typename T>
void writeList(Packer& p, const std::vector<T>& list) {
    // A list of 1024 entries passes and one of 1025 throws. The part of the record already packed
    // is lost with the local buffer in pack, so no half record gets out.
    if (list.size() > RecordCodec::MaxArrayLength)
        throw SaveDataError("a list of " + std::to_string(list.size()) + " entries is too long to store (" +
                            std::to_string(RecordCodec::MaxArrayLength) + " at most)");
    p.pack_array(static_cast<std::uint32_t>(list.size()));
    for (const T& item : list) {
        // Plain integers have no write overload and are packed directly; other entries become
        // nested arrays.
        if constexpr (std::is_same_v<T, std::int32_t>) p.pack_int32(item);
        else write(p, item);
    }
}

void write(Packer& p, const ProgressData& r) {
    // The count must match the pack calls below. Keys 2, 3, 10 and 13 to 16 are fillers that read
    // skips; dropping the one at key 10 would move hasItemChangeUsed from key 11 to 10 and shift
    // everything after it.
    p.pack_array(18);
    p.pack_int32(r.currentVersion);
    p.pack_int32(r.catLevel);
    p.pack_nil();
    p.pack_nil();
    // Packed unsigned because the top bit may be set: as a signed number it would be negative, and
    // Fields::uint32 refuses negatives.
    p.pack_uint32(r.catsOpened);
    p.pack_uint32(r.catsInfoRead);
    p.pack(r.helpHasSeen);
    p.pack_int32(r.itemChangeCount);
    p.pack_int32(r.itemBackCount);
    p.pack_int32(r.gamesPlayed);
    p.pack_int32(0);
    p.pack(r.hasItemChangeUsed);
    p.pack(r.hasItemBackUsed);
    p.pack(false);
    p.pack_nil();
    p.pack_nil();
    p.pack(false);
    p.pack(r.hasCompleteDialogSeen);
}

void write(Packer& p, const ScoreData& r) {
    p.pack_array(4);
    p.pack_int32(r.currentVersion);
    // The slot is filled even without a last score, otherwise ranking would slide from key 2 to
    // key 1.
    if (r.lastScore) write(p, *r.lastScore);
    else p.pack_nil();
    writeList(p, r.ranking);
    p.pack_int32(r.accumulatedScore);
}

void write(Packer& p, const ResumeData& r) {
    // Each list counts as one element whatever its length, so the total stays 15.
    p.pack_array(15);
    p.pack_int32(r.state);
    p.pack_int32(r.curLevel);
    p.pack_int32(r.score);
    p.pack_int32(r.eraseStock);
    p.pack(r.waitingBlocksCleared);
    p.pack(r.dialogNoItemChangeHasSeen);
    p.pack(r.dialogNoItemBackHasSeen);
    p.pack(r.itemChangeHasGot);
    p.pack(r.itemBackHasGot);
    writeList(p, r.openedCats);
    writeList(p, r.squareItems);
    writeList(p, r.blockItems);
    p.pack(r.displayingCanNotSet);
    p.pack_int32(r.initialLevel);
    p.pack(r.isComplete);
}

void write(Packer& p, const GameMetaData& r) {
    p.pack_array(3);
    p.pack_int32(r.CloseToOpenAppCount);
    // The whole timestamp is one element of the array. An invalid date throws here and no record
    // is produced.
    writeDateTime(p, r.CloseAppDate);
    p.pack_int32(r.TotalGameCount);
}

// ---- reading ----------------------------------------------------------------------

/// Where a value sits, as "ScoreData[2][0]"; spelled out only for an error message.
struct Place {
    // Null only for the outermost value, which has root set instead. The link is a bare pointer,
    // so a parent must outlive the places made from it.
    const Place* parent;
    const char* root;
    std::uint32_t index;

    // Recursion writes the outermost name first: the score (key 0) of the first ranking entry
    // gives "ScoreData", then "[2]", "[0]" and "[0]".
    std::string text() const { return parent ? parent->text() + "[" + std::to_string(index) + "]" : root; }
    Place at(std::uint32_t i) const { return Place{this, nullptr, i}; }
};

// Being noreturn, it can end a function such as int32Of that has no value to return.
[[noreturn]] void fail(const Place& place, const std::string& what) { throw SaveDataError(place.text() + ": " + what); }

// A number that fails its range check leaves its branch and reaches the last fail; a value that is
// no integer fails earlier with its own message.
std::int32_t int32Of(const object& o, const Place& place) {
    // The decoder marks every non-negative integer as positive, whatever width or sign it was
    // stored with. So only the upper bound matters here and only the lower bound in the next
    // branch.
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(o.via.u64);
    } else if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 >= std::numeric_limits<std::int32_t>::min()) return static_cast<std::int32_t>(o.via.i64);
    } else {
        fail(place, std::string("expected an integer, found ") + kindOf(o));
    }
    fail(place, "integer out of the range of a 32-bit field");
}

engine::DateTime dateTimeOf(const object& o, const Place& place) {
    if (o.type != msgpack::type::EXT || o.via.ext.type() != TimestampType)
        fail(place, std::string("expected a timestamp, found ") + kindOf(o));
    // Unsigned bytes are needed: a signed byte of 0x80 or more would be sign-extended and
    // overwrite the higher bits in the OR below.
    const auto* b = reinterpret_cast<const unsigned char*>(o.via.ext.data());
    auto bigEndian = [b](int at, int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
        return v;
    };
    std::int64_t seconds = 0;
    std::uint64_t nanos = 0;
    // The body length alone tells the three forms apart; it does not include the type byte.
    switch (o.via.ext.size) {
        case 4: seconds = static_cast<std::int64_t>(bigEndian(0, 4)); break;
        case 8: {
            const std::uint64_t v = bigEndian(0, 8);
            // The reverse of the packing in writeDateTime: the upper 30 bits, then the lower 34.
            nanos = v >> 34;
            seconds = static_cast<std::int64_t>(v & 0x3ffffffffULL);
            break;
        }
        case 12:
            nanos = bigEndian(0, 4);
            seconds = static_cast<std::int64_t>(bigEndian(4, 8));
            break;
        default: fail(place, "a timestamp of " + std::to_string(o.via.ext.size) + " bytes (4, 8 or 12 expected)");
    }
    // Both longer forms can hold more than a full second of nanoseconds: 30 bits reach 1073741823.
    if (nanos >= static_cast<std::uint64_t>(NanosPerSecond))
        fail(place, "a timestamp with " + std::to_string(nanos) + " nanoseconds");
    // Tested in seconds, before the multiplication by 1000, because the 12-byte form can carry any
    // 64-bit number and the product could overflow.
    if (seconds < RecordDateTime::MinUtcMilliseconds / 1000 || seconds > RecordDateTime::MaxUtcMilliseconds / 1000)
        fail(place, "a timestamp outside the years 1 to 9999");
    // Digits below a millisecond are cut off: 1999999 nanoseconds give 1 ms. The result is local
    // time.
    return RecordDateTime::fromUtcMilliseconds(seconds * 1000 + static_cast<std::int64_t>(nanos / 1000000));
}

/// The elements of one record array, read by key. A key beyond the array reads as the
/// zero value of its field.
class Fields {
public:
    // Keeps a reference to the place and a pointer to the decoded elements without copying, so
    // both must outlive this object.
    Fields(const object& o, const Place& place) : place_(place) {
        if (o.type != msgpack::type::ARRAY) fail(place_, std::string("expected a record array, found ") + kindOf(o));
        items_ = o.via.array.ptr;
        count_ = o.via.array.size;
    }

    std::int32_t int32(std::uint32_t key) const {
        const object* o = at(key);
        // Only a key beyond the array gives 0. A nil that is present goes to int32Of and fails.
        return o ? int32Of(*o, place_.at(key)) : 0;
    }

    std::uint32_t uint32(std::uint32_t key) const {
        const object* o = at(key);
        if (!o) return 0;
        if (o->type != msgpack::type::POSITIVE_INTEGER && o->type != msgpack::type::NEGATIVE_INTEGER)
            fail(place_.at(key), std::string("expected an integer, found ") + kindOf(*o));
        // The sign is tested first because u64 and i64 share storage: a negative number read as
        // u64 would look huge.
        if (o->type == msgpack::type::NEGATIVE_INTEGER || o->via.u64 > std::numeric_limits<std::uint32_t>::max())
            fail(place_.at(key), "integer out of the range of a 32-bit unsigned field");
        return static_cast<std::uint32_t>(o->via.u64);
    }

    bool boolean(std::uint32_t key) const {
        const object* o = at(key);
        if (!o) return false;
        // Integers are not converted: a stored 0 or 1 is an error here.
        if (o->type != msgpack::type::BOOLEAN) fail(place_.at(key), std::string("expected a boolean, found ") + kindOf(*o));
        return o->via.boolean;
    }

    /// A nil string reads as empty.
    std::string string(std::uint32_t key) const {
        const object* o = at(key);
        if (!o || o->type == msgpack::type::NIL) return {};
        if (o->type != msgpack::type::STR) fail(place_.at(key), std::string("expected a string, found ") + kindOf(*o));
        // Copied by length, as the decoded text is not null-terminated and still points into the
        // input.
        return std::string(o->via.str.ptr, o->via.str.size);
    }

    /// A missing date-time reads as MinValue, as a zeroed date-time does.
    engine::DateTime dateTime(std::uint32_t key) const {
        const object* o = at(key);
        return o ? dateTimeOf(*o, place_.at(key)) : RecordDateTime::MinValue;
    }

    template <typename T>
    std::optional<T> record(std::uint32_t key) const;

    /// A nil list reads as empty; a nil entry in it is an error.
    template <typename T>
    std::vector<T> list(std::uint32_t key) const;

private:
    // The getters all fetch through this bounds check; null means the stored array is too short
    // for the key.
    const object* at(std::uint32_t key) const { return key < count_ ? &items_[key] : nullptr; }

    const Place& place_;
    const object* items_ = nullptr;
    std::uint32_t count_ = 0;
};

// Readers and templates call each other: reading ScoreData goes through Fields::list and itemOf to
// readRecord, which calls the reader of ScoreItem.
void read(const Fields& f, ProgressData& r);
void read(const Fields& f, ScoreItem& r);
void read(const Fields& f, ScoreData& r);
void read(const Fields& f, SquareItem& r);
void read(const Fields& f, BlockItem& r);
void read(const Fields& f, ResumeData& r);
void read(const Fields& f, GameMetaData& r);

// The record starts with its constructor defaults, so a field that its read overload leaves out
// would silently keep the default.
template <typename T>
T readRecord(const object& o, const Place& place) {
    Fields f(o, place);
    T r;
    read(f, r);
    return r;
}

template <typename T>
T itemOf(const object& o, const Place& place) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return int32Of(o, place);
    } else {
        // Caught here to give a clearer message than the Fields constructor would; a nil in a list
        // of integers fails in int32Of.
        if (o.type == msgpack::type::NIL) fail(place, "an empty entry in a list of records");
        return readRecord<T>(o, place);
    }
}

template <typename T>
std::optional<T> Fields::record(std::uint32_t key) const {
    const object* o = at(key);
    // A key beyond the array and a stored nil both mean that there is no record.
    if (!o || o->type == msgpack::type::NIL) return std::nullopt;
    return readRecord<T>(*o, place_.at(key));
}

template <typename T>
std::vector<T> Fields::list(std::uint32_t key) const {
    const object* o = at(key);
    if (!o || o->type == msgpack::type::NIL) return {};
    // Kept in a local because the place of each entry links back to it.
    const Place listPlace = place_.at(key);
    if (o->type != msgpack::type::ARRAY) fail(listPlace, std::string("expected a list, found ") + kindOf(*o));
    std::vector<T> out;
    out.reserve(o->via.array.size);  // bounded by the decoder's array limit
    for (std::uint32_t i = 0; i < o->via.array.size; ++i) out.push_back(itemOf<T>(o->via.array.ptr[i], listPlace.at(i)));
    return out;
}

// Every field is set, so a shorter array leaves zero values rather than constructor defaults.
void read(const Fields& f, ProgressData& r) {
    // With an array of only 10 elements, gamesPlayed at key 9 is the last value read and the three
    // flags after it become false.
    r.currentVersion = f.int32(0);
    r.catLevel = f.int32(1);
    r.catsOpened = f.uint32(4);
    r.catsInfoRead = f.uint32(5);
    r.helpHasSeen = f.boolean(6);
    r.itemChangeCount = f.int32(7);
    r.itemBackCount = f.int32(8);
    r.gamesPlayed = f.int32(9);
    r.hasItemChangeUsed = f.boolean(11);
    r.hasItemBackUsed = f.boolean(12);
    r.hasCompleteDialogSeen = f.boolean(17);
}

void read(const Fields& f, ScoreItem& r) {
    r.score = f.int32(0);
    r.date = f.string(1);
}

void read(const Fields& f, ScoreData& r) {
    r.currentVersion = f.int32(0);
    // Empty when the slot holds nil, which is what write stores for a missing last score.
    r.lastScore = f.record<ScoreItem>(1);
    r.ranking = f.list<ScoreItem>(2);
    r.accumulatedScore = f.int32(3);
}

void read(const Fields& f, SquareItem& r) {
    r.state = f.int32(0);
    r.type = f.int32(1);
    r.hasCat = f.boolean(2);
}

void read(const Fields& f, BlockItem& r) {
    r.slot = f.int32(0);
    r.state = f.int32(1);
    r.patternID = f.int32(2);
    r.locatable = f.boolean(3);
}

// Checks types and 32-bit ranges only. A snapshot with 7 squares reads without error here and is
// turned down by ResumeManager::whyNotUsable.
void read(const Fields& f, ResumeData& r) {
    r.state = f.int32(0);
    r.curLevel = f.int32(1);
    r.score = f.int32(2);
    r.eraseStock = f.int32(3);
    r.waitingBlocksCleared = f.boolean(4);
    r.dialogNoItemChangeHasSeen = f.boolean(5);
    r.dialogNoItemBackHasSeen = f.boolean(6);
    r.itemChangeHasGot = f.boolean(7);
    r.itemBackHasGot = f.boolean(8);
    r.openedCats = f.list<std::int32_t>(9);
    r.squareItems = f.list<SquareItem>(10);
    r.blockItems = f.list<BlockItem>(11);
    r.displayingCanNotSet = f.boolean(12);
    r.initialLevel = f.int32(13);
    r.isComplete = f.boolean(14);
}

// An array of one element leaves CloseAppDate at RecordDateTime::MinValue and TotalGameCount at 0.
void read(const Fields& f, GameMetaData& r) {
    r.CloseToOpenAppCount = f.int32(0);
    r.CloseAppDate = f.dateTime(1);
    r.TotalGameCount = f.int32(2);
}

// The decoded strings point into the caller's bytes, which outlive the object.
bool referenceInput(msgpack::type::object_type, std::size_t, void*) { return true; }
}  // namespace

// The result is copied by size because packed data can contain zero bytes. An exception from write
// passes to the caller.
template <typename T>
std::string RecordCodec::pack(const T& record) {
    msgpack::sbuffer buffer;
    Packer p(buffer);
    write(p, record);
    return std::string(buffer.data(), buffer.size());
}

template <typename T>
T RecordCodec::unpack(std::string_view bytes) {
    const msgpack::unpack_limit limits(MaxArrayLength, MaxMapLength, MaxStringLength, MaxBinaryLength,
                                       MaxExtensionLength, MaxDepth);
    try {
        // The decoder moves this past the record; it is not compared with the input size, so
        // trailing bytes cause no error.
        std::size_t offset = 0;
        // The handle owns the decoded arrays and must live until readRecord has returned. The
        // record itself owns copies, so it does not depend on the input bytes afterwards.
        msgpack::object_handle handle =
            msgpack::unpack(bytes.data(), bytes.size(), offset, referenceInput, nullptr, limits);
        // A nil is valid MessagePack, so it gets its own message.
        if (handle.get().type == msgpack::type::NIL) throw SaveDataError(std::string(typeName<T>()) + ": no record (nil)");
        return readRecord<T>(handle.get(), Place{nullptr, typeName<T>(), 0});
    } catch (const SaveDataError&) {
        // Errors raised by the readers keep their text with the place in it.
        throw;
    } catch (const std::exception& e) {
        // Empty, truncated or oversized input makes the decoder throw its own exceptions; they are
        // turned into SaveDataError so that callers have one type to catch.
        throw SaveDataError(std::string(typeName<T>()) + ": not a MessagePack record (" + e.what() + ")");
    }
}


// Creates the code that the extern template lines of the header promise. A new record type needs a
// write, a read and an entry in both lists; #T makes the class name its record name.
#define CATNAP_RECORD(T)                                      \
    template <> const char* RecordCodec::typeName<T>() { return #T; } \
    template std::string RecordCodec::pack<T>(const T&);      \
    template T RecordCodec::unpack<T>(std::string_view);
CATNAP_RECORD(ProgressData)
CATNAP_RECORD(ScoreData)
CATNAP_RECORD(ScoreItem)
CATNAP_RECORD(ResumeData)
CATNAP_RECORD(SquareItem)
CATNAP_RECORD(BlockItem)
CATNAP_RECORD(GameMetaData)
#undef CATNAP_RECORD
