// Zip archives: entry names of both packing forms, empty archives, round trips, and unpacking
// that never writes outside the destination folder.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/CryptUtils.h"
#include "base/ZipHelper.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// Packs and unpacks a small source tree in a temporary folder and checks the results with libzip
// itself, so a mistake made the same way in packing and unpacking would still show. SetUp writes
// the tree, the archive readers turn an archive into plain maps and sets for comparison, and
// MakeArchive builds archives whose entry names a normal pack would not give. Failures and
// refusals are observed through the engine log, which a temporary listener filters by message
// type.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, so comparing against non-empty text also
// proves that the file exists.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The facts libzip reports for one entry: checksum and size of the unpacked data, and the
// compression method.
struct Entry {
  std::uint32_t crc = 0;
  std::uint16_t method = 0;
  std::uint64_t size = 0;
};

// Entry name -> what the archive says about it; nothing readable gives an empty map.
std::map<std::string, Entry> Entries(const std::string& archivePath) {
  std::map<std::string, Entry> entries;
  int code = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &code);
  if (!archive) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
    entries[st.name] = {st.crc, st.comp_method, st.size};
  }
  // Closes the archive without writing anything back, which suits a read-only look.
  zip_discard(archive);
  return entries;
}

std::set<std::string> Names(const std::map<std::string, Entry>& entries) {
  std::set<std::string> names;
  for (const auto& [name, e] : entries) names.insert(name);
  return names;
}

// An archive written entry by entry: a name ending in "/" is a folder entry.
void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, data] : entries) {
    if (name.back() == '/') {
      ASSERT_GE(zip_dir_add(archive, name.c_str(), 0), 0) << name;
    } else {
      // The last argument 0 leaves the bytes with the caller and libzip does not copy them, so the
      // entries list has to outlive zip_close, which is when they are read.
      zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
      ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0) << name;
    }
  }
  // Nothing reaches the disk before this call, so a write problem shows up here and not when an
  // entry is added.
  ASSERT_EQ(zip_close(archive), 0);
}

class Zip : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dir_.path() + "/src";
    WriteText(source_ + "/a.txt", "alpha");
    WriteText(source_ + "/sub/b.txt", std::string(5000, 'b'));
    // The length is given because the data starts with a zero byte; without it the string would
    // end there and the file would be empty.
    WriteText(source_ + "/sub/deeper/c.bin", std::string("\0\1\2\3", 4));
    // A folder with no files leaves no entry in the archive, so the expected name sets omit it.
    fs::create_directories(source_ + "/empty");
  }
  // Runs f and returns the messages of the wanted type logged meanwhile, in order.
  std::vector<std::string> Logged(engine::LogType wanted, const std::function<void()>& f) {
    std::vector<std::string> lines;
    auto token = engine::Log::OnMessage().Add([&](const std::string& m, const std::string&, engine::LogType type) {
      if (type == wanted) lines.push_back(m);
    });
    f();
    // The listener holds a reference to the local list, so it must be gone before this function
    // returns.
    engine::Log::OnMessage().Remove(token);
    return lines;
  }
  nztest::TempDir dir_;
  std::string source_;
};

}  // namespace

TEST_F(Zip, FolderEntriesAreRelativeWithForwardSlashes) {
  const std::set<std::string> expected = {"a.txt", "sub/b.txt", "sub/deeper/c.bin"};
  // The folder is given with and without its trailing slash, and both must yield the same root and
  // names. The second pass also writes over the archive of the first.
  for (const std::string& given : {source_, source_ + "/"}) {
    const std::string archive = dir_.path() + "/out.zip";
    ASSERT_TRUE(ZipHelper::CreateZip(given, archive)) << given;
    EXPECT_EQ(ZipHelper::rootPath(), source_ + "/");
    const auto entries = Entries(archive);
    EXPECT_EQ(Names(entries), expected) << given;
    const std::string b = std::string(5000, 'b');
    const Entry& big = entries.at("sub/b.txt");
    // Five thousand equal bytes shrink well, so this entry shows that compression is really in
    // use.
    EXPECT_EQ(big.method, ZIP_CM_DEFLATE);
    EXPECT_EQ(big.size, 5000u);
    EXPECT_EQ(big.crc, static_cast<std::uint32_t>(CryptUtils::CRC32(std::vector<std::uint8_t>(b.begin(), b.end()))));
  }
  // An archive written inside the folder it packs leaves its older self out.
  ASSERT_TRUE(ZipHelper::CreateZip(source_, source_ + "/self.zip"));
  // Only this second pack finds self.zip already in the folder, so it is the one that shows the
  // exclusion.
  ASSERT_TRUE(ZipHelper::CreateZip(source_, source_ + "/self.zip"));
  EXPECT_EQ(Names(Entries(source_ + "/self.zip")), expected);
}

TEST_F(Zip, ListEntriesAreRelativeToTheParent) {
  const std::vector<std::string> files = {source_ + "/a.txt", source_ + "/sub"};
  struct Row {
    std::string parent;
    std::set<std::string> names;
  };
  // The parent is cut off exactly as given: without its trailing slash the cut ends one character
  // earlier, and "/src/a.txt" leaves "/a.txt" instead of "a.txt".
  for (const Row& r : {Row{source_ + "/", {"a.txt", "sub/b.txt", "sub/deeper/c.bin"}},
                       Row{source_, {"/a.txt", "/sub/b.txt", "/sub/deeper/c.bin"}}}) {
    const std::string archive = dir_.path() + "/list.zip";
    ASSERT_TRUE(ZipHelper::CreateZip(files, r.parent, archive));
    EXPECT_EQ(ZipHelper::rootPath(), r.parent);
    EXPECT_EQ(Names(Entries(archive)), r.names);
  }
}

