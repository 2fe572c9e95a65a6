/*
 * Keeps one table of commands by menu id for the whole program and runs them on request.
 */
#include "mainwin/MenuCommandRegistry.hpp"

#include <map>

namespace {

// Built on first use, so a static object in another source can register during program start.
std::map<unsigned long, MenuCommandRegistry::Command>& commands() {
    static std::map<unsigned long, MenuCommandRegistry::Command> table;
    return table;
}

}  // namespace

void MenuCommandRegistry::registerCommand(unsigned long id, Command command) {
    // A second registration for the id replaces the first.
    commands()[id] = std::move(command);
}

void MenuCommandRegistry::unregisterCommand(unsigned long id) {
    commands().erase(id);
}

bool MenuCommandRegistry::isRegistered(unsigned long id) {
    return commands().count(id) != 0;
}

int MenuCommandRegistry::run(unsigned long id, const MenuCommandContext& context) {
    auto found = commands().find(id);
    if (found == commands().end()) return -1;
    // A copy: the command may unregister itself while it runs.
    Command command = found->second;
    return command(context);
}
