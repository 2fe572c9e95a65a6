#include "platform/mci/MciResult.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

constexpr unsigned long kFirstCode = mciInvalidDeviceId;
constexpr unsigned long kLastCode = mciTakeEnded;

// Details that earlier failures in this program left behind.
void clearDetails() {
    for (unsigned long code = kFirstCode; code <= kLastCode; ++code) mciClearErrorDetail(code);
}

}  // namespace

// Every code of the device has its own text, none of them the unknown-code text.
TEST(MciResult, EveryCodeHasItsOwnText) {
    clearDetails();
    std::set<std::string> texts;
    for (unsigned long code = kFirstCode; code <= kLastCode; ++code) {
        std::string text = mciErrorText(code);
        EXPECT_EQ(text.find("Unknown"), std::string::npos) << code;
        EXPECT_LT(text.size(), 200u) << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), kLastCode - kFirstCode + 1);
    EXPECT_EQ(mciErrorText(mciSuccess), "The operation completed successfully.");
}

// A code of no meaning names its number.
TEST(MciResult, UnknownCodeNamesItsNumber) {
    EXPECT_EQ(mciErrorText(6999), "Unknown amp-mixer error 6999.");
}

// The buffer form writes at most size - 1 characters and a terminating zero, and refuses
// a missing buffer.
TEST(MciResult, TextIsCutToTheBuffer) {
    clearDetails();
    char small[10];
    std::memset(small, 'x', sizeof small);
    ASSERT_EQ(mciGetErrorText(mciInvalidChannels, small, sizeof small), mciSuccess);
    EXPECT_STREQ(small, std::string(mciErrorText(mciInvalidChannels)).substr(0, 9).c_str());
    char big[256];
    ASSERT_EQ(mciGetErrorText(mciInvalidChannels, big, sizeof big), mciSuccess);
    EXPECT_EQ(std::string(big), mciErrorText(mciInvalidChannels));
    EXPECT_EQ(mciGetErrorText(mciInvalidChannels, nullptr, 10), mciInvalidParameter);
    EXPECT_EQ(mciGetErrorText(mciInvalidChannels, big, 0), mciInvalidParameter);
}

// The detail of the last failure follows the code's text until it is cleared.
TEST(MciResult, DetailFollowsTheText) {
    clearDetails();
    std::string plain = mciErrorText(mciSourceOpenFailed);
    mciSetErrorDetail(mciSourceOpenFailed, "ALSA PCM \"default\": no such device");
    EXPECT_EQ(mciErrorText(mciSourceOpenFailed), plain + " (ALSA PCM \"default\": no such device)");
    EXPECT_EQ(mciErrorText(mciSourceUnavailable).find("ALSA"), std::string::npos);
    mciClearErrorDetail(mciSourceOpenFailed);
    EXPECT_EQ(mciErrorText(mciSourceOpenFailed), plain);
}
