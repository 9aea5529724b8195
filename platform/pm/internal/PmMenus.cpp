// Menus (WC_MENU) built from menu resources, shown as popup menus.
#include "platform/pm/PmMenus.h"

#include "PmClasses.h"
#include "PmGeometry.h"
#include "PmSession.h"
#include "PmText.h"
#include "PmWindowTable.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"

#include <QAction>
#include <QMenu>
#include <map>

namespace {

// Turns a menu template into a tree of Qt menus and reports back to the owner window. WinLoadMenu
// passes the template through WM_CREATE, where the tree is built and items with an id go into one
// flat map; the MM_ messages read and change them there. WinPopupMenu sets the owner and the
// session's open menu before showing it. A choice is then posted as WM_COMMAND, and hiding the
// menu clears the session entry and sends WM_MENUEND.
class MenuWidget : public QMenu {
public:
    explicit MenuWidget(HWND hwnd) : window(hwnd) {
        connect(this, &QMenu::aboutToHide, this, [this] { Closed(); });
    }

    void Build(const MenuTemplate& menu) {
        clear();
        // clear() deletes the actions the menu owns, so the map must drop its pointers to them as
        // well.
        items.clear();
        AddItems(this, menu.items, true);
    }

    struct Item {
        QAction* action = nullptr; // owned by its menu
        USHORT attribute = 0;
        bool topLevel = false;
    };

    // Returns the entry inside the map, so a changed attribute is kept. An item of a submenu
    // counts as not found unless searchSubmenus is set.
    Item* FindItem(USHORT id, bool searchSubmenus) {
        auto found = items.find(id);
        if (found == items.end() || (!searchSubmenus && !found->second.topLevel)) {
            return nullptr;
        }
        return &found->second;
    }

    static void ApplyAttribute(Item& item) {
        item.action->setEnabled((item.attribute & MIA_DISABLED) == 0);
        // Made checkable at its first check and left so afterwards, because setChecked does
        // nothing on an action that is not checkable.
        if ((item.attribute & MIA_CHECKED) != 0) {
            item.action->setCheckable(true);
        }
        if (item.action->isCheckable()) {
            item.action->setChecked((item.attribute & MIA_CHECKED) != 0);
        }
    }

    // Separators and submenus count too.
    int TopLevelCount() const { return static_cast<int>(actions().size()); }

private:
    void AddItems(QMenu* menu, const std::vector<MenuItemTemplate>& templates, bool topLevel) {
        for (const MenuItemTemplate& itemTemplate : templates) {
            QAction* action = nullptr;
            if ((itemTemplate.style & MIS_SEPARATOR) != 0) {
                action = menu->addSeparator();
            } else if ((itemTemplate.style & MIS_SUBMENU) != 0) {
                QMenu* submenu = menu->addMenu(MnemonicTextForQt(itemTemplate.text));
                // Submenu items share this object's map and signal handler; topLevel false sets
                // them apart.
                AddItems(submenu, itemTemplate.submenu, false);
                action = submenu->menuAction();
            } else {
                action = menu->addAction(MnemonicTextForQt(itemTemplate.text));
                const USHORT id = itemTemplate.id;
                connect(action, &QAction::triggered, this, [this, id] { Chosen(id); });
            }
            Item item{action, itemTemplate.attribute, topLevel};
            ApplyAttribute(item);
            if (itemTemplate.id != 0 && (itemTemplate.style & MIS_SEPARATOR) == 0) {
                // With a repeated id the item stored last wins; a submenu's own entry is stored
                // after those of its items.
                items[itemTemplate.id] = item;
            }
        }
    }

    void Chosen(USHORT id) {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            // Posted, so the owner handles the command after this signal handler has returned.
            WinPostMsg(record->owner, WM_COMMAND, MPFROMSHORT(id),
                       MPFROM2SHORT(CMDSRC_MENU, FALSE));
        }
    }

    void Closed() {
        PmSession& session = Session();
        // Another menu may have been opened meanwhile; its entry must stay.
        if (session.openMenu == window) {
            session.openMenu = 0;
        }
        if (const WindowRecord* record = FindWindowRecord(window)) {
            WinSendMsg(record->owner, WM_MENUEND, MPFROMSHORT(record->id), MPFROMHWND(window));
        }
    }

