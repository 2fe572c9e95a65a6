#include "mainwin/CloseDecision.hpp"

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
    return answer == SaveAnswer::no || outcome == SaveOutcome::saved;
}
