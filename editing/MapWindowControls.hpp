#pragma once
// The controls the tempo and meter map windows share: a details-view container of two
// columns beside the Add, Edit and Delete buttons, with "~Apply" and "~Cancel" below it.
// GUI thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"

class IConnection;

// Both map windows' frame style and place.
IFrameWindow::Style mapWindowStyle();
IRectangle mapWindowFramingSpec();

struct MapWindowControls {
    // Builds the controls as the client of the frame, with ids from the frame's.
    MapWindowControls(IFrameWindow& frame, std::unique_ptr<IContainerColumn> barColumn,
                      std::unique_ptr<IContainerColumn> valueColumn, const char* valueHeading);
    ~MapWindowControls();

    // Wires the buttons; "Delete" removes the selected records by itself.
    void connect(std::function<void()> onApply, std::function<void()> onCancel,
                 std::function<void()> onAdd, std::function<void()> onEdit);
    // The records in the container's order.
    std::vector<IContainerObject*> records() const;

    std::unique_ptr<IMultiCellCanvas> canvas;
    std::unique_ptr<IContainerControl> container;
    std::unique_ptr<IContainerColumn> barColumn;
    std::unique_ptr<IContainerColumn> valueColumn;
    std::unique_ptr<ISetCanvas> lowerButtons;
    std::unique_ptr<IPushButton> apply;
    std::unique_ptr<IPushButton> cancel;
    std::unique_ptr<IPushButton> add;
    std::unique_ptr<IPushButton> edit;
    std::unique_ptr<IPushButton> remove;

  private:
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IPushButton*> m_connected;
};
