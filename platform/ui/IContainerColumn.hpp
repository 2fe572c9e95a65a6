#pragma once
// A column of a container's details view: a heading, a width in pixels and the record text
// it shows. A column bound to a member of a record class reads that member of every record
// of that class (other records show an empty cell); a writeable column's in-place edit
// stores the typed text into it. The column leaves its container when it is destroyed.
// GUI thread, as its container.

#include <functional>

#include "platform/base/IString.hpp"

class IContainerControl;
class IContainerObject;

class IContainerColumn {
  public:
    using Reader = std::function<IString(const IContainerObject&)>;
    using Writer = std::function<void(IContainerObject&, const IString&)>;
    enum Alignment { left, center, right };

    explicit IContainerColumn(Reader reader, Writer writer = {});
    template <class Record>
    explicit IContainerColumn(IString Record::*member)
        : IContainerColumn(
              [member](const IContainerObject& o) {
                  auto* r = dynamic_cast<const Record*>(&o);
                  return r ? r->*member : IString();
              },
              [member](IContainerObject& o, const IString& text) {
                  if (auto* r = dynamic_cast<Record*>(&o)) r->*member = text;
              }) {}
    IContainerColumn(const IContainerColumn&) = delete;
    IContainerColumn& operator=(const IContainerColumn&) = delete;
    ~IContainerColumn();

    IContainerColumn& setHeadingText(const IString& text);
    const IString& headingText() const { return m_heading; }
    IContainerColumn& setDisplayWidth(int width);
    int displayWidth() const { return m_width; }
    IContainerColumn& setAlignment(Alignment alignment);
    Alignment alignment() const { return m_alignment; }
    // In-place editing of this column's cells (off by default).
    IContainerColumn& enableDataUpdate(bool on = true);
    IContainerColumn& disableDataUpdate() { return enableDataUpdate(false); }
    bool isWriteable() const { return m_writeable && bool(m_writer); }

    IString textOf(const IContainerObject& object) const { return m_reader(object); }
    void store(IContainerObject& object, const IString& text) const {
        if (m_writer) m_writer(object, text);
    }
    IContainerControl* container() const { return m_container; }

  private:
    friend class IContainerControl;
    void changed();

    Reader m_reader;
    Writer m_writer;
    IString m_heading;
    int m_width = 80;
    Alignment m_alignment = left;
    bool m_writeable = false;
    IContainerControl* m_container = nullptr;
};
