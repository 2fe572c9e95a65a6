#pragma once
// One waveform view of the wave editor: the trace of the wave's samples, the selection and
// the play position, and the mouse that selects, sets the position and plays. It keeps no
// samples: every repaint reads the wave's data as it stands. Commands 4311 (selection
// dragged) and 4312 (position clicked) are sent to its owner, the editor. GUI thread.

#include <memory>

#include "audio/WaveDisplayModel.hpp"
#include "audio/WaveVoices.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IColor.hpp"

class IWaveDisplay : public ICanvas {
  public:
    IWaveDisplay(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& rect = IRectangle());
    ~IWaveDisplay() override;

    IWaveDisplay& setWave(WaveStruct* wave);
    WaveStruct* wave() const { return m_voices.wave(); }
    IWaveDisplay& setWaveformColor(const IColor& color);
    IColor waveformColor() const { return m_waveform; }

    // Selection and position, in samples; the editor sets them and then redraws.
    WaveDisplayModel& model() { return m_model; }
    const WaveDisplayModel& model() const { return m_model; }

    // The whole drawing, as a paint request makes it (public for the benchmarks).
    void paint(class IGraphicContext& context);

  private:
    class Handlers;
    void pressed(int x);
    void moved(int x);
    void clicked(int x);
    void doubleClicked();
    void tell(int command);

    WaveDisplayModel m_model;
    WaveVoices m_voices;
    IColor m_waveform;
    std::unique_ptr<Handlers> m_handlers;
};
