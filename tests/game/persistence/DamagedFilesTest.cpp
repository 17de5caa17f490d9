// Damaged record files of every kind: whatever the bytes, a load gives a record or a
// SaveDataError, never a crash, a sanitizer report or an allocation out of proportion.
#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <new>

#include "Bytes.h"
#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "game/persistence/SaveDataError.h"

// ---- the largest single allocation while decoding -------------------------------------
// Under AddressSanitizer its allocator hook sees every malloc and new (the MessagePack
// zone allocates with malloc); without it a replaced operator new sees the C++ ones.
namespace {
// Set only while a loader runs, so the allocations of the test itself do not count.
std::atomic<bool> g_measuring{false};
std::atomic<std::size_t> g_largest{0};

// Keeps a running maximum without a lock. A failed exchange reloads seen: with n = 300 and seen =
// 100, if another thread stores 500 first, seen becomes 500 and the loop ends. It runs inside the
// allocator, so it must not allocate.
void noteAllocation(std::size_t n) {
    if (!g_measuring.load(std::memory_order_relaxed)) return;
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define CATNAP_ASAN_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in a nested condition because a preprocessor without __has_feature could not parse the
// call, even behind a defined() check.
#define CATNAP_ASAN_HOOK 1
#endif
#endif

#ifdef CATNAP_ASAN_HOOK
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace {
void onMalloc(const volatile void*, std::size_t n) { noteAllocation(n); }
// Hooks are installed as a pair, but only the sizes of allocations matter here.
void onFree(const volatile void*) {}
// Installed during static initialization, before a test runs. A result of 0 means the hook was
// refused and nothing would be measured, which is why the tests assert this flag first.
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
constexpr const char* MeterKind = "every malloc and new (sanitizer allocator hook)";
}  // namespace
#else
// new and delete are replaced as a pair, over malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Noted before the allocation is tried, so a huge request counts even when malloc refuses it.
    noteAllocation(n);
    // malloc may return null for 0 bytes, but new has to return a usable pointer, so at least one
    // byte is requested.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced as well, because the compiler may call either one for memory that
// came from the operator above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
namespace {
// The replacement takes effect at link time, so there is no installation that could fail.
const bool g_hooked = true;
constexpr const char* MeterKind = "operator new only (build with the sanitizers to see malloc too)";
}  // namespace
#endif

namespace {

// Loaded means that some record came out, not that it equals the one saved: a damaged value can
// still be a valid value.
enum class Outcome { Loaded, Rejected };

/// One way of loading the bytes of a file: a layout and a record type.
struct Loader {
    // Ends in (encrypted) or (plain). The hostile test searches for that ending to choose the
    // layout, so the two have to change together.
    std::string name;
    std::function<void(std::string_view)> load;
};

template <typename T>
Loader encryptedLoader(const std::string& name) {
    return {name + " (encrypted)", [](std::string_view f) { RecordCodec::unpack<T>(localSave::fromEncryptedLayout(f)); }};
}
template <typename T>
Loader plainLoader(const std::string& name) {
    return {name + " (plain)", [](std::string_view f) { RecordCodec::unpack<T>(localSave::fromPlainLayout(f)); }};
}

// inputs equals loaded plus rejected unless a loader threw something other than SaveDataError;
// that input is counted in inputs alone.
struct Tally {
    std::size_t inputs = 0, loaded = 0, rejected = 0;
};

// Loads the bytes once and sorts the result. Measuring is switched off first on each way out, so
// that building the test's failure messages is not taken for the decoder's allocations.
Outcome run(const Loader& loader, const std::string& bytes, Tally& tally, const std::string& what) {
    ++tally.inputs;
    g_measuring = true;
    try {
        loader.load(bytes);
        g_measuring = false;
        ++tally.loaded;
        return Outcome::Loaded;
    } catch (const SaveDataError& e) {
        g_measuring = false;
        // An error also needs a message worth reading; an empty or one-word text fails here.
        EXPECT_GT(std::strlen(e.what()), 10u) << loader.name << ", " << what;
        ++tally.rejected;
        return Outcome::Rejected;
    } catch (const std::exception& e) {
        g_measuring = false;
        ADD_FAILURE() << loader.name << ", " << what << ": not a SaveDataError: " << e.what();
        // The failure is already recorded. Returning Rejected keeps callers that expect a
        // rejection from reporting the same input again.
        return Outcome::Rejected;
    }
}

// Overwrites four bytes of a copy with v, lowest byte first: 17 becomes 11 00 00 00 and -1 becomes
// ff ff ff ff. The shift is done on the unsigned value, and at + 4 must not exceed the size.
std::string withInt32(std::string bytes, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
    return bytes;
}

/// A real saved file and the loader that reads it.
struct Saved {
    Loader loader;
    std::string file;
    // Also used as an index into the two tallies, where false is plain and true is encrypted.
    bool encrypted;
};

class DamagedFilesTest : public SaveDirTest {
protected:
    // Saves each sample in both layouts through the real save functions and reads the files back,
    // so the damage starts from what the game would write.
    std::vector<Saved> savedFiles() {
        std::vector<Saved> out;
        // Generic, so that the type of the record passed in selects the matching loader templates.
        auto add = [&](const auto& record, const std::string& name) {
            using T = std::decay_t<decltype(record)>;
            localSave::saveEncrypt(record, name);
            out.push_back({encryptedLoader<T>(name), fileBytes(localSave::createPass(name)), true});
            localSave::save(record, name + "_plain");
            out.push_back({plainLoader<T>(name), fileBytes(localSave::createPass(name + "_plain")), false});
        };
        add(samples::progress(), "progress_data");
        add(samples::scores(), "score_data");
        add(samples::resume(), "resume_data");
        add(samples::meta(), "glsm");
        return out;
    }
};

// Takes each saved file through every shorter length, one extra byte, every single-bit flip and a
// set of wrong lengths. The allocation limit is checked once at the end, over all of these inputs.
TEST_F(DamagedFilesTest, EveryDamagedFileIsAClearErrorAndNothingElse) {
    ASSERT_TRUE(g_hooked);
    Tally layouts[2];  // plain, encrypted
    g_largest = 0;
    for (const Saved& s : savedFiles()) {
        Tally& tally = layouts[s.encrypted];
        // The untouched file has to load first; otherwise the rejections that follow would prove
        // nothing about the damage.
        ASSERT_EQ(run(s.loader, s.file, tally, "as saved"), Outcome::Loaded) << s.loader.name;
        EXPECT_EQ(run(s.loader, "", tally, "empty"), Outcome::Rejected) << s.loader.name;

        // Covers each proper prefix, from no bytes to all but the last one, so a cut inside a
        // field and a cut between fields are both tried.
        for (std::size_t cut = 0; cut < s.file.size(); ++cut)
            EXPECT_EQ(run(s.loader, s.file.substr(0, cut), tally, "cut"), Outcome::Rejected)
                << s.loader.name << " cut at " << cut;
        EXPECT_EQ(run(s.loader, s.file + "x", tally, "one byte more"), Outcome::Rejected) << s.loader.name;

        // Any bit may flip; a flip inside a length field must be caught by that field's check.
        const std::vector<std::size_t> lengthFields = s.encrypted ? std::vector<std::size_t>{0, 20} : std::vector<std::size_t>{0};
        for (std::size_t bit = 0; bit < s.file.size() * 8; ++bit) {
            std::string flipped = s.file;
            // Bit 163, for example, is in byte 20 (163 / 8) under the mask 1 << 3, which puts it
            // inside the second length field of an encrypted file.
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            const Outcome o = run(s.loader, flipped, tally, "bit flip");
            for (std::size_t field : lengthFields) {
                // A flip outside the length fields may go either way, so only flips inside one
                // demand a rejection. The field at 20 covers bytes 20 to 23.
                const bool inField = bit / 8 >= field && bit / 8 < field + 4;
                EXPECT_TRUE(!inField || o == Outcome::Rejected) << s.loader.name << " bit " << bit;
            }
        }

        // One more than the whole file holds, the smallest length that must be too long wherever
        // the field stands. Among the other values, 15 and 17 lie on either side of 16. None of
        // them may equal a sample's true length, or that load would rightly succeed.
        const std::int32_t beyond = static_cast<std::int32_t>(s.file.size()) + 1;
        for (std::size_t field : lengthFields)
            for (std::int32_t v : {-1, 0, 15, 17, beyond, INT32_MAX, INT32_MIN})
                EXPECT_EQ(run(s.loader, withInt32(s.file, field, v), tally, "length"), Outcome::Rejected)
                    << s.loader.name << " length at " << field << " = " << v;
    }
    for (bool encrypted : {true, false})
        std::cout << "[ damaged  ] " << layouts[encrypted].inputs << (encrypted ? " encrypted" : " plain")
                  << " saved files damaged: " << layouts[encrypted].rejected << " rejected, " << layouts[encrypted].loaded
                  << " still decoded to some record\n";
    std::cout << "[ damaged  ] largest allocation " << g_largest.load() << " bytes (" << MeterKind << ")\n";
    EXPECT_LE(g_largest.load(), 64u * 1024u) << "an allocation out of proportion to files under 1 KiB";
}

// Plain MessagePack that reaches the decoder (encrypted with the right key, and in the plain
// layout) but declares far more than it holds, nests without end, or puts wrong types in.
TEST_F(DamagedFilesTest, HostilePlaintextsAreRejectedWithinLimits) {
    // Without a working meter the maximum would stay 0 and the limit at the end would pass
    // unchecked.
    ASSERT_TRUE(g_hooked);
    struct Hostile {
        std::string what;
        // The plaintext alone. It is wrapped in a valid layout later, so the decoder and not the
        // layout check has to refuse it.
        std::string bytes;
    };
    // The descriptions are more than labels: declaresTooMuch below searches them for words such as
    // huge, nested and 65535. The array just over the limit really holds its 1025 elements
    // (0x0401), so it must be refused for its count and not for missing data.
    std::vector<Hostile> hostile = {
        {"array32 of 2^32-1", hexBytes("dd ff ff ff ff")},
        {"array32 of 2^31", hexBytes("dd 80 00 00 00 c0")},
        {"array16 of 65535", hexBytes("dc ff ff c0 c0")},
        {"array16 just over the limit", hexBytes("dc 04 01") + std::string(1025, '\xc0')},
        {"map32 of 2^32-1", hexBytes("df ff ff ff ff")},
        {"map16 of 65535", hexBytes("de ff ff 00 00")},
        {"str32 of 2^32-1", hexBytes("db ff ff ff ff 61")},
        {"bin32 of 2^32-1", hexBytes("c6 ff ff ff ff 00")},
        {"ext32 of 2^32-1", hexBytes("c9 ff ff ff ff ff")},
        {"a huge list inside a record", hexBytes("9f 00 00 00 00 c2 c2 c2 c2 c2 dd ff ff ff ff")},
        {"a huge ranking", hexBytes("94 01 c0 dd 7f ff ff ff")},
        {"a huge date text", hexBytes("92 01 db 7f ff ff ff")},
        {"10,000 nested arrays", std::string(10000, '\x91') + hexBytes("c0")},
        {"10,000 nested maps", [] {
             std::string s;
             // Each step opens a map of one entry with nil as its key, and the next map becomes
             // its value. The final nil closes the innermost one.
             for (int i = 0; i < 10000; ++i) s += hexBytes("81 c0");
             return s + hexBytes("c0");
         }()},
        {"10,000 nested arrays inside a ranking", hexBytes("94 01 c0") + std::string(10000, '\x91') + hexBytes("c0 00")},
        {"10,000 nested arrays in a skipped slot", hexBytes("94 00 00 00") + std::string(10000, '\x91') + hexBytes("c0")},
    };
    // Wrong types in every slot of every record.
    const std::vector<std::pair<const char*, std::string>> values = {
        {"nil", hexBytes("c0")},           {"true", hexBytes("c3")},
        {"-1", hexBytes("ff")},            {"2^32", hexBytes("cf 00 00 00 01 00 00 00 00")},
        {"a float", hexBytes("ca 3f 80 00 00")},  {"a string", hexBytes("a1 78")},
        {"binary", hexBytes("c4 01 00")},  {"an array", hexBytes("91 00")},
        {"a map", hexBytes("81 00 00")},   {"an extension", hexBytes("d4 05 00")},
        {"a timestamp", hexBytes("d6 ff 00 00 00 00")},
    };
    const std::vector<std::pair<const char*, std::string>> records = {
        {"ProgressData", RecordCodec::pack(samples::progress())}, {"ScoreData", RecordCodec::pack(samples::scores())},
        {"ResumeData", RecordCodec::pack(samples::resume())},     {"GameMetaData", RecordCodec::pack(samples::meta())},
    };
    // Replaces one element at a time and keeps the rest genuine, so the decoder gets as far as the
    // changed slot. Each slot is tried with all 11 kinds of value.
    for (const auto& [name, packed] : records) {
        // The real record with one element replaced.
        const msgpack::object_handle real = msgpack::unpack(packed.data(), packed.size());
        // Refers to memory owned by the handle above, which therefore has to outlive the loops.
        // Reading via.array is valid because a packed record is an array at its top level.
        const msgpack::object_array& elements = real.get().via.array;
        for (std::uint32_t slot = 0; slot < elements.size; ++slot)
            for (const auto& [kind, value] : values) {
                msgpack::sbuffer buffer;
                msgpack::packer<msgpack::sbuffer> p(buffer);
                // The element count stays the original one, so the record differs from a real one
                // only in the replaced slot.
                p.pack_array(elements.size);
                for (std::uint32_t i = 0; i < elements.size; ++i) {
                    // The value is already encoded, so it is written raw; packing it would wrap it
                    // in a string.
                    if (i == slot) buffer.write(value.data(), value.size());
                    else p.pack(elements.ptr[i]);
                }
                hostile.push_back({std::string(name) + "[" + std::to_string(slot) + "] = " + kind,
                                   std::string(buffer.data(), buffer.size())});
            }
    }
    // Each extension is placed in the second slot of a three-element array, between 01 and 00. A
    // MessagePack timestamp has 4, 8 or 12 data bytes, so some of these fail by size alone and
    // others by their type or content.
    for (const char* t : {"d4 ff 00", "d5 ff 00 00", "d8 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                          "c7 00 ff", "c7 03 ff 00 00 00", "d7 ff ff ff ff ff 00 00 00 00",
                          "c7 0c ff ff ff ff ff 00 00 00 00 00 00 00 00", "c7 0c ff 00 00 00 00 7f ff ff ff ff ff ff ff",
                          "c7 0c ff 00 00 00 00 80 00 00 00 00 00 00 00", "d6 fe 00 00 00 00"})
        hostile.push_back({std::string("bad timestamp ") + t, hexBytes("93 01") + hexBytes(t) + hexBytes("00")});

    // Each input goes to all eight loaders, so bytes made for one record type are also read as the
    // other three.
    const std::vector<Loader> loaders = {
        encryptedLoader<ProgressData>("progress_data"), encryptedLoader<ScoreData>("score_data"),
        encryptedLoader<ResumeData>("resume_data"),     encryptedLoader<GameMetaData>("glsm"),
        plainLoader<ProgressData>("progress_data"),     plainLoader<ScoreData>("score_data"),
        plainLoader<ResumeData>("resume_data"),         plainLoader<GameMetaData>("glsm"),
    };
    Tally tally;
    g_largest = 0;
    // Counts the strict checks made. If the descriptions stopped matching the searched words, the
    // strict checks would be skipped silently, and the test for more than 0 catches that.
    std::size_t mustFail = 0;
    for (const Hostile& h : hostile) {
        const std::string encrypted = localSave::toEncryptedLayout(h.bytes);
        const std::string plain = localSave::toPlainLayout(h.bytes);
        // Marks the inputs that no loader may accept. The search is for "of 2^" and not "2^",
        // because a slot replaced by the value 2^32 may be one that the decoder skips or
        // tolerates.
        const bool declaresTooMuch = h.what.find("huge") != std::string::npos || h.what.find("of 2^") != std::string::npos ||
                                     h.what.find("65535") != std::string::npos || h.what.find("nested") != std::string::npos ||
                                     h.what.find("over the limit") != std::string::npos ||
                                     h.what.find("bad timestamp") != std::string::npos;
        for (const Loader& l : loaders) {
            const Outcome o = run(l, l.name.find("(plain)") != std::string::npos ? plain : encrypted, tally, h.what);
            if (declaresTooMuch) {
                ++mustFail;
                EXPECT_EQ(o, Outcome::Rejected) << l.name << ": " << h.what;
            }
        }
    }
    std::cout << "[ hostile  ] " << tally.inputs << " hostile plaintexts: " << tally.rejected << " rejected, "
              << tally.loaded << " decoded (wrong types in skipped or tolerant slots); largest allocation "
              << g_largest.load() << " bytes (" << MeterKind << ")\n";
    EXPECT_GT(mustFail, 0u);
    // Some inputs declare close to 4 GiB, so staying within 64 KiB shows that declared sizes are
    // checked before memory is reserved for them.
    EXPECT_LE(g_largest.load(), 64u * 1024u) << "the limits keep every allocation small";
}

}  // namespace
