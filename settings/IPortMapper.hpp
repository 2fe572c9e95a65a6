#pragma once
// The port mapper: the wrapper's instances (at most ten) with their numbers, their
// 32-character names and the user's names, edited in place; Ok stores the names in
// SEQUENCE.INI "Ports" (one write) and ends the modal loop with 1, Cancel with 0 and
// nothing written. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "settings/PortMapModel.hpp"

class IConnection;
class IContainerColumn;
class IContainerControl;
class IMultiCellCanvas;
class IProfile;
class IPushButton;
class IRealTimeMidi;
class ISetCanvas;

// One port: its number (read-only), address and the user's name.
class IPortObject : public IContainerObject {
  public:
    explicit IPortObject(const settings::PortRowStruct& row)
        : number(row.number), address(row.address), name(row.name) {}
    IString number, address, name;
};

class IPortMapper : public IFrameWindow {
  public:
    static const IString readyId;  // "IPortMapper::ready"
    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IPortMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                int screenWidth, const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IPortMapper() override;

    IPortMapper& initializePart();

    void editName();
    void savePorts();

    // For tests and pictures.
    IContainerControl& container() const { return *m_container; }
    IContainerColumn& nameColumn() const { return *m_nameColumn; }
    IPushButton& editButton() const { return *m_edit; }
    IPushButton& cancelButton() const { return *m_cancel; }
    IPushButton& okButton() const { return *m_ok; }
    int buttonAreaWidth() const { return m_buttonWidth; }

  private:
    bool makeConnections();

    std::unique_ptr<IProfile> m_profile;
    int m_buttonWidth;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IContainerControl> m_container;
    std::unique_ptr<IContainerColumn> m_numberColumn, m_addressColumn, m_nameColumn;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_edit, m_cancel, m_ok;
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::vector<IWindow*> m_connected;
};
