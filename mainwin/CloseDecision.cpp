/*
 * Holds the close rules as plain functions: one decides what to do first, one reads the answer to
 * the save question, and one asks the remaining windows.
 */
#include "mainwin/CloseDecision.hpp"

#include <algorithm>

#include "mainwin/TransportUsers.hpp"

CloseQuestionStruct decideClose(bool midiDisabled, bool transportIdle, bool modified) {
    CloseQuestionStruct decision;
    if (!midiDisabled && !transportIdle) {
        decision.refuseBusy = true;
        return decision;
    }
    decision.stopTransport = !midiDisabled;
    decision.askToSave = modified;
    return decision;
}

bool closesAfterAnswer(SaveAnswer answer, SaveOutcome outcome) {
    // After a No the outcome doesn't matter; after a Yes, only a completed save closes.
    return answer == SaveAnswer::no || outcome == SaveOutcome::saved;
}

bool usersLetClose(const std::vector<ITransportUser*>& users) {
    // A question runs the message loop: a window closed meanwhile has left the list.
    for (ITransportUser* user : std::vector<ITransportUser*>(users))
        if (std::find(users.begin(), users.end(), user) != users.end() &&
            !user->offerToSaveBeforeExit())
            return false;
    return true;
}
