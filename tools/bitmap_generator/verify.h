#ifndef QK_BITMAP_GENERATOR_VERIFY_H
#define QK_BITMAP_GENERATOR_VERIFY_H

#include <string>
#include <vector>

namespace bitmap_generator {

// Reads the bitmaps and the icon below a resources folder, as the program
// and the display code will rely on them, and returns one line per fault.
std::vector<std::string> CheckResourceFolder(const std::string& folder);

}  // namespace bitmap_generator

#endif
