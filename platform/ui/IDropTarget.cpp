/*
 * Watches a widget's drag events through an event filter and turns their MIME data into a URI list
 * and a type name. Enter and move events go to the accept test alone; a drop is tested again and
 * then handed to the drop handler. The filter lives as long as its IDropTarget.
 */
#include "platform/ui/IDropTarget.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

// Lines end in CR LF, so trimming removes the CR that the split leaves. "a\r\n#b\r\nc\r\n" gives a
// and c: the # line is a comment and the last piece is empty.
IDropTarget::Uris urisOf(const QMimeData* data) {
    IDropTarget::Uris uris;
    if (!data || !data->hasFormat("text/uri-list")) return uris;
    const QList<QByteArray> lines = data->data("text/uri-list").split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        uris.emplace_back(line.constData(), std::size_t(line.size()));
    }
    return uris;
}

// The first type the drag offers besides the URI list, or the list's own.
std::string mimeTypeOf(const QMimeData* data) {
    if (!data) return std::string();
    for (const QString& format : data->formats())
        if (format != "text/uri-list") return format.toStdString();
    return data->hasFormat("text/uri-list") ? "text/uri-list" : std::string();
}

}  // namespace

class IDropTarget::Filter : public QObject {
  public:
    Filter(QWidget* widget, Acceptor accept, Handler drop)
        : m_widget(widget), m_accept(std::move(accept)), m_drop(std::move(drop)) {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
    ~Filter() override {
        // The widget may be destroyed first; the QPointer is then null and there is nothing to
        // detach from.
        if (m_widget) m_widget->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_widget) return false;
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Qt derives the enter and move events from QDropEvent, so one cast serves both.
                auto* drag = static_cast<QDropEvent*>(event);
                const QMimeData* data = drag->mimeData();
                // Runs on every move of the drag, so the test should be quick.
                if (m_accept(urisOf(data), mimeTypeOf(data)))
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QMimeData* data = drop->mimeData();
                Uris uris = urisOf(data);
                std::string type = mimeTypeOf(data);
                if (!m_accept(uris, type)) {
                    drop->ignore();
                    return true;
                }
                drop->acceptProposedAction();
                m_drop(uris, type);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    QPointer<QWidget> m_widget;
    Acceptor m_accept;
    Handler m_drop;
};

// The window must already have its widget, as the filter uses it at once.
IDropTarget::IDropTarget(IWindow& window, Acceptor accept, Handler drop)
    : m_filter(
          std::make_unique<Filter>(window.core().widget(), std::move(accept), std::move(drop))) {}

// Defined here because unique_ptr needs the complete Filter to delete it.
IDropTarget::~IDropTarget() = default;
