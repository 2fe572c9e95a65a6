// Which buttons and menu items are enabled, and the commands that reach the main window.

#include "mainwin/IKestruneSequencer.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IToolBarButton.hpp"

namespace {

void applyToMenu(IMenu& menu, const MainWindowStateStruct& state,
                 const std::vector<IMenuItemResource>& items) {
    for (const auto& item : items) {
        if (item.separator) continue;
        if (item.hasSubmenu && !item.submenu.empty()) {
            applyToMenu(menu, state, item.submenu);
            continue;
        }
        if (item.hasSubmenu) continue;  // the ~Window menu
        menu.enableItem(item.id, menuItemEnabled(item.id, state));
    }
}

}  // namespace

void IKestruneSequencer::applyControlStates() {
    MainWindowStateStruct state = currentWindowState(m_midiDisabled, m_recordingUnavailable);
    for (int i = 0; i < kMainButtonCount; ++i)
        m_buttons[i]->enable(buttonEnabled(kMainButtons[i], state));
    const IResourceLibrary& resources = IResourceLibrary::current();
    if (const auto* items = resources.menu(kMenuBarResource))
        applyToMenu(*m_menuBar, state, *items);
    if (const auto* items = resources.menu(kPopUpMenuResource))
        applyToMenu(*m_popUpMenu, state, *items);
    for (int i = 0; i < kHistoryEntries; ++i)
        m_menuBar->enableItem(kFirstHistoryItem + i, hasAction(kFirstHistoryItem + i, state));
}

bool IKestruneSequencer::command(ICommandEvent& event) {
    unsigned long id = event.commandId() & 0xFFFF;
    if (event.commandId() == kHelpIndexItem || event.commandId() == kGeneralHelpItem)
        id = event.commandId();
    switch (id) {
        case kHelpIndexItem:
        case kGeneralHelpItem:
        case kUsingHelpItem:
            showHelp(id);
            return true;
        default:
            break;
    }
    SecondaryWindowKind kind;
    if (windowOpenedBy(id, kind)) {
        openSecondaryWindow(kind);
        return true;
    }
    return false;
}
