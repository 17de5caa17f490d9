/*
 * Pins down the MessagePack form of the saved records, in many places byte by byte. Records go
 * through pack and unpack for round trips, toHex shows what was written, and hexBytes feeds
 * hand-written input to the decoder. A record is an array whose elements are its fields by
 * position, which is what lets shorter and longer arrays load. Dates change between local time and
 * UTC on the way, so the expected bytes depend on the time zone of the process. Input that cannot
 * be decoded and values that cannot be stored both end in SaveDataError.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Bytes.h"
#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/SaveDataError.h"

namespace {

// Compares with the record's own ==, so a field left out of that comparison would not be checked
// here. The packed bytes are printed on a mismatch.
template <typename T>
void expectRoundTrip(const T& record) {
    EXPECT_EQ(RecordCodec::unpack<T>(RecordCodec::pack(record)), record) << toHex(RecordCodec::pack(record));
}

class RecordCodecTest : public SaveDirTest {};

TEST_F(RecordCodecTest, EveryRecordComesBackAsItWasWritten) {
    expectRoundTrip(ProgressData());
    expectRoundTrip(samples::progress());
    // The edges of the 32-bit fields. 0x80000000 is the bit of cat 32 alone, which a signed
    // reading would turn negative or refuse.
    ProgressData extremes;
    extremes.catLevel = INT32_MIN;
    extremes.catsOpened = UINT32_MAX;
    extremes.catsInfoRead = 0x80000000u;
    extremes.itemChangeCount = INT32_MAX;
    extremes.hasItemBackUsed = true;
    expectRoundTrip(extremes);

    expectRoundTrip(ScoreData());
    expectRoundTrip(samples::scores());
    expectRoundTrip(ScoreItem(7, engine::DateTime{2026, 1, 2, 3, 4, 5, 0}));
    expectRoundTrip(ScoreItem());

    expectRoundTrip(ResumeData());
    expectRoundTrip(samples::resume());
    expectRoundTrip(SquareItem(1, -1, false));
    expectRoundTrip(BlockItem(2, 3, 22, true));

    expectRoundTrip(GameMetaData());
    expectRoundTrip(samples::meta());
    GameMetaData last;
    last.CloseAppDate = RecordDateTime::MaxValue;
    expectRoundTrip(last);
}

// Integers take the shortest MessagePack form of their value.
TEST_F(RecordCodecTest, IntegersUseTheirShortestForm) {
    // Values from 0 up take the unsigned forms: one byte up to 7f, then cc, cd and ce with 1, 2
    // and 4 bytes. Negative ones take a single byte down to -32, then d0, d1 and d2. So 128 is cc
    // 80 and not the longer signed d1 00 80.
    const struct {
        int value;
        const char* bytes;
    } cases[] = {
        {0, "00"},          {127, "7f"},          {128, "cc 80"},
        {255, "cc ff"},     {256, "cd 01 00"},    {65535, "cd ff ff"},
        {65536, "ce 00 01 00 00"},                {INT32_MAX, "ce 7f ff ff ff"},
        {-1, "ff"},         {-32, "e0"},          {-33, "d0 df"},
        {-128, "d0 80"},    {-129, "d1 ff 7f"},   {-32768, "d1 80 00"},
        {-32769, "d2 ff ff 7f ff"},               {INT32_MIN, "d2 80 00 00 00"},
    };
    for (const auto& c : cases) {
        ScoreItem item;
        item.score = c.value;
        // A default item has no date text, so the integer stands alone between 92, an array of
        // two, and a0, the empty string.
        EXPECT_EQ(toHex(RecordCodec::pack(item)), "92 " + std::string(c.bytes) + " a0") << c.value;
    }
    ProgressData p;
    p.catsOpened = 0xffffffffu;
    p.catsInfoRead = 200;
    const std::string bytes = RecordCodec::pack(p);
    // Skips dc 00 12, the version, the level and two nils: 3 + 1 + 1 + 2 = 7 bytes. The next seven
    // are the two bit sets, ce with four bytes and cc c8 for 200.
    EXPECT_EQ(toHex(bytes.substr(7, 7)), "ce ff ff ff ff cc c8") << "unsigned bit sets";
}

TEST_F(RecordCodecTest, SmallRecordsHaveTheseExactBytes) {
    // dc 00 12 is the header for 18 elements, since the one-byte header ends at 9f for 15. In the
    // last row cd 01 2c is 256 + 44 = 300, and b2 opens a text of 18 characters, "2026/12/23
    // 8:30:00", whose hour has no leading zero.
    const struct {
        const char* what;
        std::string packed;
        const char* bytes;
    } cases[] = {
        {"new progress: nil in the reserved slots, 0 and false where reserved values are written",
         RecordCodec::pack(ProgressData()), "dc 00 12 01 00 c0 c0 00 00 c2 02 ff 00 00 c2 c2 c2 c0 c0 c2 c2"},
        {"new scores: no last score is nil, the empty ranking an empty array", RecordCodec::pack(ScoreData()),
         "94 01 c0 90 00"},
        {"new resume: three empty lists", RecordCodec::pack(ResumeData()),
         "9f 00 00 00 00 c2 c2 c2 c2 c2 90 90 90 c2 00 c2"},
        {"new meta data: never as a 12-byte timestamp of year 1", RecordCodec::pack(GameMetaData()),
         "93 00 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 00"},
        {"a square", RecordCodec::pack(SquareItem(2, -1, false)), "93 02 ff c2"},
        {"a piece", RecordCodec::pack(BlockItem(1, 3, 22, true)), "94 01 03 16 c3"},
        {"a score with its date text", RecordCodec::pack(ScoreItem(300, engine::DateTime{2026, 12, 23, 8, 30, 0, 0})),
         "92 cd 01 2c b2 32 30 32 36 2f 31 32 2f 32 33 20 38 3a 33 30 3a 30 30"},
    };
    for (const auto& c : cases) EXPECT_EQ(toHex(c.packed), c.bytes) << c.what;
}

// Date-times are stored as the timestamp extension in UTC, in the smallest of its three forms.
TEST_F(RecordCodecTest, DateTimesUseTheSmallestTimestampForm) {
    // Whole seconds that fit 32 bits take d6. A fraction, or seconds of up to 34 bits, takes d7,
    // with the nanoseconds in the upper 30 bits: 250 ms is 250000000, times 4 for its place above
    // bit 34, which gives 3b 9a ca 00. The 2106 row is exactly 2^32 seconds. Later moments and
    // those before 1970 take c7 0c, four bytes of nanoseconds and eight of signed seconds.
    const struct {
        engine::DateTime local;
        const char* timestamp;
    } cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, "d6 ff 00 00 00 00"},
        {{2026, 12, 23, 8, 30, 0, 0}, "d6 ff 6b 2b 86 88"},
        {{2026, 12, 23, 8, 30, 0, 250}, "d7 ff 3b 9a ca 00 6b 2b 86 88"},
        {{2106, 2, 7, 6, 28, 16, 0}, "d7 ff 00 00 00 01 00 00 00 00"},
        {{2515, 1, 1, 0, 0, 0, 0}, "c7 0c ff 00 00 00 00 00 00 00 04 01 1c a9 80"},
        {{1969, 12, 31, 23, 59, 59, 0}, "c7 0c ff 00 00 00 00 ff ff ff ff ff ff ff ff"},
    };
    for (const auto& c : cases) {
        GameMetaData m;
        m.CloseAppDate = c.local;
        const std::string bytes = RecordCodec::pack(m);
        // Cuts off the array header and the first count in front and the last count behind, one
        // byte each while both counts are 0, which leaves the timestamp alone.
        EXPECT_EQ(toHex(bytes.substr(2, bytes.size() - 3)), c.timestamp) << c.local.toString();
        EXPECT_EQ(RecordCodec::unpack<GameMetaData>(bytes).CloseAppDate, c.local) << c.local.toString();
    }
}

TEST_F(RecordCodecTest, DateTimesAreStoredInUtcAndReadBackInTheLocalZone) {
    // POSIX zone strings count the offset westwards, so JST-9 is nine hours ahead of UTC.
    useTimeZone("JST-9");
    GameMetaData m;
    m.CloseAppDate = engine::DateTime{2026, 12, 23, 17, 30, 0, 0};
    const std::string inTokyo = RecordCodec::pack(m);
    EXPECT_EQ(toHex(inTokyo.substr(2, 6)), "d6 ff 6b 2b 86 88") << "08:30 UTC";
    EXPECT_EQ(RecordCodec::unpack<GameMetaData>(inTokyo), m);

    useTimeZone("UTC0");
    EXPECT_EQ(RecordCodec::unpack<GameMetaData>(inTokyo).CloseAppDate, (engine::DateTime{2026, 12, 23, 8, 30, 0, 0}))
        << "the same moment, seen from another zone";

    // One zone ahead of UTC, one behind it and UTC itself. Converted from JST-9, the first moment
    // of year 1 would move nine hours back into year 0, which cannot be stored, so MinValue must
    // give the same bytes in each zone.
    for (const char* tz : {"JST-9", "EST5EDT", "UTC0"}) {
        useTimeZone(tz);
        EXPECT_EQ(toHex(RecordCodec::pack(GameMetaData())), "93 00 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 00")
            << "never is stored unconverted in " << tz;
        EXPECT_EQ(RecordCodec::unpack<GameMetaData>(RecordCodec::pack(GameMetaData())).CloseAppDate,
                  RecordDateTime::MinValue)
            << tz;
        GameMetaData last;
        last.CloseAppDate = RecordDateTime::MaxValue;
        // In EST5EDT, five hours behind UTC, the last moment of 9999 would fall in the year 10000
        // UTC. It is held at 23:59:59.999 UTC instead and so reads back as 18:59:59.999. In the
        // other two zones the UTC moment still lies within 9999 and comes back unchanged.
        const engine::DateTime back = RecordCodec::unpack<GameMetaData>(RecordCodec::pack(last)).CloseAppDate;
        if (std::string(tz) == "EST5EDT")
            EXPECT_EQ(back, (engine::DateTime{9999, 12, 31, 18, 59, 59, 999})) << "west of UTC the last storable moment";
        else
            EXPECT_EQ(back, last.CloseAppDate) << tz;
    }
}

// Other versions of a record: fields past a shorter array are zero (not the constructor
// defaults); elements past the last key are skipped, whatever they hold.
TEST_F(RecordCodecTest, ShorterAndLongerArraysLoad) {
    // The array ends at helpHasSeen. The item counts behind it read as 0, where a new record would
    // have 2 and -1.
    ProgressData seven = RecordCodec::unpack<ProgressData>(hexBytes("97 01 03 c0 c0 05 01 c3"));
    EXPECT_EQ(seven.catLevel, 3);
    EXPECT_EQ(seven.catsOpened, 5u);
    EXPECT_EQ(seven.catsInfoRead, 1u);
    EXPECT_TRUE(seven.helpHasSeen);
    EXPECT_EQ(seven.itemChangeCount, 0);
    EXPECT_EQ(seven.itemBackCount, 0);
    EXPECT_EQ(seven.gamesPlayed, 0);

    // 90 is an empty array, which is a valid record with even its version at 0; having no bytes at
    // all is an error.
    ProgressData none = RecordCodec::unpack<ProgressData>(hexBytes("90"));
    EXPECT_EQ(none.currentVersion, 0);
    EXPECT_EQ(none.itemChangeCount, 0);

    // 20 elements: the known 18, then a map and a string from some later version.
    const std::string longer = hexBytes("dc 00 14 01 04 c0 c0 07 00 c2 02 ff 09 00 c2 c2 c2 c0 c0 c2 c3 81 a1 78 01 a3 6e 65 77");
    ProgressData p = RecordCodec::unpack<ProgressData>(longer);
    EXPECT_EQ(p.catLevel, 4);
    EXPECT_EQ(p.catsOpened, 7u);
    EXPECT_EQ(p.gamesPlayed, 9);
    EXPECT_TRUE(p.hasCompleteDialogSeen);

    ScoreData s = RecordCodec::unpack<ScoreData>(hexBytes("92 01 c0"));
    EXPECT_FALSE(s.lastScore.has_value());
    EXPECT_TRUE(s.ranking.empty());
    EXPECT_EQ(s.accumulatedScore, 0);

    // The third element is itself an array, 93 01 02 03, and has to be skipped together with its
    // contents.
    ScoreItem withExtra = RecordCodec::unpack<ScoreItem>(hexBytes("93 05 a1 64 93 01 02 03"));
    EXPECT_EQ(withExtra.score, 5);
    EXPECT_EQ(withExtra.date, "d");

    // A missing date becomes MinValue, the "never" of a new record, and not a timestamp of zero,
    // which would be 1970.
    GameMetaData m = RecordCodec::unpack<GameMetaData>(hexBytes("91 05"));
    EXPECT_EQ(m.CloseToOpenAppCount, 5);
    EXPECT_EQ(m.CloseAppDate, RecordDateTime::MinValue);
    EXPECT_EQ(m.TotalGameCount, 0);

    // 9a holds ten elements, indexes 0 … 9. The nil at index 9 stands where the opened cats
    // belong, and the lists after it are absent altogether.
    ResumeData r = RecordCodec::unpack<ResumeData>(hexBytes("9a 00 01 02 03 c3 c2 c2 c2 c2 c0"));
    EXPECT_EQ(r.score, 2);
    EXPECT_TRUE(r.openedCats.empty()) << "a nil list reads as empty";
    EXPECT_TRUE(r.squareItems.empty());

    EXPECT_EQ(RecordCodec::unpack<SquareItem>(hexBytes("93 01 05 c3 ff ff")), SquareItem(1, 5, true))
        << "bytes after the record are ignored";
}

TEST_F(RecordCodecTest, ReservedSlotsAreSkippedWhateverTheyHold) {
    // Slots 2, 3, 10, 13, 14, 15, 16 hold a string, a map, a float, an int, an array, binary and nil.
    const std::string bytes = hexBytes(
        "dc 00 12 01 02 a1 78 80 00 00 c2 02 ff 00 cb 3f f0 00 00 00 00 00 00 c2 c2 07 91 01 c4 01 00 c0 c3");
    ProgressData p = RecordCodec::unpack<ProgressData>(bytes);
    // The level lies before the reserved slots and the dialog flag is the last element, so both
    // come out right only if each slot was skipped at its exact length.
    EXPECT_EQ(p.catLevel, 2);
    EXPECT_TRUE(p.hasCompleteDialogSeen);
}

// Anything but these shapes is an error that names the place.
TEST_F(RecordCodecTest, WrongShapesAreErrorsThatNameThePlace) {
    const struct {
        const char* what;
        // Several rows lie one step past a limit: ce 80 00 00 00 is INT32_MAX + 1, and d3 with ff
        // ff ff ff 7f ff ff ff is INT32_MIN - 1. In the 64-bit timestamp ee 6b 28 00 is a billion
        // times 4, the first nanosecond count that makes a whole second. The last row is one
        // second before year 1.
        const char* bytes;
        // The expected start of the message: the record type, the key of the field, then the index
        // in a list and the key inside that entry. ScoreData[2][0][0] is the ranking, its first
        // entry, and that entry's score. Trouble with the record as a whole names the type alone.
        const char* where;
        // A plain function pointer, so that rows for different record types fit one table; the AS
        // lambdas capture nothing and therefore convert to it.
        bool (*decode)(const std::string&);
    } cases[] = {
#define AS(T) [](const std::string& b) { return RecordCodec::unpack<T>(b), true; }
        {"no bytes", "", "ProgressData", AS(ProgressData)},
        {"cut short", "dc 00 12 01", "ProgressData", AS(ProgressData)},
        {"a nil record", "c0", "ProgressData", AS(ProgressData)},
        {"not an array", "05", "ProgressData", AS(ProgressData)},
        {"a map for a record", "81 00 01", "ProgressData", AS(ProgressData)},
        {"a string for an int", "92 01 a0", "ProgressData[1]", AS(ProgressData)},
        {"nil for an int", "92 01 c0", "ProgressData[1]", AS(ProgressData)},
        {"a float for an int", "92 01 ca 3f 80 00 00", "ProgressData[1]", AS(ProgressData)},
        {"an int beyond int32", "92 01 ce 80 00 00 00", "ProgressData[1]", AS(ProgressData)},
        {"an int below int32", "92 01 d3 ff ff ff ff 7f ff ff ff", "ProgressData[1]", AS(ProgressData)},
        {"a negative bit set", "95 01 00 c0 c0 ff", "ProgressData[4]", AS(ProgressData)},
        {"a bit set beyond 32 bits", "95 01 00 c0 c0 cf 00 00 00 01 00 00 00 00", "ProgressData[4]", AS(ProgressData)},
        {"an int for a bool", "97 01 00 c0 c0 00 00 01", "ProgressData[6]", AS(ProgressData)},
        {"nil for a bool", "97 01 00 c0 c0 00 00 c0", "ProgressData[6]", AS(ProgressData)},
        {"an int for a string", "92 01 05", "ScoreItem[1]", AS(ScoreItem)},
        {"an int for the last score", "92 01 05", "ScoreData[1]", AS(ScoreData)},
        {"a string for the ranking", "93 01 c0 a0", "ScoreData[2]", AS(ScoreData)},
        {"a nil entry in the ranking", "93 01 c0 91 c0", "ScoreData[2][0]", AS(ScoreData)},
        {"a bad field in a ranking entry", "93 01 c0 91 92 a0 a0", "ScoreData[2][0][0]", AS(ScoreData)},
        {"a nil cat in the opened cats", "9a 00 00 00 00 c2 c2 c2 c2 c2 91 c0", "ResumeData[9][0]", AS(ResumeData)},
        {"a number for a square", "9b 00 00 00 00 c2 c2 c2 c2 c2 90 91 05", "ResumeData[10][0]", AS(ResumeData)},
        {"an int for a date", "92 00 05", "GameMetaData[1]", AS(GameMetaData)},
        {"another extension type", "92 00 d6 05 00 00 00 00", "GameMetaData[1]", AS(GameMetaData)},
        {"a timestamp of 2 bytes", "92 00 d5 ff 00 00", "GameMetaData[1]", AS(GameMetaData)},
        {"a timestamp of 16 bytes", "92 00 d8 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", "GameMetaData[1]",
         AS(GameMetaData)},
        {"a billion nanoseconds (64-bit form)", "92 00 d7 ff ee 6b 28 00 00 00 00 00", "GameMetaData[1]",
         AS(GameMetaData)},
        {"a billion nanoseconds (96-bit form)", "92 00 c7 0c ff 3b 9a ca 00 00 00 00 00 00 00 00 00", "GameMetaData[1]",
         AS(GameMetaData)},
        {"a moment after the year 9999", "92 00 c7 0c ff 00 00 00 00 00 00 00 3a ff f4 41 80", "GameMetaData[1]",
         AS(GameMetaData)},
        {"a moment before the year 1", "92 00 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 08 ff", "GameMetaData[1]",
         AS(GameMetaData)},
#undef AS
    };
    for (const auto& c : cases) {
        try {
            c.decode(hexBytes(c.bytes));
            // Reached only when decode returns. An exception of another type is not caught below
            // and fails the whole test.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const SaveDataError& e) {
            // Searching backwards from position 0 can match only at the start, so 0 means the
            // message begins with the place. A row that names just the type would also accept a
            // message with an index after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

TEST_F(RecordCodecTest, ADateThatIsNoDateIsNotWritten) {
    // Years 0 and 10000 lie just outside 1 … 9999. February 30 and hour 24 are in here because a
    // conversion in the manner of mktime would roll them over to March 2 and the next midnight
    // without an error.
    for (engine::DateTime bad : {engine::DateTime{0, 12, 31, 0, 0, 0, 0}, engine::DateTime{10000, 1, 1, 0, 0, 0, 0},
                                 engine::DateTime{2026, 2, 30, 0, 0, 0, 0}, engine::DateTime{2026, 1, 1, 24, 0, 0, 0}}) {
        GameMetaData m;
        m.CloseAppDate = bad;
        EXPECT_THROW(RecordCodec::pack(m), SaveDataError) << bad.toString();
    }
}

TEST_F(RecordCodecTest, NothingIsWrittenThatCouldNotBeReadBack) {
    ResumeData r;
    // The limit is inclusive: a list of exactly MaxArrayLength still makes the round trip, and one
    // element more makes pack throw, so an oversized list is stopped before it reaches a file.
    r.openedCats.assign(RecordCodec::MaxArrayLength, 1);
    expectRoundTrip(r);
    r.openedCats.push_back(1);
    EXPECT_THROW(RecordCodec::pack(r), SaveDataError);
    ScoreData s;
    s.ranking.resize(RecordCodec::MaxArrayLength + 1);
    EXPECT_THROW(RecordCodec::pack(s), SaveDataError);
    ScoreItem longDate;
    // Text follows the same rule and is refused at one character past its limit.
    longDate.date.assign(RecordCodec::MaxStringLength + 1, '1');
    EXPECT_THROW(RecordCodec::pack(longDate), SaveDataError);
}

}  // namespace
