/*
 * Keeps one program-wide list of window classes, told apart by name: registering a name again
 * replaces its entry, and after clearing, the built-in classes have to be registered anew before
 * they can be found.
 */
#include "PmClasses.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<WindowClass> classes;

} // namespace

void RegisterWindowClass(WindowClass windowClass) {
    auto found = std::find_if(classes.begin(), classes.end(),
                              [&](const WindowClass& c) { return c.name == windowClass.name; });
    if (found != classes.end()) {
        *found = std::move(windowClass);
    } else {
        classes.push_back(std::move(windowClass));
    }
}

// The pointer leads into the vector: a later registration can move the entries and clearing
// destroys them, so it must not be kept across either.
const WindowClass* FindWindowClass(std::string_view name) {
    auto found = std::find_if(classes.begin(), classes.end(),
                              [name](const WindowClass& c) { return c.name == name; });
    return found != classes.end() ? &*found : nullptr;
}

void ClearWindowClasses() {
    classes.clear();
}

// One line per class of the layer; a new control class adds its Register...Class() here.
void RegisterBuiltInClasses() {
    RegisterFrameClass();
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterMenuClass();
    RegisterEntryFieldClass();
    RegisterSpinButtonClass();
    RegisterComboBoxClass();
    RegisterNotebookClass();
    RegisterPaletteClasses();
}
