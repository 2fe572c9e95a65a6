#pragma once
// The modal editor of one librarian message: its bytes as hexadecimal words, its
// description, and a list of manufacturers whose identifier "~Add" appends. OK writes the
// bytes and description it was given only when every check passes. GUI thread.

#include <memory>
#include <string>

#include "platform/ui/IFrameWindow.hpp"
#include "views/SysExBytes.hpp"

class IComboBox;
class IConnection;
class IEntryField;
class IFlyOverHelpHandler;
class IFlyText;
class IMultiCellCanvas;
class IMultiLineEdit;
class IPushButton;
class IStaticText;

class ISysExEvent : public IFrameWindow {
  public:
    static constexpr unsigned long windowId = 15800;

    ISysExEvent(unsigned long id, IWindow* parent, IWindow* owner, SysExBytes& bytes,
                std::string& description, const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~ISysExEvent() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    ISysExEvent& initializePart();
    void addCompanyId();
    void validate();

    // Children, for tests.
    IEntryField& descriptionField() const { return *m_description; }
    IMultiLineEdit& bytesField() const { return *m_bytes; }
    IComboBox& companyList() const { return *m_companies; }
    IPushButton& addButton() const { return *m_add; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void buildControls(unsigned long id);

    SysExBytes& m_messageBytes;
    std::string& m_messageDescription;
    std::unique_ptr<IMultiCellCanvas> m_client;
    std::unique_ptr<IStaticText> m_descriptionLabel, m_bytesLabel, m_companyLabel;
    std::unique_ptr<IEntryField> m_description;
    std::unique_ptr<IMultiLineEdit> m_bytes;
    std::unique_ptr<IComboBox> m_companies;
    std::unique_ptr<IPushButton> m_add;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOver;
    std::unique_ptr<IConnection> m_addConnection, m_okConnection, m_cancelConnection;
};
