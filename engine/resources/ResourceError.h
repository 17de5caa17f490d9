#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A resource that is missing, unreadable or not of the kind asked for.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
