/*
 * Opens a shared library from a list of candidate names and looks functions up into typed
 * pointers. Both tests follow the same order, open, check loaded(), then resolve, and read error()
 * for the text that explains a failed step.
 */
#include <gtest/gtest.h>

#include "engine/core/SharedLibrary.h"

using engine::SharedLibrary;

// The maths library stands in for one the game loads late: every system has it.
TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    auto lib = SharedLibrary::open({"libno-such-library.so.9", "libm.so.6"});
    ASSERT_TRUE(lib.loaded()) << lib.error();
    EXPECT_EQ(lib.name(), "libm.so.6");
    double (*cosine)(double) = nullptr;
    // resolve fills in the pointer passed to it, whose declared type fixes the signature of the
    // call below. The fatal assertion ends the test before a null pointer could be called.
    ASSERT_TRUE(lib.resolve(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    int (*missing)() = nullptr;
    EXPECT_FALSE(lib.resolve(missing, "no_such_function_here"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(lib.error().find("no_such_function_here"), std::string::npos) << lib.error();
}

TEST(SharedLibrary, NoNameThatLoadsSaysWhichWereTried) {
    auto lib = SharedLibrary::open({"libno-such-library.so.9", "libnor-this-one.so.2"});
    EXPECT_FALSE(lib.loaded());
    for (const char* name : {"libno-such-library.so.9", "libnor-this-one.so.2"})
        EXPECT_NE(lib.error().find(name), std::string::npos) << lib.error();
    void (*f)() = nullptr;
    EXPECT_FALSE(lib.resolve(f, "cos")) << "nothing resolves in a library that is not there";
    EXPECT_FALSE(SharedLibrary::open({}).loaded());
}
