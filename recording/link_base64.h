#ifndef QK_RECORDING_LINK_BASE64_H
#define QK_RECORDING_LINK_BASE64_H

#include <string>

// base64url without padding: the letters, digits, '-' and '_', which an address carries as
// they are.
std::string EncodeBase64Url(const std::string& bytes);
// false, with why set, for a character outside the alphabet or a length no encoding has.
bool DecodeBase64Url(const std::string& text, std::string* bytes, std::string* why);

#endif
