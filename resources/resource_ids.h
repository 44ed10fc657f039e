#ifndef QUORLENIX_KAVO_RESOURCE_IDS_H
#define QUORLENIX_KAVO_RESOURCE_IDS_H

/* Shared by the C++ sources, the resource script and the bitmap generator:
   plain #define lines only, so that every resource compiler accepts it. */

#define IDI_MAIN_ICON 101
#define IDR_MAIN_MENU 102

#define IDM_GAME_START 40001
#define IDM_GAME_EXIT 1001

#define IDD_NAME_ENTRY 116
#define IDC_NAME_EDIT 1003
#define IDC_NAME_LABEL (-1)

/* Board and falling-piece faces, by colour 1..5. */
#define IDB_BLOCK_1 111
#define IDB_BLOCK_2 112
#define IDB_BLOCK_3 116
#define IDB_BLOCK_4 113
#define IDB_BLOCK_5 115

/* Next-piece faces: white lines only, black is transparent. */
#define IDB_NEXT_1 119
#define IDB_NEXT_2 120
#define IDB_NEXT_3 121
#define IDB_NEXT_4 122
#define IDB_NEXT_5 123

/* Stars shown while matched cells flash. */
#define IDB_FLASH_1 118
#define IDB_FLASH_2 125
#define IDB_FLASH_3 126
#define IDB_FLASH_4 127
#define IDB_FLASH_5 128

#define IDB_CLEAR 131

/* Spare pictures, not drawn by the game. */
#define IDB_SPARE_STONE_FACE 114
#define IDB_SPARE_HOLLOW_STAR 117
#define IDB_SPARE_SLEEPY_FACE 124

/* Bitmap 111 also carries the palette shared by every bitmap. */
#define IDB_PALETTE_SOURCE IDB_BLOCK_1

#endif
