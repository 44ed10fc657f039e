#ifndef QK_TESTS_GAME_RECORD_FILES_H
#define QK_TESTS_GAME_RECORD_FILES_H

#include <string>

#include "game/high_score_record.h"

// The record file in the working directory, and the new file a save writes before it
// replaces the record, as the tests of loading and saving read, write and remove them.
extern const std::string TemporaryRecordName;

// The file's bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);
// Replaces the file with the bytes.
void WriteAll(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Removes the record file and the new one, whichever there are.
void RemoveRecordFiles();

// The record's 36 bytes as they stand in memory and in the file.
std::string Bytes(const HighScoreRecord& record);

#endif
