/*
 * Declares a frame window that can also be reached as an ISecondaryWindow, with frame() leading
 * back to the same object. Its children, handlers and connections are held by unique_ptr, while
 * the MIDI object is held by a plain pointer taken from the constructor's caller.
 */
#pragma once
// The Controllers window: one Control Change sent by hand from the output instance. It
// lives as long as the main window; its close only hides it. GUI thread.

#include <memory>

#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "views/ControllersModel.hpp"

class HideOnCloseHandler;
class IConnection;
class IFlyOverHelpHandler;
class IFlyText;
class IListBox;
class IMultiCellCanvas;
class IMultiLineEdit;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IMIDIControllers : public IFrameWindow, public ISecondaryWindow {
  public:
    static constexpr unsigned long windowId = 15850;

    IMIDIControllers(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* midi,
                     int screenWidth, const IRectangle& rect = defaultFramingSpec(),
                     const IFrameWindow::Style& style = defaultStyle(),
                     const char* title = defaultTitle());
    // Declared here and defined elsewhere because the unique_ptr members point to types that are
    // only forward declared above; their deletion needs the complete types.
    ~IMIDIControllers() override;

    static const char* defaultTitle() { return "Controllers"; }
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IMIDIControllers& initializePart();
    IFrameWindow& frame() override { return *this; }

    // Children, for tests.
    IListBox& controllerList() const { return *m_list; }
    INumericSpinButton& channelField() const { return *m_channel; }
    INumericSpinButton& valueField() const { return *m_value; }
    IPushButton& transmitButton() const { return *m_transmit; }
    IMultiLineEdit& helpArea() const { return *m_help; }

  private:
    void buildControls(unsigned long id, int screenWidth);
    void makeConnections();
    void showHelpText();
    void transmit();

    IRealTimeMidi* m_midi;
    ControllersModel m_model;
    // Members are destroyed in reverse order of declaration: the connections go first, then the
    // handlers, then the controls, and this canvas last. A new member that refers to another one
    // belongs below it, so that it goes first.
    std::unique_ptr<IMultiCellCanvas> m_client;
    std::unique_ptr<IListBox> m_list;
    std::unique_ptr<IMultiCellCanvas> m_fields;
    std::unique_ptr<IStaticText> m_channelLabel;
    std::unique_ptr<INumericSpinButton> m_channel;
    std::unique_ptr<IStaticText> m_valueLabel;
    std::unique_ptr<INumericSpinButton> m_value;
    std::unique_ptr<IPushButton> m_transmit;
    std::unique_ptr<IMultiLineEdit> m_help;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOver;
    std::unique_ptr<HideOnCloseHandler> m_closeHandler;
    std::unique_ptr<IConnection> m_selectConnection;
    std::unique_ptr<IConnection> m_transmitConnection;
};
