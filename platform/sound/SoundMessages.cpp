#include "platform/sound/SoundMessages.hpp"

#include <vector>

namespace {

// A failing call can print dozens of lines; the first says what went wrong, the last where.
constexpr std::size_t keptMessages = 8;

thread_local std::vector<std::string> t_messages;  // each thread its own

}  // namespace

void soundKeepMessage(const char* library, const char* text) {
    std::string message = std::string(library) + ": " + (text ? text : "");
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (t_messages.size() < keptMessages)
        t_messages.push_back(std::move(message));
    else
        t_messages.back() = std::move(message);
}

std::string soundTakeMessages() {
    std::string joined;
    if (!t_messages.empty()) {
        joined = t_messages.front();
        if (t_messages.size() > 1) joined += "; " + t_messages.back();
    }
    t_messages.clear();
    return joined;
}
