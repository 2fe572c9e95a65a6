/*
 * Keeps one table of window factories, indexed by kind, and a separate single factory for the
 * event lists. Registering fills a slot and create calls what the slot holds, so an empty slot
 * yields null instead of a window.
 */
#include "mainwin/SecondaryWindows.hpp"

#include <array>

namespace {

// A function-local static is built on first use, so registering from another file's static
// initialiser does not depend on initialisation order.
std::array<SecondaryWindowRegistry::Factory, kSecondaryWindowKinds>& factories() {
    static std::array<SecondaryWindowRegistry::Factory, kSecondaryWindowKinds> table;
    return table;
}

EventListsRegistry::Factory& eventListsFactory() {
    static EventListsRegistry::Factory factory;
    return factory;
}

}  // namespace

void SecondaryWindowRegistry::registerFactory(SecondaryWindowKind kind, Factory factory) {
    factories()[std::size_t(kind)] = std::move(factory);
}

void SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind kind) {
    factories()[std::size_t(kind)] = nullptr;
}

bool SecondaryWindowRegistry::isRegistered(SecondaryWindowKind kind) {
    return bool(factories()[std::size_t(kind)]);
}

std::unique_ptr<ISecondaryWindow> SecondaryWindowRegistry::create(
    SecondaryWindowKind kind, const SecondaryWindowContext& context) {
    const Factory& factory = factories()[std::size_t(kind)];
    return factory ? factory(context) : nullptr;
}

void EventListsRegistry::registerFactory(Factory factory) {
    eventListsFactory() = std::move(factory);
}

std::unique_ptr<IEventListsPart> EventListsRegistry::create() {
    return eventListsFactory() ? eventListsFactory()() : nullptr;
}
