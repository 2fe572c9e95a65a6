#include "platform/ui/IResourceLibrary.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// Ids of the rhythm editor (its own folder names them too; resources stand apart).
enum : unsigned long { cellMenu = 16115, flyOverOffset = 5000 };

struct ButtonText {
    unsigned long id;
    const char* text;
};
constexpr ButtonText kButtonTexts[] = {
    {16102, "New"},  {16103, "Open"}, {16104, "Close"},   {16105, "Clear"},    {16106, "Fill"},
    {16108, "Play"}, {16109, "Stop"}, {16112, "Forward"}, {16113, "Backward"}, {16114, "Drum Map"}};

}  // namespace

// The rhythm editor's fly-over texts and its cell menu.
void registerRhythmEditorResources(IResourceLibrary& library) {
    for (const auto& [id, text] : kButtonTexts) library.addString(id + flyOverOffset, text);
    library.addMenu(cellMenu, {{16116, "~Add/Edit"}, {16117, "~Delete"}});
}
