// Controls, painting and the mouse of the audio track window.

#include "audio/AudioEventIcon.hpp"
#include "audio/AudioTrackConstants.hpp"
#include "audio/AudioTrackWindowTexts.hpp"
#include "audio/IVisualAudioTrack.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/ICnrDragHandler.hpp"
#include "platform/ui/ICnrDrawHandler.hpp"
#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/ICnrMenuHandler.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "resources/ProgramResources.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {
const IColor kDarkGrey(64, 64, 64);
const IColor kPaleGrey(204, 204, 204);
const IColor kLaneGrey(190, 190, 190);
}  // namespace

// Takes the whole closed range from kAudioLoopCommandId to kAudioInsertVolumeCommandId, so an id
// inside it counts as handled whatever eventCommand does with it. An id outside is left to other
// handlers; a new menu command must therefore get a number within this range to reach the window.
class IVisualAudioTrack::Commands : public ICommandHandler {
  public:
    explicit Commands(IVisualAudioTrack& window) : m_window(window) {}

  protected:
    bool command(ICommandEvent& event) override {
        const unsigned long id = event.commandId();
        if (id < kAudioLoopCommandId || id > kAudioInsertVolumeCommandId) return false;
        m_window.eventCommand(id);
        return true;
    }
    // Closing from the system menu only hides the frame, and returning true keeps the default
    // close from running. The window, its model and its icons stay alive and can be shown again.
    bool systemCommand(ICommandEvent& event) override {
        if (event.commandId() != closeCommandId) return false;
        m_window.hide();
        return true;
    }

  private:
    IVisualAudioTrack& m_window;
};

class IVisualAudioTrack::RulerPainter : public IPaintHandler {
  public:
    explicit RulerPainter(IVisualAudioTrack& window) : m_window(window) {}

  protected:
    // Hands over the area to be repainted as well, because paintRuler draws bars only as far as
    // the right edge of that area.
    bool paintWindow(IPaintEvent& event) override {
        m_window.paintRuler(event.graphicContext(), event.rect());
        return true;
    }

  private:
    IVisualAudioTrack& m_window;
};

// The container's background, its mouse (the cursor line), Enter, pop-up menus and drops.
class IVisualAudioTrack::ContainerHandlers {
  public:
    explicit ContainerHandlers(IVisualAudioTrack& window)
        : m_draw(window), m_mouse(window), m_enter(window), m_menu(window), m_drag(window) {}
    // Separate from construction, since the handlers need only the window while attaching needs
    // the finished container. The container keeps using these members as handlers, so this object
    // has to live as long as it receives events.
    void attach(IContainerControl& container) {
        m_draw.handleEventsFor(&container);
        m_mouse.handleEventsFor(&container);
        m_enter.handleEventsFor(&container);
        m_menu.handleEventsFor(&container);
        m_drag.handleEventsFor(&container);
    }

  private:
    class Draw : public ICnrDrawHandler {
      public:
        explicit Draw(IVisualAudioTrack& window) : m_window(window) {}

      protected:
        // Returning true replaces the container's own background; the icons are still drawn by the
        // container itself.
        bool drawBackground(ICnrDrawBackgroundEvent& event) override {
            m_window.paintBackground(event.graphicContext());
            return true;
        }

      private:
        IVisualAudioTrack& m_window;
    };
    class Mouse : public IMouseHandler {
      public:
        explicit Mouse(IVisualAudioTrack& window) : m_window(window) {}

      protected:
        bool mouseClicked(IMouseClickEvent& event) override;

      private:
        IVisualAudioTrack& m_window;
    };
    // Enter or a double click plays the object's wave; also while the transport runs.
    class Enter : public ICnrHandler {
      public:
        explicit Enter(IVisualAudioTrack& window) : m_window(window) {}

      protected:
        // The event carries no object of ours when Enter is pressed on empty space, or when the
        // model has dropped the object behind the icon. objectOf gives null for both and nothing
        // is played.
        bool enter(ICnrEnterEvent& event) override {
            if (IAudioEventObject* object = m_window.objectOf(event.object()))
                m_window.model().playWave(*object);
            return true;
        }

