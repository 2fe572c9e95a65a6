#pragma once
// The container record of one event object of the audio track window: the icon in the
// container shows the object, which belongs to the window's model.

#include "platform/ui/IContainerObject.hpp"

class IAudioEventObject;

class AudioEventIcon : public IContainerObject {
  public:
    explicit AudioEventIcon(IAudioEventObject* object) : m_object(object) {}
    // The model's object; ask the model whether it still holds it before using it.
    IAudioEventObject* object() const { return m_object; }

  private:
    IAudioEventObject* m_object;
};
