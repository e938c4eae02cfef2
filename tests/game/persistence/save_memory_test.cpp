#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/writer.h"
#include "save_slots_fixture.h"
#include "tests/interop/save_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define SUNPATCH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUNPATCH_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using game::FileLoadOutcome;
using sunpatch_test::SaveSlotsTest;
namespace nrbf = engine::nrbf;

// What the process has mapped now, in bytes.
size_t MappedBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  size_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmSize:") {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes * 1024;
}

nrbf::ClassObject& Member(nrbf::ClassObject& owner, const char* name) {
  auto& value = owner.values[static_cast<size_t>(owner.info->IndexOf(name))];
  return static_cast<nrbf::ClassObject&>(*value.object());
}

// A well-formed save whose plants list declares `entries` plants, all but the few it holds
// null, which the format writes in five bytes; `padding` bytes of task id make the file big
// enough for the reader to let such an array through.
std::string Declaring(int32_t entries, size_t padding) {
  game::SaveData record = sunpatch_test::FixtureSave();
  record.completedTasks.push_back(std::string(padding, 't'));
  nrbf::ObjectPtr root = game::SaveFileCodec::ToGraph(record);
  auto& plants = Member(static_cast<nrbf::ClassObject&>(*root), "plants");
  plants.values[1] = nrbf::Value::Int32(entries);
  plants.values[2] = nrbf::Value::Int32(entries);
  static_cast<nrbf::ArrayObject&>(*plants.values[0].object()).lengths = {entries};
  auto written = nrbf::Writer::Write(root);
  EXPECT_TRUE(written.ok()) << written.error;
  return written.bytes;
}

// A file that declares more list entries than it could ever hold loads as damaged, with the
// backup used, without taking memory for the entries: under a limit on the address space of
// a few hundred megabytes (the entries alone would take gigabytes), in a child process.
TEST_F(SaveSlotsTest, AFileDeclaringHugeListsLoadsAsDamagedWithinASmallMemoryBound) {
#ifdef SUNPATCH_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
  struct Case {
    const char* name;
    int32_t entries;
    size_t padding;
  };
  const Case cases[] = {
      {"a billion entries in a small file", 1'000'000'000, 0},
      {"250 million entries in 4 MB", 250'000'000, 4 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller().Load();
    Controller().saveData->money = 321;
    ASSERT_TRUE(Controller().Save());
    ASSERT_TRUE(Controller().Save());
    std::ofstream(Slot(0, "save.dat"), std::ios::binary | std::ios::trunc)
        << Declaring(c.entries, c.padding);

    auto loadUnderLimit = [this] {
      const rlim_t bound = MappedBytes() + (rlim_t{256} << 20);
      const rlimit limit{bound, bound};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
      const auto report = Controller().Load();
      const bool recovered = report.save == FileLoadOutcome::RecoveredFromBackup &&
                             Controller().saveData->money == 321;
      std::fprintf(stderr, "%s\n", report.problems.empty() ? "" : report.problems[0].c_str());
      std::_Exit(recovered ? 0 : 1);
    };
    EXPECT_EXIT(loadUnderLimit(), ::testing::ExitedWithCode(0), "does not load");
  }
}

}  // namespace
