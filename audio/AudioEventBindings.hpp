#pragma once
// Keeps each event object on its own event: every insert into and removal from the audio
// track that the window makes is reported here, and the stored positions of the other
// objects follow their events.

#include <vector>

class IAudioEventObject;

class AudioEventBindings {
  public:
    void bind(IAudioEventObject* object) { m_objects.push_back(object); }
    void unbind(const IAudioEventObject* object);
    void clear() { m_objects.clear(); }

    // An event went in at position: those at or after it move down by one.
    void inserted(int position, const IAudioEventObject* except = nullptr);
    // The event at position went: an object bound to it has none any more, those after it
    // move up by one.
    void removed(int position);

  private:
    std::vector<IAudioEventObject*> m_objects;
};