      private:
        IVisualAudioTrack& m_window;
    };
    class Menu : public ICnrMenuHandler {
      public:
        explicit Menu(IVisualAudioTrack& window) : m_window(window) {}

      protected:
        bool makePopUpMenu(ICnrMenuEvent& event) override {
            m_window.showPopUpMenu(event.mousePosition());
            return true;
        }

      private:
        IVisualAudioTrack& m_window;
    };
    // A drop left of the time origin or while the transport runs is refused; the model
    // moves or copies the object to the drop's time in its own lane.
    class Drag : public ICnrDragHandler {
      public:
        explicit Drag(IVisualAudioTrack& window) : m_window(window) {}

      protected:
        // Tested on each move of the drag. A pointer exactly on kAudioTimeOrigin is accepted, one
        // pixel further left is refused. Records that are not icons of this track's model are
        // refused too.
        bool dragOver(ICnrDragEvent& event) override {
            if (event.dropPosition().x() < kAudioTimeOrigin || m_window.model().busy() ||
                !m_window.objectOf(event.object()))
                event.refuse();
            return true;
        }
        // Repeats only the object test; the time origin and the transport are tested in dragOver.
        bool drop(ICnrDragEvent& event) override {
            if (IAudioEventObject* object = m_window.objectOf(event.object()))
                m_window.model().dropObject(*object, event.dropPosition().x(), event.isCopy());
            // The model may need another height after the drop, so the canvas is resized first and
            // the icons are then moved to the positions the model now holds.
            m_window.updateContainerSize();
            m_window.showObjects();
            return true;
        }

      private:
        IVisualAudioTrack& m_window;
    };
    Draw m_draw;
    Mouse m_mouse;
    Enter m_enter;
    Menu m_menu;
    Drag m_drag;
};

// Observes the mouse without consuming it: the result is false for every action, so the container
// still selects, drags and opens objects itself. A press brings the icons in line with the model,
// and a completed click at or right of the time origin is passed on as a pixel position.
bool IVisualAudioTrack::ContainerHandlers::Mouse::mouseClicked(IMouseClickEvent& event) {
    // Before the container looks for the icon under the pointer.
    if (event.mouseAction() == IMouseClickEvent::down) m_window.showObjects();
    const IPoint at = event.mousePosition();
    if (event.mouseAction() == IMouseClickEvent::click && at.x() >= kAudioTimeOrigin) {
        m_window.model().clickAt(at.x());
        m_window.m_container->refresh();
    }
    return false;
}

// An empty rect selects the default frame for the given screen width. The order of the body
// matters: the track is converted before the model is built on it, and the model exists before
// buildControls, which ends by asking it for the container height. audioTrack is dereferenced at
// once and must not be null.
IVisualAudioTrack::IVisualAudioTrack(unsigned long id, IWindow* parent, IWindow* owner,
                                     IAudioTrack* audioTrack, int* modified, int screenWidth,
                                     const IRectangle& rect, const IFrameWindow::Style& style,
                                     const char* title)
    : IFrameWindow(id, parent, owner, rect.isEmpty() ? defaultFramingSpec(screenWidth) : rect,
                   style, title),
      m_rulerWidth(kAudioRulerWidth),
      m_screenWidth(screenWidth) {
    registerProgramResources();
    audioTrack->toAbsoluteTimes();
    m_model = std::make_unique<AudioTrackModel>(*audioTrack, modified);
    buildControls(screenWidth);
}

// A slot in m_connections belongs to the button with the same index and may still be empty. Filled
// ones are detached here, while both the connection and its button exist.
IVisualAudioTrack::~IVisualAudioTrack() {
    for (int i = 0; i < 4; ++i)
        if (m_connections[i]) m_connections[i]->stopHandlingNotificationsFor(*m_buttons[i]);
}

// A step of its own after construction: until it has run, menu commands and the system menu's
// close do not reach the Commands handler.
void IVisualAudioTrack::attachCommands() {
    m_commands = std::make_unique<Commands>(*this);
    m_commands->handleEventsFor(this);
}

