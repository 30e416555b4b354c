// Libraries opened at run time: a missing library or function is reported by name, and a found
// function is called through the type its header declares.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibraryTest, MissingLibraryIsReportedByName) {
  SharedLibrary lib;
  EXPECT_FALSE(lib.Open("libnozzle-no-such-library.so.7"));
  EXPECT_FALSE(lib.isOpen());
  EXPECT_NE(lib.error().find("libnozzle-no-such-library.so.7"), std::string::npos) << lib.error();
  decltype(&::zlibVersion) fn = nullptr;
  EXPECT_FALSE(lib.Resolve(fn, "zlibVersion"));
  EXPECT_EQ(fn, nullptr);
}

TEST(SharedLibraryTest, FunctionsResolveTypedAndMissingOnesAreListed) {
  SharedLibrary lib;
  ASSERT_TRUE(lib.Open("libz.so.1")) << lib.error();
  EXPECT_TRUE(lib.error().empty());
  decltype(&::zlibVersion) version = nullptr;
  ASSERT_TRUE(lib.Resolve(version, "zlibVersion"));
  EXPECT_STREQ(version(), zlibVersion());
  decltype(&::zlibVersion) none = nullptr;
  EXPECT_FALSE(lib.Resolve(none, "nozzle_not_in_zlib"));
  EXPECT_FALSE(lib.Resolve(none, "nozzle_not_there_either"));
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(lib.error().find("nozzle_not_in_zlib, nozzle_not_there_either"), std::string::npos) << lib.error();
  // Reopening the same library keeps it.
  EXPECT_TRUE(lib.Open("libz.so.1"));
  EXPECT_TRUE(lib.isOpen());
}

}  // namespace
}  // namespace engine
