/*
 * Gives display tests compile-time integer ids, running from 401 to 408 without gaps, in the form
 * that MAKEINTRESOURCEA takes to name a resource.
 */
#ifndef QK_TESTS_DISPLAY_TEST_BITMAP_IDS_H
#define QK_TESTS_DISPLAY_TEST_BITMAP_IDS_H

// The test-only bitmap resources written by test_bitmaps.cmake.
constexpr int kFourBitResource = 401;
constexpr int kTrueColourResource = 402;
constexpr int kV4HeaderResource = 403;
constexpr int kV5HeaderResource = 404;
constexpr int kOverfullTableResource = 405;
constexpr int kTableToTheEndResource = 406;
constexpr int kCutTableResource = 407;
constexpr int kCutHeaderResource = 408;

#endif
