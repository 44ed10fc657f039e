/*
 * Lists each sprite's bitmap and colour key, three entries per colour and the clear sprite last.
 */
#include "presentation/sprite_table.h"

#include "resources/resource_ids.h"

// BlockSprite, NextSprite and FlashSprite compute indices into this order: NextSprite(2) is 3 * 1
// + 1 = 4, IDB_NEXT_2.
const SpriteTableEntry spriteTable[SpriteCount] = {
    {IDB_BLOCK_1, true}, {IDB_NEXT_1, true}, {IDB_FLASH_1, false},
    {IDB_BLOCK_2, true}, {IDB_NEXT_2, true}, {IDB_FLASH_2, false},
    {IDB_BLOCK_3, true}, {IDB_NEXT_3, true}, {IDB_FLASH_3, false},
    {IDB_BLOCK_4, true}, {IDB_NEXT_4, true}, {IDB_FLASH_4, false},
    {IDB_BLOCK_5, true}, {IDB_NEXT_5, true}, {IDB_FLASH_5, false},
    {IDB_CLEAR, false},
};
