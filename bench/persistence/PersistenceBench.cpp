// Save and load of each record file (encode, encrypt, atomic write with backup, fsync),
// and the in-memory encode and decode alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/persistence/AppDataPath.h"
#include "game/persistence/localSave.h"
#include "tests/game/persistence/SampleRecords.h"

namespace {

/// A private files directory for the whole run.
struct BenchDir {
    // The process id keeps two runs at the same time out of each other's files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("catnap-persistence-bench-" + std::to_string(::getpid()));
    BenchDir() {
        std::filesystem::create_directories(path);
        AppDataPath::setFilesDir(path.string());
    }
    ~BenchDir() {
        // With an error code a failed removal is ignored; the throwing overload would end the
        // program if it threw from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
// Built during static initialization, before main runs the benchmarks, and destroyed at exit, so
// the files directory is set for all of them in whatever order or filter they run.
BenchDir g_dir;

// Left undefined on purpose of the specializations below: a benchmark on a record type without a
// sample and file name fails to compile.
template <typename T>
struct Sample;
template <>
struct Sample<ProgressData> {
    static ProgressData get() { return samples::progress(); }
    static constexpr const char* name = "progress_data";
};
template <>
struct Sample<ScoreData> {
    static ScoreData get() { return samples::scores(); }
    static constexpr const char* name = "score_data";
};
template <>
struct Sample<ResumeData> {
    static ResumeData get() { return samples::resume(); }
    static constexpr const char* name = "resume_data";
};
template <>
struct Sample<GameMetaData> {
    static GameMetaData get() { return samples::meta(); }
    static constexpr const char* name = "glsm";
};

template <typename T>
void SaveEncrypt(benchmark::State& state) {
    // Made once outside the loop, so building the sample is not timed.
    const T record = Sample<T>::get();
    localSave::saveEncrypt(record, Sample<T>::name);  // so that every save also keeps a backup
    for (auto _ : state) localSave::saveEncrypt(record, Sample<T>::name);
    // Size on disk after encryption; compare with `msgpack_bytes` of the same record in Unpack.
    // The save before the loop ensures that there is a file to measure.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(localSave::createPass(Sample<T>::name)));
}

template <typename T>
void LoadEncrypt(benchmark::State& state) {
    // Writes its own file first, untimed, so loading does not depend on SaveEncrypt having run.
    localSave::saveEncrypt(Sample<T>::get(), Sample<T>::name);
    for (auto _ : state) benchmark::DoNotOptimize(localSave::loadEncrypt<T>(Sample<T>::name));
}

template <typename T>
void Pack(benchmark::State& state) {
    const T record = Sample<T>::get();
    // No file is touched here, so the gap to SaveEncrypt for the same record is roughly the cost
    // of encryption and disk work.
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::pack(record));
}

template <typename T>
void Unpack(benchmark::State& state) {
    // Packed once, untimed; each iteration decodes these same bytes into a new record.
    const std::string bytes = RecordCodec::pack(Sample<T>::get());
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::unpack<T>(bytes));
    state.counters["msgpack_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK_TEMPLATE(SaveEncrypt, ProgressData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(SaveEncrypt, ScoreData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(SaveEncrypt, ResumeData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(SaveEncrypt, GameMetaData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LoadEncrypt, ProgressData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LoadEncrypt, ScoreData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LoadEncrypt, ResumeData)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LoadEncrypt, GameMetaData)->Unit(benchmark::kMicrosecond);
// Without a unit these report in the library's default nanoseconds, unlike the microseconds of the
// file benchmarks above.
BENCHMARK_TEMPLATE(Pack, ProgressData);
BENCHMARK_TEMPLATE(Pack, ScoreData);
BENCHMARK_TEMPLATE(Pack, ResumeData);
BENCHMARK_TEMPLATE(Pack, GameMetaData);
BENCHMARK_TEMPLATE(Unpack, ProgressData);
BENCHMARK_TEMPLATE(Unpack, ScoreData);
BENCHMARK_TEMPLATE(Unpack, ResumeData);
BENCHMARK_TEMPLATE(Unpack, GameMetaData);
