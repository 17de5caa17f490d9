#pragma once
#include <stdexcept>

/// A record file that cannot be written, read or decoded. The message names the file
/// and the reason; the caller's record in memory is never touched when one is thrown.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
