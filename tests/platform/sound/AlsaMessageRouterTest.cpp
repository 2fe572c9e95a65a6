#include "platform/sound/AlsaMessageRouter.hpp"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <thread>

namespace {

// Opens a PCM that does not exist, so that ALSA complains on this thread.
void openMissingPcm() {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "kestrune_no_such_pcm", SND_PCM_STREAM_PLAYBACK, 0) == 0)
        snd_pcm_close(pcm);
}

}  // namespace

// ALSA's messages reach the calling thread's text, not stderr; taking them clears them,
// and installing the router twice changes nothing.
TEST(AlsaMessageRouter, MessagesGoToTheCallersTextNotStderr) {
    alsaRouteMessages();
    alsaRouteMessages();
    alsaTakeMessages();
    std::fflush(stderr);
    std::FILE* captured = std::tmpfile();
    int saved = dup(fileno(stderr));
    dup2(fileno(captured), fileno(stderr));
    openMissingPcm();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    EXPECT_EQ(std::ftell(captured), 0) << "ALSA wrote to stderr";
    std::fclose(captured);
    std::string messages = alsaTakeMessages();
    EXPECT_NE(messages.find("kestrune_no_such_pcm"), std::string::npos) << messages;
    EXPECT_EQ(messages.rfind("ALSA: ", 0), 0u) << messages;
    EXPECT_EQ(alsaTakeMessages(), "");
}

// A failure on one thread is not seen by another thread's failure text.
TEST(AlsaMessageRouter, EachThreadKeepsItsOwnMessages) {
    alsaRouteMessages();
    alsaTakeMessages();
    std::string other;
    std::thread worker([&] {
        openMissingPcm();
        other = alsaTakeMessages();
    });
    worker.join();
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(alsaTakeMessages(), "");
}