// Positions count from 1, so this is the first track of the sequence. Without a sequence, or with
// an empty one, the result is null, and the ruler passes that null on to audioRulerLabel.
const ITrack* IVisualAudioTrack::conductor() const {
    if (!m_sequence || m_sequence->numberOfElements() == 0) return nullptr;
    return m_sequence->elementAtPosition(1);
}

// Nests the windows from outside in: the view port shows the canvas, which holds the ruler in row
// 1 and the container in row 2, so both scroll sideways together. Every parent must exist before
// its child is made, and the painters are attached once their windows exist. The final size update
// needs m_model.
void IVisualAudioTrack::buildControls(int screenWidth) {
    m_viewPort = std::make_unique<IViewPort>(kAudioClientId, this, this);
    m_canvas =
        std::make_unique<IMultiCellCanvas>(kAudioCanvasId, m_viewPort.get(), m_viewPort.get());
    m_canvas->setFont(IFont("Arial", 8));
    m_ruler = std::make_unique<ICanvas>(kAudioRulerId, m_canvas.get(), m_canvas.get());
    m_ruler->setBackgroundColor(kPaleGrey);
    // Screens wider than kAudioWideScreen get the 6 point font; a screen of exactly that width
    // still gets 8 points.
    m_ruler->setFont(IFont("Arial", screenWidth > kAudioWideScreen ? 6 : 8));
    m_container = std::make_unique<IContainerControl>(
        kAudioContainerId, m_canvas.get(), m_canvas.get(), IRectangle(),
        IContainerControl::defaultStyle() | IContainerControl::iconView);
    m_container->setBackgroundColor(IColor::white);
    m_container->setIconSize(ISize(kAudioIconWidth, kAudioIconHeight));
    m_canvas->addToCell(m_ruler.get(), 1, 1);
    m_canvas->addToCell(m_container.get(), 1, 2);
    m_canvas->setColumnWidth(1, kAudioRulerWidth, true);
    m_canvas->setRowHeight(2, kAudioContainerHeight, true);
    m_viewPort->setViewWindow(m_canvas.get());
    setClient(m_viewPort.get());
    m_toolBar = std::make_unique<IToolBar>(kAudioToolBarId, this);
    const unsigned long ids[4] = {kAudioAddWaveId, kAudioBeatsFormatId, kAudioTimeFormatId,
                                  kAudioAddBarId};
    // The frame owns each button although the tool bar is its parent. The index also pairs a
    // button with its entry in m_connections, so ids and connections have to keep the same order.
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = std::make_unique<IToolBarButton>(ids[i], m_toolBar.get(), this);
        m_toolBar->addAsLast(m_buttons[i].get());
    }
    buildHelp();
    m_rulerPainter = std::make_unique<RulerPainter>(*this);
    m_rulerPainter->handleEventsFor(m_ruler.get());
    m_containerHandlers = std::make_unique<ContainerHandlers>(*this);
    m_containerHandlers->attach(*m_container);
    updateContainerSize();
}

// One handler serves both the fly-over text beside the pointer and the longer line in the info
// area. It finds each text by adding the table's offset to the id of the window under the pointer,
// so changing a control's id also changes the string it shows.
void IVisualAudioTrack::buildHelp() {
    m_infoArea = std::make_unique<IInfoArea>(this, kAudioInfoAreaId);
    m_infoArea->setFont(IFont("Arial", 8));
    m_flyText = std::make_unique<IFlyText>(kAudioFlyTextId, this);
    m_flyOverHelp = std::make_unique<IFlyOverHelpHandler>(
        m_flyText.get(), m_infoArea.get(), kAudioFlyOverDelayMs, kAudioFlyOverDelayMs);
    m_flyOverHelp->setFlyTextStringTableOffset(kAudioShortTextOffset)
        .setLongStringTableOffset(kAudioLongTextOffset)
        .setDefaultText("");
    m_flyOverHelp->handleEventsFor(this);
}