TEST_F(Zip, EmptyFolderGivesAnEmptyArchive) {
  const std::string archive = dir_.path() + "/empty.zip";
  WriteText(archive, "not an archive yet");  // replaced, not appended to
  ASSERT_TRUE(ZipHelper::CreateZip(source_ + "/empty", archive));
  int code = 0;
  // The stricter consistency check makes libzip reject a file with leftover bytes of the old text.
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  ASSERT_NE(za, nullptr) << code;
  EXPECT_EQ(zip_get_num_entries(za, 0), 0);
  zip_discard(za);
}

TEST_F(Zip, RoundTrip) {
  const std::string archive = dir_.path() + "/round.zip";
  ASSERT_TRUE(ZipHelper::CreateZip(source_, archive));
  const std::string out = dir_.path() + "/out";  // no trailing separator: still the folder itself
  ASSERT_TRUE(ZipHelper::UnzipFile(archive, out));
  for (const char* file : {"a.txt", "sub/b.txt", "sub/deeper/c.bin"}) {
    EXPECT_EQ(ReadText(out + "/" + file), ReadText(source_ + "/" + file)) << file;
  }
  // Joining "out" and "a.txt" without a separator would have produced this name.
  EXPECT_FALSE(fs::exists(dir_.path() + "/outa.txt"));

  // Folder entries make folders; extracting again replaces the files.
  MakeArchive(archive, {{"docs/", ""}, {"docs/readme.txt", "read me"}, {"docs/empty/", ""}});
  // The old text is longer than the new one, so a file written over without being cut short would
  // keep a tail of it.
  WriteText(out + "/docs/readme.txt", "an older and longer text");
  ASSERT_TRUE(ZipHelper::UnzipFile(archive, out + "/"));
  EXPECT_TRUE(fs::is_directory(out + "/docs/empty"));
  EXPECT_EQ(ReadText(out + "/docs/readme.txt"), "read me");
}

TEST_F(Zip, EntriesNeverLeaveTheDestination) {
  const std::string archive = dir_.path() + "/evil.zip";
  const std::string outside = dir_.path() + "/outside";
  fs::create_directories(outside);
  const std::string dest = dir_.path() + "/dest/inner/";
  fs::create_directories(dest);
  // A link inside the destination that points out of it: names such as "link/escape4.txt" look
  // harmless as text, so the folders on disk have to be taken into account too.
  fs::create_directory_symlink(outside, dest + "link");
  MakeArchive(archive, {{"../escape.txt", "x"},
                        {"a/../../escape2.txt", "x"},
                        {"../../outside/escape3.txt", "x"},
                        {"link/escape4.txt", "x"},
                        {"link/made/escape5.txt", "x"},
                        {"/rooted.txt", "kept"},
                        {"ok/../fine.txt", "fine"},
                        {"ok.txt", "ok"}});
  std::vector<std::string> warnings;
  bool done = false;
  warnings = Logged(engine::LogType::Warning, [&] { done = ZipHelper::UnzipFile(archive, dest); });
  // Refused entries are skipped with a warning, and the rest of the archive is still unpacked and
  // counts as success.
  EXPECT_TRUE(done);
  // One warning for each of the five escape entries; "ok/../fine.txt" climbs but stays inside, so
  // it brings none.
  EXPECT_EQ(warnings.size(), 5u);
  EXPECT_EQ(ReadText(dest + "ok.txt"), "ok");
  EXPECT_EQ(ReadText(dest + "fine.txt"), "fine");
  EXPECT_EQ(ReadText(dest + "rooted.txt"), "kept");  // a leading "/" is relative to the destination
  // Checking for an empty folder also catches a "made" folder created on the way to a refused
  // file.
  EXPECT_TRUE(fs::is_empty(outside));
  // From dest/inner one step up lands in dest, two in the temporary folder, so both levels are
  // looked at.
  for (const char* name : {"escape.txt", "escape2.txt", "dest/escape.txt", "dest/escape2.txt"}) {
    EXPECT_FALSE(fs::exists(dir_.path() + "/" + name)) << name;
  }
}

TEST_F(Zip, FailuresAreLoggedAndFalse) {
  const std::string junk = dir_.path() + "/junk.zip";
  WriteText(junk, "this is not an archive");
  struct Row {
    const char* what;
    std::function<bool()> call;
  };
  const Row rows[] = {
      {"missing archive", [&] { return ZipHelper::UnzipFile(dir_.path() + "/none.zip", dir_.path() + "/x/"); }},
      {"not an archive", [&] { return ZipHelper::UnzipFile(junk, dir_.path() + "/x/"); }},
      {"missing folder", [&] { return ZipHelper::CreateZip(dir_.path() + "/nowhere", dir_.path() + "/a.zip"); }},
      {"missing listed file",
       [&] { return ZipHelper::CreateZip({source_ + "/gone.txt"}, source_ + "/", dir_.path() + "/b.zip"); }},
      {"destination folder missing", [&] { return ZipHelper::CreateZip(source_, dir_.path() + "/no/such/c.zip"); }},
  };
  for (const Row& r : rows) {
    // Starts as true so that only a false returned by the call itself can pass.
    bool result = true;
    const auto errors = Logged(engine::LogType::Error, [&] { result = r.call(); });
    EXPECT_FALSE(result) << r.what;
    // Exactly one error per failure: neither silent nor reported again at an outer level.
    EXPECT_EQ(errors.size(), 1u) << r.what;
  }
  EXPECT_FALSE(fs::exists(dir_.path() + "/b.zip"));  // a failed pack leaves no archive
}
