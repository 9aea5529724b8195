/*
 * Builds the clock frame's key table, where Alt+F4 and F1 give the same command ids as menu items,
 * while Alt+F7 and Shift+F10 have their own.
 */
#include "platform/pm/PmMessages.h"
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

AcceleratorTable ClockAcceleratorTable() {
    return AcceleratorTable{ClockAcceleratorTableId,
                            {
                                {AF_VIRTUALKEY | AF_ALT, VK_F4, MenuCloseId},
                                {AF_VIRTUALKEY | AF_ALT, VK_F7, KeyMoveClockId},
                                {AF_VIRTUALKEY | AF_SHIFT, VK_F10, KeyClockMenuId},
                                {AF_VIRTUALKEY, VK_F1, MenuHelpIndexId},
                            }};
}