// Brings every size in line with m_rulerWidth and the model's height; call it after either has
// changed. The canvas height is the sum of both rows: a ruler of 30 and a container of 400 would
// give 430. The view port is given the canvas again last, when the new sizes are in place.
void IVisualAudioTrack::updateContainerSize() {
    m_ruler->setMinimumSize(ISize(m_rulerWidth, kAudioRulerHeight));
    m_container->setMinimumSize(
        ISize(std::max(kAudioContainerWidth, m_rulerWidth), m_model->containerHeight()));
    m_canvas->setColumnWidth(1, m_rulerWidth, true);
    m_canvas->setRowHeight(1, kAudioRulerHeight);
    m_canvas->setRowHeight(2, m_model->containerHeight(), true);
    m_canvas->setMinimumSize(ISize(m_rulerWidth, kAudioRulerHeight + m_model->containerHeight()));
    m_viewPort->setViewWindow(m_canvas.get());
}

// A point inside the icon rather than its corner: 6 pixels in from the left edge and halfway up
// its height. An object at x 200 gives 206.
IPoint IVisualAudioTrack::iconPoint(const IAudioEventObject& object) {
    return IPoint(object.x + 6, object.y + kAudioIconHeight / 2);
}

// The one way from a container record to an object. A null record or one of another type fails the
// cast, and an icon can outlast its object until the next showObjects, so the model is asked
// before the pointer is given out. Callers need to test only for null.
IAudioEventObject* IVisualAudioTrack::objectOf(const IContainerObject* record) const {
    auto* icon = dynamic_cast<const AudioEventIcon*>(record);
    return icon && m_model->holds(icon->object()) ? icon->object() : nullptr;
}

IAudioEventObject* IVisualAudioTrack::cursoredObject() const {
    return objectOf(m_container->cursoredObject());
}

IAudioEventObject* IVisualAudioTrack::objectAt(const IPoint& at) const {
    return objectOf(m_container->objectUnder(at));
}

// The pointer serves only as a key and is not dereferenced, so null or an object without an icon
// simply scrolls nothing.
void IVisualAudioTrack::scrollToObject(const IAudioEventObject* object) {
    auto found = m_icons.find(object);
    if (found != m_icons.end()) m_container->scrollToObject(found->second);
}

// Reconciles the icons with the model in two passes: icons whose object is gone are deleted, then
// each remaining object gets an icon if it lacks one. Text, picture and place are set again for
// old icons too, so any change in the model appears after one call.
void IVisualAudioTrack::showObjects() {
    for (auto it = m_icons.begin(); it != m_icons.end();) {
        if (m_model->holds(it->second->object())) {
            ++it;
            continue;
        }
        // The icon goes before its map entry, because the entry holds the pointer to it. erase
        // returns the next entry, which is why this branch does not advance the iterator itself.
        m_container->deleteObject(it->second);
        it = m_icons.erase(it);
    }
    for (const auto& object : m_model->objects()) {
        // A reference into the map: an unknown object gets a null entry here, and the assignment
        // below fills that same entry.
        AudioEventIcon*& icon = m_icons[object.get()];
        if (!icon) {
            icon = new AudioEventIcon(object.get());
            m_container->addObject(icon);
        }
        icon->setIconText(object->text().c_str()).setIcon(object->icon());
        m_container->moveIconTo(icon, IPoint(object->x, object->y));
        // Set for every icon, so the emphasis also disappears from the object that had it before.
        m_container->setSourceEmphasis(icon, object.get() == m_popUpObject);
    }
    m_container->refresh();
}

