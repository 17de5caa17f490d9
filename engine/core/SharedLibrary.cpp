/*
 * Opens the first library in a list that the dynamic loader accepts and looks up symbols in it.
 * Failures are kept as text in error_ instead of being thrown.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary SharedLibrary::open(const std::vector<std::string>& names) {
    SharedLibrary library;
    std::string tried;
    for (const auto& name : names) {
        // Bound now, so that a missing symbol shows here rather than as a crash mid-game.
        if (void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            library.handle_ = handle;
            library.name_ = name;
            return library;
        }
        const char* reason = ::dlerror();
        tried += (tried.empty() ? "" : "; ") + (reason ? std::string(reason) : name);
    }
    // Reached only when no name loaded; the reasons are joined with "; " in the order tried.
    library.error_ = tried.empty() ? "no library name given" : tried;
    return library;
}

void* SharedLibrary::address(const char* symbol) {
    // error_ is left alone here, so it still tells why opening failed.
    if (!handle_) return nullptr;
    ::dlerror();
    void* found = ::dlsym(handle_, symbol);
    if (!found) error_ = name_ + " has no " + symbol;
    return found;
}

}  // namespace engine
