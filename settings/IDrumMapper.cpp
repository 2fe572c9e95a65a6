#include "settings/IDrumMapper.hpp"

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/DrumLists.hpp"
#include "settings/DrumMapTexts.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

const IString IDrumMapper::readyId = "IDrumMapper::ready";

const char* IDrumMapper::defaultTitle() {
    return kDrumMapTitle;
}

IFrameWindow::Style IDrumMapper::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IDrumMapper::defaultFramingSpec() {
    ISize screen = IApplication::current().screenSize();
    ISize size = screen.width() > kCompactScreenWidth ? kDrumMapperSize : kCompactDrumMapperSize;
    return IRectangle(
        IPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

IDrumMapper::IDrumMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                         int screenWidth, const IRectangle& rect, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_wrapper(wrapper) {
    (void)screenWidth;
    m_drums = std::make_unique<IProfile>(kDrumProfileName);
    ensureDefaultDrumList(*m_drums);
}

IDrumMapper::~IDrumMapper() = default;

IDrumMapper& IDrumMapper::initializePart() {
    notifyObservers(readyId);
    return *this;
}

void showDrumMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth) {
    auto mapper = std::make_unique<IDrumMapper>(kDrumMapperId, IWindow::desktopWindow(), owner,
                                                wrapper, screenWidth);
    mapper->setAutoDeleteObject(false);
    mapper->initializePart();
    mapper->showModally();
}
