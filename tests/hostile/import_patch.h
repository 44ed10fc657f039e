#ifndef QK_TESTS_HOSTILE_IMPORT_PATCH_H
#define QK_TESTS_HOSTILE_IMPORT_PATCH_H

// Points this program's import of the named function of the named DLL at the
// replacement, so that every call the program makes reaches the replacement.
// Returns the function that was imported, or null when there is no such import.
void* ReplaceImport(const char* dllName, const char* functionName, void* replacement);

#endif
