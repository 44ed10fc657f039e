/*
 * Works in whole numbers: adding 48 before dividing by 96 turns 143 into 1 and 144 into 2.
 */
#include "shell/dpi_rule.h"

#include "shell/program_options.h"

namespace {

constexpr int normalDpi = 96;

}  // namespace

int ScaleForDpi(int dpi) {
  const int scale = (dpi + normalDpi / 2) / normalDpi;
  if (scale < 1) return 1;
  return scale > largestScale ? largestScale : scale;
}
