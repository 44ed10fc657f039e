#ifndef QK_RECORDING_NAME_RULE_H
#define QK_RECORDING_NAME_RULE_H

#include <string>

// The one rule for a player's name, wherever one is taken (the table's entries, the name a
// recording carries, the page's name field): 1 to NameLimit bytes of UTF-8, not only spaces,
// with no control character (C0, DEL or C1), no bidirectional mark, embedding, override or
// isolate, no line or paragraph separator and no code point Unicode leaves unassigned. Each of
// these can make a name show as something other than what it is, or break the table's rows.
// Empty when name is one; else why not, as a sentence's end ("the name holds ...").
std::string NameProblem(const std::string& name);

#endif
