#pragma once
#include <string>
#include <string_view>

class ProgressData;
class ScoreData;
class ScoreItem;
class ResumeData;
class SquareItem;
class BlockItem;
class GameMetaData;

/// The MessagePack form of the save records. A record is an array whose element i is
/// its field with key i: integers in their shortest form, nil in reserved slots and for
/// a missing record, date-times as the timestamp extension (type −1) in UTC.
///
/// Reading is tolerant of other versions of a record: extra elements are skipped and
/// fields beyond a shorter array read as 0, false, empty or missing (not the constructor
/// defaults). It is strict about everything else: a wrong type, an integer out of range,
/// a bad timestamp, a nil where a record or number belongs, or MessagePack beyond the
/// decoder's limits (sizes and nesting) is a SaveDataError. Bytes after the record are
/// ignored.
///
/// T is one of ProgressData, ScoreData, ScoreItem, ResumeData, SquareItem, BlockItem
/// and GameMetaData.
class RecordCodec {
public:
    template <typename T>
    static std::string pack(const T& record);
    template <typename T>
    static T unpack(std::string_view bytes);
    /// The record type's own name ("ProgressData"), the record name used when none is given.
    template <typename T>
    static const char* typeName();

    /// Limits of the decoder: no record comes near them.
    static constexpr unsigned MaxArrayLength = 1024;
    static constexpr unsigned MaxMapLength = 256;
    static constexpr unsigned MaxStringLength = 4096;
    static constexpr unsigned MaxBinaryLength = 4096;
    static constexpr unsigned MaxExtensionLength = 256;
    static constexpr unsigned MaxDepth = 16;
};

#define CATNAP_RECORD(T)                                   \
    template <>                                            \
    const char* RecordCodec::typeName<T>();                \
    extern template std::string RecordCodec::pack<T>(const T&); \
    extern template T RecordCodec::unpack<T>(std::string_view);
CATNAP_RECORD(ProgressData)
CATNAP_RECORD(ScoreData)
CATNAP_RECORD(ScoreItem)
CATNAP_RECORD(ResumeData)
CATNAP_RECORD(SquareItem)
CATNAP_RECORD(BlockItem)
CATNAP_RECORD(GameMetaData)
#undef CATNAP_RECORD
