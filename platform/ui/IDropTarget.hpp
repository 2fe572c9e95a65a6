#pragma once
// Makes a window a target for things dragged from other programs. The drag brings a list
// of URIs (text/uri-list, as sent: the target decodes them) and a MIME type; the accept
// test answers at the drag's entry and moves, the drop handler runs on the drop of an
// accepted drag. GUI thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IWindow;

class IDropTarget {
  public:
    using Uris = std::vector<std::string>;
    using Acceptor = std::function<bool(const Uris& uris, const std::string& mimeType)>;
    using Handler = std::function<void(const Uris& uris, const std::string& mimeType)>;

    IDropTarget(IWindow& window, Acceptor accept, Handler drop);
    ~IDropTarget();
    IDropTarget(const IDropTarget&) = delete;
    IDropTarget& operator=(const IDropTarget&) = delete;

    class Filter;

  private:
    std::unique_ptr<Filter> m_filter;
};
