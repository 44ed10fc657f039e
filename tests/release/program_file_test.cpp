// The program file's properties as Windows shows and uses them: its version information and
// its manifest, read back from the built QuorlenixKavo.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives an empty vector both when the size query returns 0 and when the read itself fails, so
// callers have a single failure to test before querying the block.
std::vector<char> ReadVersionInformation(const char* path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoA(path, 0, size, data.data())) data.clear();
  return data;
}

std::string VersionString(std::vector<char>& data, const std::string& name) {
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  UINT length = 0;
  // The length is in bytes. The block can list several language and code page pairs; the check
  // makes sure of one whole pair, and only the first is used.
  if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof *translations) {
    return "(no translation)";
  }
  char key[64];
  // Strings are filed under the pair as eight hex digits: language 0x0409 with code page 1200
  // gives 040904b0. The fixed parts and the terminator take 26 of the 64 bytes, leaving 38 for the
  // name.
  wsprintfA(key, "\\StringFileInfo\\%04x%04x\\%s", translations->language, translations->codePage, name.c_str());
  char* value = nullptr;
  if (!VerQueryValueA(data.data(), key, reinterpret_cast<void**>(&value), &length)) return "(missing)";
  return value;
}

TEST(ProgramFileTest, VersionInformationNamesTheGameAndTheProjectsVersion) {
  std::vector<char> data = ReadVersionInformation(QK_PROGRAM_PATH);
  ASSERT_FALSE(data.empty()) << QK_PROGRAM_PATH << " has no version information";
  EXPECT_EQ(VersionString(data, "FileDescription"), "Quorlenix Kavo");
  EXPECT_EQ(VersionString(data, "ProductName"), "Quorlenix Kavo");
  EXPECT_EQ(VersionString(data, "FileVersion"), QK_PROJECT_VERSION);
  EXPECT_EQ(VersionString(data, "ProductVersion"), QK_PROJECT_VERSION);
  EXPECT_EQ(VersionString(data, "OriginalFilename"), "QuorlenixKavo.exe");

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The major number is in the high word, so 2.5 would be 0x00020005.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(QK_PROJECT_VERSION_MINOR, QK_PROJECT_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ProgramFileTest, TheManifestRunsAsTheUserAndAsksForPerMonitorDpiAwareness) {
  // Mapped as data, so none of the program's code runs.
  HMODULE program = LoadLibraryExA(QK_PROGRAM_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr) << QK_PROGRAM_PATH;
  HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "no manifest for the process";
  const char* text = static_cast<const char*>(LockResource(LoadResource(program, found)));
  // Resource text has no terminator, hence the explicit size. The copy must come before
  // FreeLibrary, which unmaps the bytes.
  const std::string manifest(text, SizeofResource(program, found));
  FreeLibrary(program);
  // Matched literally, so even a change of spacing inside these fragments fails the test.
  for (const char* wanted : {"level=\"asInvoker\"", ">true/pm</dpiAware>", ">PerMonitorV2, PerMonitor</dpiAwareness>",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << "the manifest lacks " << wanted;
  }
}

}  // namespace
