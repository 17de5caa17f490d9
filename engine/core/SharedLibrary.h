#pragma once
#include <string>
#include <vector>

namespace engine {

/// A shared library opened while the game runs rather than linked, for libraries the first
/// frame does not need (the sound mixer, HTTP): the dynamic loader then has less to link
/// before `main`. A library stays loaded until the process ends; opening it again only
/// finds the loaded one.
class SharedLibrary {
public:
    /// The first of `names` (sonames, in order of preference) that loads. When none does,
    /// `loaded()` is false and `error()` names them with the loader's reason.
    static SharedLibrary open(const std::vector<std::string>& names);

    bool loaded() const { return handle_ != nullptr; }
    /// Why the library or the last symbol asked for could not be had ("" when all went well).
    const std::string& error() const { return error_; }
    /// The file name it was opened by.
    const std::string& name() const { return name_; }

    /// Points `function` at the library's `symbol`; false (and `error()` says which) when
    /// the library is not loaded or has no such symbol. `Function` is a function pointer
    /// type, normally `decltype(&symbol)` from the library's own header.
    template <class Function>
    bool resolve(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(address(symbol));
        return function != nullptr;
    }

private:
    void* address(const char* symbol);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

}  // namespace engine
