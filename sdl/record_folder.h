#ifndef QK_SDL_RECORD_FOLDER_H
#define QK_SDL_RECORD_FOLDER_H

#include <string>

// Where the native program keeps its record: the user's data folder of the game,
// ${XDG_DATA_HOME}/quorlenix-kavo, or ~/.local/share/quorlenix-kavo when XDG_DATA_HOME is
// unset, empty or not absolute (as the base directory rules say to ignore it then).
// Empty when neither gives a place.
std::string RecordFolder(const char* xdgDataHome, const char* home);

// Makes the folder and those above it that are missing; false when it is not a folder after.
bool MakeFolders(const std::string& path);

// A path given on the command line, made absolute against the working directory, so that it
// still names the same file once the program works in the record folder.
std::string AbsolutePath(const std::string& path);

#endif