    HWND window;
    std::map<USHORT, Item> items;
};

// Null also for a window of another class, whose widget fails the cast.
MenuWidget* MenuOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? dynamic_cast<MenuWidget*>(record->widget.get()) : nullptr;
}

MRESULT MenuClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MenuWidget* menu = MenuOf(hwnd);
    switch (msg) {
    case WM_CREATE:
        // Without a template the menu stays empty.
        if (menu != nullptr && mp1 != 0) {
            menu->Build(*static_cast<const MenuTemplate*>(PVOIDFROMMP(mp1)));
        }
        return 0;
    case MM_SETITEMATTR: {
        auto* item =
            menu != nullptr ? menu->FindItem(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0) : nullptr;
        if (item == nullptr) {
            return FALSE;
        }
        const USHORT mask = SHORT1FROMMP(mp2);
        // Bits outside the mask are kept: attribute 0110, mask 0010 and value 0000 give 0100.
        item->attribute =
            static_cast<USHORT>((item->attribute & ~mask) | (SHORT2FROMMP(mp2) & mask));
        MenuWidget::ApplyAttribute(*item);
        return TRUE;
    }
    case MM_QUERYITEMATTR: {
        auto* item =
            menu != nullptr ? menu->FindItem(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0) : nullptr;
        return item != nullptr ? MRFROMSHORT(item->attribute & SHORT1FROMMP(mp2)) : 0;
    }
    case MM_SETITEMTEXT: {
        // Unlike the attribute messages, this one searches the submenus in every case.
        auto* item = menu != nullptr ? menu->FindItem(SHORT1FROMMP(mp1), true) : nullptr;
        if (item == nullptr || mp2 == 0) {
            return FALSE;
        }
        item->action->setText(MnemonicTextForQt(static_cast<const char*>(PVOIDFROMMP(mp2))));
        return TRUE;
    }
    case MM_QUERYITEMCOUNT: return menu != nullptr ? MRFROMLONG(menu->TopLevelCount()) : 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterMenuClass() {
    WindowClass menu;
    menu.name = WC_MENU;
    menu.proc = MenuClassProc;
    menu.makeWidget = [](WindowRecord& record, QWidget* /*parentWidget*/) {
        return std::unique_ptr<QWidget>(std::make_unique<MenuWidget>(record.hwnd));
    };
    menu.layerMouseInput = false;
    RegisterWindowClass(std::move(menu));
}

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    const MenuTemplate* menu = hmod == 0 ? FindMenuResource(idMenu) : nullptr;
    if (menu == nullptr || FindWindowRecord(hwndFrame) == nullptr) {
        return 0;
    }
    // The template travels as control data; the menu's parent is HWND_OBJECT, so the frame is
    // noted in destroyWith below.
    const HWND hwnd = WinCreateWindow(HWND_OBJECT, WC_MENU, nullptr, 0, 0, 0, 0, 0, hwndFrame,
                                      HWND_TOP, idMenu, menu, nullptr);
    if (WindowRecord* record = FindWindowRecord(hwnd)) {
        record->destroyWith = hwndFrame;
    }
    return hwnd;
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs) {
    MenuWidget* menu = MenuOf(hwndMenu);
    WindowRecord* record = FindWindowRecord(hwndMenu);
    if (menu == nullptr || record == nullptr) {
        return FALSE;
    }
    // The new owner stays in the record after the menu closes. With neither window valid the
    // previous owner remains.
    if (FindWindowRecord(hwndOwner) != nullptr) {
        record->owner = hwndOwner;
    } else if (FindWindowRecord(hwndParent) != nullptr) {
        record->owner = hwndParent;
    }
    POINTL point{x, y};
    WinMapWindowPoints(hwndParent, HWND_DESKTOP, &point, 1);
    QAction* at = nullptr;
    if ((fs & PU_POSITIONONITEM) != 0 && idItem >= 0) {
        if (auto* item = menu->FindItem(static_cast<USHORT>(idItem), true)) {
            at = item->action;
        }
    }
    // Set before popup(), which returns while the menu is still open; Closed() resets it.
    Session().openMenu = hwndMenu;
    menu->popup(GlobalPointFromDesktop(point), at);
    if (at != nullptr) {
        menu->setActiveAction(at);
    }
    return TRUE;
}
