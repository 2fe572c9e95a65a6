/*
 * Builds the controls, button connections, fly-over help and notices that the bar dialogs have in
 * common. The factory functions create a control with the same window as parent and owner and hand
 * it to the caller in a unique_ptr. ButtonWiring and DialogFlyOver instead hold on to their helper
 * objects, so a dialog has to keep them for as long as its buttons and help should respond.
 */
#include "editing/BarDialogParts.hpp"

#include "editing/BarEditTexts.hpp"
#include "editing/IDataFilter.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IResourceLibrary.hpp"

std::unique_ptr<INumericSpinButton> numericSpin(unsigned long id, IWindow* parent, long lowest,
                                                long highest, long start,
                                                unsigned long characters) {
    auto spin = std::make_unique<INumericSpinButton>(id, parent, parent);
    // The range is set before spinTo so that the start value is applied within the intended
    // bounds.
    spin->setRange(lowest, highest).setLimit(characters);
    spin->spinTo(start);
    // The width follows the character limit: 4 characters need 20 + 8 * 4 = 52 pixels.
    spin->setMinimumSize(
        ISize(static_cast<int>(kSpinFrameWidth + kSpinCharacterWidth * characters), kSpinHeight));
    return spin;
}

std::unique_ptr<ICheckBox> checkBox(unsigned long id, IWindow* parent, const char* text,
                                    bool selected) {
    auto box = std::make_unique<ICheckBox>(id, parent, parent);
    box->setText(text);
    box->select(selected);
    return box;
}

std::unique_ptr<IRadioButton> radioButton(unsigned long id, IWindow* parent, const char* text,
                                          bool first, bool selected) {
    // The group style marks where a set of radio buttons begins. Pass first as true for the
    // opening button only, since a second one would split the set.
    auto button = std::make_unique<IRadioButton>(
        id, parent, parent, IRectangle(),
        first ? IRadioButton::group | IRadioButton::visible : IRadioButton::visible);
    button->setText(text);
    if (selected) button->select();
    return button;
}

std::unique_ptr<IPushButton> boldButton(unsigned long id, IWindow* parent, const char* text) {
    auto button = std::make_unique<IPushButton>(id, parent, parent);
    button->setText(text);
    button->setFont(IFont("WarpSans Bold", 9));
    return button;
}

// Positions count from the bottom of the screen, so the distance from the top is subtracted from
// the height: belowTop 393 on a 600 pixel high screen gives y = 207. A width of exactly 800 still
// takes the narrow size.
IRectangle dialogFrame(int left, int belowTop, const ISize& narrow, const ISize& wide,
                       int screenWidth) {
    const ISize screen = IApplication::current().screenSize();
    const ISize size = screenWidth > kWideScreen ? wide : narrow;
    return IRectangle(IPoint(left, screen.height() - belowTop), size);
}

ButtonWiring::ButtonWiring() = default;

// Dereferences the stored button pointers, so the buttons must outlive this object.
ButtonWiring::~ButtonWiring() {
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_buttons[i]);
}

// Both vectors grow together, which keeps connection i paired with button i for the destructor.
void ButtonWiring::connect(IPushButton& button, std::function<void()> action) {
    m_connections.push_back(
        std::make_unique<IConnection>(IButton::buttonClickId, std::move(action)));
    m_connections.back()->handleNotificationsFor(button);
    m_buttons.push_back(&button);
}

DialogFlyOver::DialogFlyOver(IFrameWindow& frame, IInfoArea* infoArea,
                             const FlyOverTextStruct* texts, std::size_t count) {
    IResourceLibrary& strings = IResourceLibrary::current();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned long id = frame.id() + texts[i].offset;
        // A null text is skipped, so that control gets no string of that kind.
        if (texts[i].shortText) strings.addString(id + kShortTextId, texts[i].shortText);
        if (texts[i].longText) strings.addString(id + kLongTextId, texts[i].longText);
    }
    m_flyText = std::make_unique<IFlyText>(frame.id() + kFlyTextWindowOffset, &frame);
    m_flyText->setBackgroundColor(IColor::white);
    m_flyText->setForegroundColor(IColor::darkBlue);
    // The handler receives a bare pointer to the fly text. The class declares m_flyText before
    // m_handler, so the handler is destroyed first.
    m_handler = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), infoArea, kFlyOverInitialMs,
                                                      kFlyOverDelayMs);
    // These offsets must equal the ones used in addString above, or the lookups would miss the
    // registered texts.
    m_handler->setFlyTextStringTableOffset(kShortTextId)
        .setLongStringTableOffset(kLongTextId)
        .setDefaultText("");
    m_handler->handleEventsFor(&frame);
}

DialogFlyOver::~DialogFlyOver() = default;

void runDataFilter(IFrameWindow& owner, int screenWidth) {
    IDataFilter filter(kDataFilterId, IWindow::desktopWindow(), &owner, screenWidth);
    // The filter lives on the stack, so it must not delete itself when it closes.
    filter.setAutoDeleteObject(false);
    filter.initializePart();
    filter.showModally();
    owner.setFocus();
    owner.refresh();
}

// Reports use the same error icon as refusals.
void showNotice(IWindow* owner, const char* text, const char* title) {
    IMessageBox box(owner);
    if (title) box.setTitle(title);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}
