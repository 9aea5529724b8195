/*
 * Assembles the clock's popup menu as a plain value, with two helpers that fill in the fields of
 * text items and separators.
 */
#include "resources/Kavoli_Dlg.h"
#include "resources/ResourceParts.h"

#include <string>
#include <utility>

namespace {

MenuItemTemplate TextItem(USHORT id, std::string text) {
    return MenuItemTemplate{id, std::move(text), MIS_TEXT, 0, {}};
}

MenuItemTemplate Separator() {
    return MenuItemTemplate{0, {}, MIS_SEPARATOR, MIA_DISABLED, {}};
}

} // namespace

MenuTemplate ClockMenuTemplate() {
    MenuItemTemplate help{MenuHelpId, "~Hilfe", MIS_TEXT | MIS_SUBMENU, MIA_DISABLED, {}};
    // The submenu has to be filled before help is moved into the menu below, as items added
    // afterwards would not reach the template.
    help.submenu = {TextItem(MenuHelpIndexId, "Hilfe ~Inhalt"),
                    TextItem(MenuHelpForHelpId, "~Hilfe für Hilfefunktion")};
    return MenuTemplate{ClockMenuId,
                        {TextItem(MenuSettingsId, "~Einstellungen"), Separator(), std::move(help),
                         Separator(), TextItem(MenuProgramInfoId, "~Programminfo"), Separator(),
                         TextItem(MenuMoonPhasesId, "~Mondphasen"), Separator(),
                         TextItem(MenuCloseId, "~Beenden")}};
}
