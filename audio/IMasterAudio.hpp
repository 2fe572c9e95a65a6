#pragma once
// The "Audio Master Settings" dialog: four dials for the audio library's master volume,
// treble, bass and reverb. Each dial opens at the value in force and every change of a dial
// goes to the library at once; the dialog keeps no settings and has no buttons, the frame's
// close ends it. GUI thread.

#include <memory>

#include "audio/MasterAudioTexts.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ICircularSlider;
class IConnection;
class IMultiCellCanvas;
class IStaticText;
struct ISoundControl;

class IMasterAudio : public IFrameWindow {
  public:
    // control: the main window's sound-control block, which takes each call's result
    // (null: the results go nowhere).
    IMasterAudio(unsigned long id, IWindow* parent, IWindow* owner, ISoundControl* control,
                 const IRectangle& rect = defaultFramingSpec(),
                 const IFrameWindow::Style& style = defaultStyle(),
                 const char* title = defaultTitle());
    ~IMasterAudio() override;

    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();
    static const char* defaultTitle() { return kMasterAudioTitle; }
    IMasterAudio& initializePart();

    // In the order of kMasterDials.
    ICircularSlider& dial(int index) const { return *m_dials[index]; }
    IStaticText& label(int index) const { return *m_labels[index]; }

  private:
    void makeConnections();
    void dialChanged(int index);

    ISoundControl* m_control;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<ICircularSlider> m_dials[kMasterDialCount];
    std::unique_ptr<IStaticText> m_labels[kMasterDialCount];
    std::unique_ptr<IConnection> m_connections[kMasterDialCount];
};

// Builds the dialog, shows it modally and ends it when it closes; 0.
unsigned long openAudioMasterSettings(IWindow* owner, ISoundControl* control);
// Menu command 15081 opens the dialog.
void registerAudioMasterSettings();
