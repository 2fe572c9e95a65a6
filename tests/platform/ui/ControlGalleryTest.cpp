/*
 * Builds one window full of different controls and checks that each listed one reports itself
 * visible although the test shows none of them itself. The stage shows its frame first, the
 * controls are then made on its canvas and filled with sample values, and pointers to them are
 * gathered in one list. After the pending events have run, the list is checked and a picture of
 * the frame can be saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/INotebook.hpp"
#include "platform/ui/IProgressIndicator.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ISlider.hpp"

using controltest::settle;
using controltest::Stage;

namespace {

// A row of the ports container. The columns read it through pointers to its members, so each
// member shown in a column has to stay an IString field.
struct PortRecord : IContainerObject {
    PortRecord(const char* n, const char* a, const char* user)
        : number(n), address(a), name(user) {}
    IString number, address, name;
};

// Positions count from the lower left corner: the group box at bottom 300 with height 120 reaches
// 420, which leaves 10 free at the top of the 430 high stage.
IRectangle at(int left, int bottom, int width, int height) {
    return IRectangle(IPoint(left, bottom), ISize(width, height));
}

}  // namespace

// Every control made into a frame that shows already is shown with it; the picture of the
// gallery (control-gallery.png) shows them side by side.
TEST(ControlGallery, EveryControlShowsInAShownFrame) {
    // Must come before the controls: its constructor shows the frame and runs the events, so all
    // that follows is added to a frame already on screen. As the first local it is also destroyed
    // last, after the controls on its canvas.
    Stage stage(ISize(720, 430));
    IWindow& c = stage.canvas;
    std::vector<IWindow*> all;

    IGroupBox options(10, &c, &c, at(10, 300, 200, 120));
    options.setText("Options");
    // Only the first button has the group style; the two after it join its group. They get no
    // rectangle of their own because the group box lays them out in one vertical deck.
    IRadioButton keep(11, &options, &options, IRectangle(),
                      IRadioButton::defaultStyle() | IRadioButton::group);
    IRadioButton close(12, &options, &options);
    IRadioButton filter(13, &options, &options);
    keep.setText("~Keep Gap");
    close.setText("~Close Gap");
    filter.setText("~Use Data Filter");
    close.select();
    options.setDeckOrientation(ISetCanvas::vertical).setDeckCount(1).setPad(ISize(2, 2));
    ICheckBox events(14, &c, &c, at(10, 270, 120, 22));
    events.setText("Events");
    events.select();
    all.insert(all.end(), {&options, &keep, &close, &filter, &events});

    IComboBox patches(20, &c, &c, at(10, 235, 200, 26));
    for (const char* line : {"(none)", "0 - Acoustic Grand Piano", "1 - Bright Acoustic Piano"})
        patches.addAsLast(line);
    patches.select(1);
    IListBox controllers(21, &c, &c, at(10, 90, 200, 135));
    for (const char* line : {"Bank Select", "Modulation Wheel (coarse)",
                             "Breath controller (coarse)", "Foot Pedal (coarse)",
                             "Portamento Time (coarse)", "Data Entry (coarse)", "Volume (coarse)"})
        controllers.addAsLast(line);
    controllers.select(6);
    IProgressIndicator progress(22, &c, &c, at(10, 60, 200, 20), 50);
    progress.moveArmToTick(30);
    ISlider volume(23, &c, &c, at(10, 10, 200, 40), 65);
    volume.moveArmToTick(48);
    all.insert(all.end(), {&patches, &controllers, &progress, &volume});

    IContainerControl ports(30, &c, &c, at(220, 230, 260, 190));
    IContainerColumn number(&PortRecord::number), address(&PortRecord::address),
        name(&PortRecord::name);
    number.setHeadingText("No.").setDisplayWidth(35);
    address.setHeadingText("Address").setDisplayWidth(130);
    name.setHeadingText("Name").setDisplayWidth(80);
    name.enableDataUpdate();
    ports.addColumn(&number).addColumn(&address).addColumn(&name);
    ports.addObject(new PortRecord("1", "MPU-401 Virtual", ""));
    ports.addObject(new PortRecord("2", "MPU FluidSynth", "Synth"));
    ports.setSelected(ports.objectAt(1));
    ICircularSlider dial(31, &c, &c, at(220, 130, 80, 80));
    dial.setArmRange(0, 100).setValue(100);
    ICircularSlider pan(32, &c, &c, at(310, 130, 80, 80),
                        ICircularSlider::defaultStyle() | ICircularSlider::noNumber);
    pan.setArmRange(0, 127).setValue(64);
    all.insert(all.end(), {&ports, &dial, &pan});

    INotebook notebook(40, &c, &c, at(490, 10, 225, 410));
    ICanvas metronome(41, &notebook, &notebook), colours(42, &notebook, &notebook);
    notebook.addLastPage(INotebook::PageSettings("~Metronome"), &metronome);
    notebook.addLastPage(INotebook::PageSettings("C~olors"), &colours);
    // Pages count from 0, so this brings up the second page, colours. The metronome canvas lies on
    // the page behind it and is therefore not put in the list.
    notebook.turnToPage(1);
    IColorWheel wheel(44, &colours, &colours, at(0, 200, 225, 175));
    wheel.setColor(0x808000);
    all.insert(all.end(), {&notebook, &colours, &wheel});
    settle();

    // An EXPECT lets the loop go on after a failure, so every hidden control is named by its id
    // and the picture is still reached.
    for (IWindow* w : all) EXPECT_TRUE(w->isVisible()) << w->id();
    saveScreenshotIfRequested(stage.frame, "control-gallery");
}
