#pragma once
// The modal "Merge Tracks" window: two source tracks and an empty target, by the numbers
// the track grid shows. Ok merges and ends with 1, or shows why not and stays open.
// GUI thread, transport idle.

#include <memory>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMidiTrack;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IMergeTracks : public IFrameWindow {
  public:
    IMergeTracks(unsigned long id, IWindow* parent, IWindow* owner,
                 ISequence<IMidiTrack*>* sequence, int screenWidth, const IRectangle& rectangle,
                 const IFrameWindow::Style& style, const char* title);
    ~IMergeTracks() override;

    static IRectangle defaultFramingSpec();
    static IFrameWindow::Style defaultStyle();
    static const char* defaultTitle() { return "Merge Tracks"; }

    IMergeTracks& initializePart();
    // 1 when merged, 0 when a rule refused it (its message shown).
    int mergeProcedure();

    INumericSpinButton& firstSpin() const { return *m_first; }
    INumericSpinButton& secondSpin() const { return *m_second; }
    INumericSpinButton& targetSpin() const { return *m_target; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    ISequence<IMidiTrack*>* m_sequence;
    int m_screenWidth;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::vector<std::unique_ptr<IStaticText>> m_texts;
    std::unique_ptr<INumericSpinButton> m_first;
    std::unique_ptr<INumericSpinButton> m_second;
    std::unique_ptr<INumericSpinButton> m_target;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
