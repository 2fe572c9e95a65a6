#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "settings/IDrumMapper.hpp"
#include "tests/settings/window/SettingsWindowFixture.hpp"

namespace {

class DrumMapperWindow : public SettingsWindowFixture {};

}  // namespace

// The editor opens modally as window 16200 "Drum Map" and writes the default list into an
// empty DRUMS.INI first.
TEST_F(DrumMapperWindow, OpensModallyOverTheDefaultList) {
    int shown = 0;
    modalAnswer = [&](IFrameWindow& frame) -> unsigned long {
        ++shown;
        EXPECT_EQ(frame.id(), 16200u);
        EXPECT_EQ(frame.title(), "Drum Map");
        EXPECT_EQ(IProfile("DRUMS.INI").numberOfKeys("MIDI Default Percussion List"), 47u);
        return 0;
    };
    showDrumMapper(nullptr, nullptr, 1280);
    EXPECT_EQ(shown, 1);
}
