/*
 * Lays out one track's label, dials and check box on a cell canvas and turns each control's
 * notification into a call to one of the mixer's actions. Every call carries the strip's number
 * and the value read from the control at that moment. The connections capture this strip, so the
 * destructor detaches them before any control is destroyed.
 */
#include "views/IMixerStrip.hpp"

#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IStaticText.hpp"
#include "views/ILevelBar.hpp"
#include "views/MixerModel.hpp"
#include "views/MixerTexts.hpp"

IMixerStrip::IMixerStrip(int number, IWindow* parent, ILevelBar* levelBar, const Actions& actions)
    : IMultiCellCanvas(kStripId, parent, parent), m_number(number), m_levelBar(levelBar) {
    setBackgroundColor(IColor::black);
    setMinimumSize(ISize(125, 145));
    m_label = std::make_unique<IStaticText>(kStripLabelId, this, this);
    m_label->setText(IString("Track ") + IString(number));
    m_label->setForegroundColor(IColor::green);
    m_label->setBackgroundColor(IColor::black);
    m_label->setFont(IFont("WarpSans", 9));
    m_label->setAlignment(IStaticText::center);
    m_label->setMinimumSize(ISize(79, 12));
    m_volume = std::make_unique<ICircularSlider>(kStripId, this, this);
    // Range and start value are set before any connection exists, so building a strip calls none
    // of the mixer's actions.
    m_volume->setArmRange(0, kVolumeMax).setValue(kVolumeMax);
    m_volume->setFont(IFont("WarpSans", 9));
    m_volume->setMinimumSize(ISize(79, 65));
    m_pan = std::make_unique<ICircularSlider>(
        kPanDialId, this, this, IRectangle(),
        ICircularSlider::defaultStyle() | ICircularSlider::noNumber);
    m_pan->setArmRange(0, kPanMax).setValue(kPanStart);
    m_pan->setMinimumSize(ISize(79, 65));
    m_echo = std::make_unique<ICheckBox>(kStripEchoId, this, this);
    // The toolkit draws the box in the background colour: black would hide it.
    m_echo->setBackgroundColor(IColor::paleGray).setForegroundColor(IColor::black);
    // Cells are given as column, then row: the echo box at 3, 3 stands to the right of the volume
    // dial at 2, 3, and the pan dial is below that dial.
    addToCell(m_label.get(), 2, 2);
    addToCell(m_volume.get(), 2, 3);
    addToCell(m_echo.get(), 3, 3);
    addToCell(m_pan.get(), 2, 4);

    // Each lambda copies the whole Actions object, so the caller's may go away once the
    // constructor returns.
    m_volumeConnection = std::make_unique<IConnection>(
        ICircularSlider::valueChangedId,
        [this, actions] { actions.volumeChanged(m_number, int(m_volume->value())); });
    m_volumeConnection->handleNotificationsFor(*m_volume);
    m_panConnection = std::make_unique<IConnection>(
        ICircularSlider::valueChangedId,
        [this, actions] { actions.panChanged(m_number, int(m_pan->value())); });
    m_panConnection->handleNotificationsFor(*m_pan);
    m_echoConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this, actions] {
        actions.echoClicked(m_number, m_echo->isSelected());
    });
    m_echoConnection->handleNotificationsFor(*m_echo);
}

IMixerStrip::~IMixerStrip() {
    m_volumeConnection->stopHandlingNotificationsFor(*m_volume);
    m_panConnection->stopHandlingNotificationsFor(*m_pan);
    m_echoConnection->stopHandlingNotificationsFor(*m_echo);
}