// Chooses between two menus: one for the object under the pointer, one for empty space. In a track
// without objects a click on empty space opens nothing. The menu is kept in m_popUp after show
// returns and is replaced at the next call.
void IVisualAudioTrack::showPopUpMenu(const IPoint& at) {
    IAudioEventObject* object = objectAt(at);
    if (!object && m_model->objects().empty()) return;
    m_popUp.reset();
    if (object) {
        m_popUpObject = object;
        m_container->setCursor(m_container->objectUnder(at));
        m_popUp = std::make_unique<IPopUpMenu>(kAudioObjectMenuId, this);
        // The check marks come from the left channel's flags, where any value but 0 counts as set.
        // Events that are not waves, or have no loaded left sample, have no flags to read, so both
        // items are disabled.
        if (object->isWave() && object->wave && object->wave->left) {
            m_popUp->checkItem(kAudioLoopCommandId, object->wave->left->loopFlag() != 0);
            m_popUp->checkItem(kAudioReverseCommandId, object->wave->left->reverseFlag() != 0);
        } else {
            m_popUp->disableItem(kAudioLoopCommandId).disableItem(kAudioReverseCommandId);
        }
    } else {
        m_popUp = std::make_unique<IPopUpMenu>(kAudioSpaceMenuId, this);
        m_popUp->disableItem(kAudioPropertiesCommandId).disableItem(kAudioDeleteCommandId);
        // Remembers the place in the container's coordinates, before the conversion to the frame's
        // coordinates below.
        m_menuPoint = at;
    }
    // Comes after the menu has been made, so that the new menu exists when the busy state is
    // applied.
    setBusy(m_model->busy());
    showObjects();
    const IPoint inFrame(at.x() - m_viewPort->rect().left() + m_container->rect().left(),
                         at.y() + m_container->rect().bottom());
    m_popUp->show(inFrame);
}

// Paints from back to front: the strip at the left, the lane lines, then the dotted cursor line
// over them. A cursorX of -1 means there is no cursor line.
void IVisualAudioTrack::paintBackground(IGraphicContext& context) {
    const ISize size = m_container->size();
    context.fillRectangle(IRectangle(1, 0, kAudioStripRight, size.height()), kDarkGrey);
    context.setPenColor(kLaneGrey);
    for (int y : m_model->laneLines()) context.drawLine(IPoint(1, y), IPoint(size.width(), y));
    if (m_model->cursorX() != -1) {
        context.setPenColor(IColor::black).setPenType(IGraphicContext::dot);
        context.drawLine(IPoint(m_model->cursorX(), size.height()), IPoint(m_model->cursorX(), 0));
        // The context outlives this call, so the pen goes back to solid; otherwise later lines
        // drawn with it would be dotted.
        context.setPenType(IGraphicContext::solid);
    }
}

// Starts at the time origin whatever part is being repainted, so that the bar numbers stay right,
// and stops past the right edge of the area. With an origin of 100, bars 80 wide and a right edge
// of 300, bars start at 100, 180 and 260, and three are drawn. The bar width must be positive for
// the loop to end.
void IVisualAudioTrack::paintRuler(IGraphicContext& context, const IRectangle& area) {
    const int top = m_ruler->size().height();
    const int right = area.right();
    const int beats = m_model->scale().beatsPerBar();
    const int width = m_model->scale().barWidth();
    context.setPenColor(IColor::white).drawLine(IPoint(1, top - 3), IPoint(right, top - 3));
    int bar = 1;
    for (int x = kAudioTimeOrigin; x <= right; x += width, ++bar) {
        context.setPenColor(IColor::black);
        const std::string label =
            audioRulerLabel(m_rulerFormat, conductor(), sequenceHeader.division, bar);
        context.drawText(label.c_str(), IPoint(x + kAudioRulerLabelInset, 8));
        // Marks only the beats inside the bar: four beats give three short ticks, since the bar's
        // end gets the long line below. The white line one pixel to the right of each black one
        // makes it look engraved.
        for (int i = 1; i < beats; ++i) {
            const int bx = x + kAudioBeatWidth * i;
            context.setPenColor(IColor::black).drawLine(IPoint(bx, 1), IPoint(bx, 6));
            context.setPenColor(IColor::white).drawLine(IPoint(bx + 1, 1), IPoint(bx + 1, 6));
        }
        const int ex = x + width;
        context.setPenColor(IColor::black).drawLine(IPoint(ex, 1), IPoint(ex, top - 3));
        context.setPenColor(IColor::white).drawLine(IPoint(ex + 1, 1), IPoint(ex + 1, top - 3));
    }
    // The counter has already moved past the last bar: three drawn bars leave it at 4. An area
    // that ends left of the time origin gives 0.
    m_barsDrawn = bar - 1;
}
