// The machine's description from given sources: os-release and uname for the system, the DMI
// table for the model, cpuinfo for the processor; and the fallbacks when a file is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/DeviceInfo.h"
#include "support/EngineFixture.h"

namespace {

// One simulated machine with its expected descriptions. A path that is absent from the map stands
// for a file that does not exist.
struct Machine {
  const char* name;
  std::map<std::string, std::string> files;  // path under the root -> content
  std::string os, model, processor;
};

TEST(DeviceInfo, DescribesTheMachineFromItsSources) {
  // Two processors repeat the same model name, and the expected result contains it once. The tab
  // before the colon belongs to the key's padding and must not end up in the value.
  const std::string cpuinfo =
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz\n\n"
      "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz\n";
  // The rows walk through the fallbacks. PRETTY_NAME is used if present, otherwise NAME and
  // VERSION are joined, with either kind of quote removed. A product that already begins with its
  // maker is not prefixed again. Without any files, the system comes from uname alone, the model
  // is "Desktop" and the processor is the uname machine.
  const std::vector<Machine> machines = {
      {"a laptop",
       {{"etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"},
        {"sys/class/dmi/id/sys_vendor", "LENOVO\n"},
        {"sys/class/dmi/id/product_name", "20KH002JGE\n"},
        {"proc/cpuinfo", cpuinfo}},
       "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0-18-amd64",
       "LENOVO 20KH002JGE",
       "Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz"},
      {"os-release only under usr/lib, name and version, product naming its maker",
       {{"usr/lib/os-release", "NAME='Fedora Linux'\nVERSION=\"39 (Workstation Edition)\"\n"},
        {"sys/class/dmi/id/sys_vendor", "Dell Inc.\n"},
        {"sys/class/dmi/id/product_name", "Dell Inc. XPS 13\n"}},
       "Fedora Linux 39 (Workstation Edition) / Linux 6.1.0-18-amd64",
       "Dell Inc. XPS 13",
       "x86_64"},
      {"a container: nothing readable", {}, "Linux 6.1.0-18-amd64", "Desktop", "x86_64"},
      {"a maker without a product", {{"sys/class/dmi/id/sys_vendor", "  QEMU  \n"}}, "Linux 6.1.0-18-amd64", "QEMU",
       "x86_64"},
  };
  for (const Machine& m : machines) {
    SCOPED_TRACE(m.name);
    // A new directory for each machine, so files of one row cannot answer for those missing in the
    // next.
    nztest::TempDir root;
    for (const auto& [path, content] : m.files) {
      // The paths in the table are relative on purpose: joining an absolute path with / would
      // discard the root and point at the real system.
      const std::filesystem::path file = std::filesystem::path(root.path()) / path;
      std::filesystem::create_directories(file.parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the sources are read.
      std::ofstream(file) << content;
    }
    DeviceInfo::Sources s;
    s.sysname = "Linux";
    s.release = "6.1.0-18-amd64";
    s.machine = "x86_64";
    s.root = root.path();
    // The 5 extra bytes check that the size is rounded down to 16384 MB. The LL suffix is needed
    // because the product does not fit into a 32-bit int.
    s.memoryBytes = 16LL * 1024 * 1024 * 1024 + 5;
    EXPECT_EQ(DeviceInfo::OperatingSystem(s), m.os);
    EXPECT_EQ(DeviceInfo::DeviceModel(s), m.model);
    EXPECT_EQ(DeviceInfo::ProcessorType(s), m.processor);
    EXPECT_EQ(DeviceInfo::MemoryMB(s), 16384);
  }
}

TEST(DeviceInfo, TheRunningMachineHasASystemAndMemory) {
  const DeviceInfo::Sources s = DeviceInfo::System();
  EXPECT_FALSE(s.sysname.empty());
  EXPECT_GT(DeviceInfo::MemoryMB(s), 0);
  // The rest of the text depends on the machine that runs this, so just the kernel release is
  // looked for.
  EXPECT_NE(DeviceInfo::OperatingSystem(s).find(s.release), std::string::npos);
}

}  // namespace
