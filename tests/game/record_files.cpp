/*
 * Puts whole files on disk and reads them back as byte strings, so that a test can compare a
 * record in memory with its file by plain string equality.
 */
#include "tests/game/record_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

const std::string TemporaryRecordName = std::string(RecordFileName) + ".tmp";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

void RemoveRecordFiles() {
  // The results are ignored, because either file may be missing already.
  std::remove(RecordFileName);
  std::remove(TemporaryRecordName.c_str());
}

std::string Bytes(const HighScoreRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}
