#ifndef QK_SERVER_TEXT_CHECKS_H
#define QK_SERVER_TEXT_CHECKS_H

#include <string>

// Whether bytes are UTF-8 text with no control character but tab, carriage return and line feed.
// A name's own rule is recording/name_rule.h, which the page asks too.
bool IsText(const std::string& bytes);

#endif
