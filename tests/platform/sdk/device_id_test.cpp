/*
 * Runs DeviceId::LoadOrCreate against a scratch profile folder and checks both the returned value
 * and the files left on disk. Each case puts something in the id file's place, or nothing, makes
 * one or more calls with the same folder, and then reads the folder back. An empty message goes
 * with an uneventful load or first creation, a non-empty one with a replaced file or a folder that
 * cannot be used.
 */
#include "platform/sdk/device_id.h"

#include "platform/sdk/sdk_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace {

using testing::ReadFile;
using testing::TempProfile;
using testing::WriteFile;

TEST(DeviceIdTest, MadeOnceAndReadBackOnLaterRuns) {
  TempProfile profile;
  std::random_device random;
  const DeviceId first = DeviceId::LoadOrCreate(profile.Path(), random);
  EXPECT_TRUE(IsWellFormedDeviceId(first.value)) << first.value;
  EXPECT_EQ(first.message, "");
  // Pins the on-disk format as well as the value: the id followed by a single newline.
  EXPECT_EQ(ReadFile(profile / DeviceId::kFileName), first.value + "\n");

  for (int run = 0; run < 3; ++run) {
    const DeviceId again = DeviceId::LoadOrCreate(profile.Path(), random);
    EXPECT_EQ(again.value, first.value);
    EXPECT_EQ(again.message, "");
  }
  EXPECT_FALSE(std::filesystem::exists(profile / "device_id.tmp"));
}

TEST(DeviceIdTest, AHandWrittenIdIsAcceptedWithOrWithoutANewline) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  // One line ending, LF or CRLF, is tolerated. Two are not, as the malformed list in the next test
  // shows.
  for (const std::string& text : {id, id + "\n", id + "\r\n"}) {
    TempProfile profile;
    WriteFile(profile / DeviceId::kFileName, text);
    std::random_device random;
    const DeviceId read = DeviceId::LoadOrCreate(profile.Path(), random);
    EXPECT_EQ(read.value, id);
    EXPECT_EQ(read.message, "");
  }
}

TEST(DeviceIdTest, AMalformedFileIsMovedAsideAndReplaced) {
  // The entry with the NUL is 16 + 1 + 15 = 32 characters, the right length with one wrong
  // character. The explicit 32 keeps the text after the NUL, and splitting the literal stops
  // "\012" from being read as one octal escape.
  const std::vector<std::string> malformed = {
      "",
      "\n",
      "not an id",
      "0123456789abcdef0123456789abcde",    // 31 characters
      "0123456789abcdef0123456789abcdef0",  // 33
      "0123456789ABCDEF0123456789ABCDEF",   // upper case
      "0123456789abcdef 123456789abcdef",
      " 0123456789abcdef0123456789abcdef",
      "0123456789abcdef0123456789abcdef\n\n",
      "0123456789abcdef0123456789abcdef\nextra",
      std::string("0123456789abcdef\0"
                  "123456789abcdef",
                  32),
      std::string(100000, 'a'),
  };
  for (const std::string& text : malformed) {
    TempProfile profile;
    WriteFile(profile / DeviceId::kFileName, text);
    std::random_device random;
    const DeviceId replaced = DeviceId::LoadOrCreate(profile.Path(), random);
    EXPECT_TRUE(IsWellFormedDeviceId(replaced.value)) << text.substr(0, 40);
    EXPECT_NE(replaced.message, "") << text.substr(0, 40);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the 100000-character case in
    // full.
    EXPECT_TRUE(ReadFile(profile / "device_id.bad-1") == text) << "old file not kept as it was";
    // The replacement sticks.
    const DeviceId next = DeviceId::LoadOrCreate(profile.Path(), random);
    EXPECT_EQ(next.value, replaced.value);
    EXPECT_EQ(next.message, "");
  }
}

TEST(DeviceIdTest, ASecondDamageKeepsTheFirstMovedFileToo) {
  TempProfile profile;
  std::random_device random;
  WriteFile(profile / DeviceId::kFileName, "one");
  DeviceId::LoadOrCreate(profile.Path(), random);
  WriteFile(profile / DeviceId::kFileName, "two");
  DeviceId::LoadOrCreate(profile.Path(), random);
  // The number in the name counts up, so the second bad file does not overwrite the first.
  EXPECT_EQ(ReadFile(profile / "device_id.bad-1"), "one");
  EXPECT_EQ(ReadFile(profile / "device_id.bad-2"), "two");
}

TEST(DeviceIdTest, AProfileThatCannotBeWrittenStillGetsAnIdForThisRun) {
  TempProfile profile;
  const auto notAFolder = profile / "plain_file";
  WriteFile(notAFolder, "x");
  std::random_device random;
  // The "folder" is a regular file, so nothing can be created beneath it.
  const DeviceId id = DeviceId::LoadOrCreate(notAFolder, random);
  EXPECT_TRUE(IsWellFormedDeviceId(id.value));
  EXPECT_NE(id.message, "");
  EXPECT_EQ(ReadFile(notAFolder), "x");
}

TEST(DeviceIdTest, FreshIdsDiffer) {
  std::random_device random;
  const std::string a = MakeDeviceId(random);
  const std::string b = MakeDeviceId(random);
  EXPECT_TRUE(IsWellFormedDeviceId(a));
  EXPECT_TRUE(IsWellFormedDeviceId(b));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace pq
