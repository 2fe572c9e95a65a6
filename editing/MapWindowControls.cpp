/*
 * Builds the client area of a map window, connects its five buttons and takes it all down again.
 * The constructor creates the canvas first, because the other controls are its children or
 * grandchildren, and ends by making it the frame's client. The caller supplies the columns and,
 * through connect, the actions for four buttons; deletion is handled here on the container.
 * Afterwards records gives the caller the rows as they stand. The destructor undoes the wiring
 * before the controls go.
 */
#include "editing/MapWindowControls.hpp"

#include "editing/MapWindowTexts.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFrameWindow.hpp"

namespace {

std::unique_ptr<IPushButton> button(unsigned long id, IWindow* parent, const char* text) {
    auto made = std::make_unique<IPushButton>(id, parent, parent);
    made->setText(text);
    return made;
}

}  // namespace

// Takes ownership of both columns, while the container gets plain pointers to them. The parameters
// are empty after the move, so the body uses the members.
MapWindowControls::MapWindowControls(IFrameWindow& frame, std::unique_ptr<IContainerColumn> bars,
                                     std::unique_ptr<IContainerColumn> values,
                                     const char* valueHeading)
    : barColumn(std::move(bars)), valueColumn(std::move(values)) {
    const unsigned long id = frame.id();
    canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, &frame, &frame);
    canvas->setFont(IFont("WarpSans", 9));
    // With readOnly the cells cannot be typed into, and extendedSelection lets one Delete remove
    // several rows.
    container = std::make_unique<IContainerControl>(
        id + kMapContainerOffset, canvas.get(), canvas.get(), IRectangle(),
        IContainerControl::visible | IContainerControl::readOnly |
            IContainerControl::extendedSelection);
    barColumn->setHeadingText(kBarHeading).setDisplayWidth(kBarColumnWidth);
    valueColumn->setHeadingText(valueHeading).setDisplayWidth(kValueColumnWidth);
    container->addColumn(barColumn.get()).addColumn(valueColumn.get());
    container->setMinimumSize(kMapContainerSize);

    lowerButtons =
        std::make_unique<ISetCanvas>(id + kMapButtonCanvasOffset, canvas.get(), canvas.get());
    lowerButtons->setMinimumSize(kMapButtonCanvasSize);
    apply = button(id + kMapApplyOffset, lowerButtons.get(), kApplyText);
    cancel = button(id + kMapCancelOffset, lowerButtons.get(), kCancelText);
    for (IPushButton* bold : {apply.get(), cancel.get()}) bold->setFont(IFont("WarpSans Bold", 9));
    add = button(id + kMapAddOffset, canvas.get(), kAddText);
    edit = button(id + kMapEditOffset, canvas.get(), kEditText);
    remove = button(id + kMapDeleteOffset, canvas.get(), kDeleteText);

    // The numbers are the starting column and row, then the spans. The container covers columns 2
    // to 5 and rows 2 to 20, the lower buttons start at row 22, and the side buttons stand in
    // column 7.
    canvas->addToCell(container.get(), 2, 2, 4, 19);
    canvas->addToCell(lowerButtons.get(), 2, 22, 4, 3);
    canvas->addToCell(add.get(), 7, 9);
    canvas->addToCell(edit.get(), 7, 11);
    canvas->addToCell(remove.get(), 7, 13);
    frame.setClient(canvas.get());
}

MapWindowControls::~MapWindowControls() {
    // Entry i of both vectors belongs together, as connect adds to them in pairs. Each connection
    // must let go while its button still exists.
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_connected[i]);
    // The records go before their columns, the columns before the container.
    if (container) container->deleteAllObjects();
}

void MapWindowControls::connect(std::function<void()> onApply, std::function<void()> onCancel,
                                std::function<void()> onAdd, std::function<void()> onEdit) {
    // The Delete action keeps this plain pointer, which stays valid because the destructor stops
    // the connections before the container is destroyed.
    IContainerControl* rows = container.get();
    const std::pair<IPushButton*, std::function<void()>> wiring[] = {
        {apply.get(), std::move(onApply)},
        {cancel.get(), std::move(onCancel)},
        {add.get(), std::move(onAdd)},
        {edit.get(), std::move(onEdit)},
        {remove.get(), [rows] { rows->deleteSelectedObjects(); }}};
    for (const auto& [button, action] : wiring) {
        m_connections.push_back(std::make_unique<IConnection>(IButton::buttonClickId, action));
        m_connections.back()->handleNotificationsFor(*button);
        m_connected.push_back(button);
    }
}

std::vector<IContainerObject*> MapWindowControls::records() const {
    // The pointers remain the container's. A list kept across a Delete may hold records that are
    // gone.
    std::vector<IContainerObject*> all;
    for (unsigned long index = 0; index < container->objectCount(); ++index)
        all.push_back(container->objectAt(index));
    return all;
}

IFrameWindow::Style mapWindowStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle mapWindowFramingSpec() {
    // The screen height is read at each call, so the place follows the current screen.
    return framePlacedBelowTop(kMapWindowLeft, kMapWindowBelowTop, kMapWindowSize);
}
