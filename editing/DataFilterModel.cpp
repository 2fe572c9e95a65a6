#include "editing/DataFilterModel.hpp"

namespace {

std::int32_t* includeFlag(DataFilterCriteria& c, FilterKind kind) {
    switch (kind) {
        case FilterKind::note:
            return &c.includeNotes;
        case FilterKind::controller:
            return &c.includeControllers;
        case FilterKind::keyAftertouch:
            return &c.includeKeyAftertouch;
        case FilterKind::program:
            return &c.includePrograms;
        case FilterKind::pitchBend:
            return &c.includePitchBend;
        default:
            return &c.includeChannelPressure;
    }
}

void storeRanges(const DataFilterFormStruct& f, FilterKind kind, DataFilterCriteria& c) {
    switch (kind) {
        case FilterKind::note:
            c.noteLow = f.noteLow, c.noteHigh = f.noteHigh;
            c.velocityLow = f.velocityLow, c.velocityHigh = f.velocityHigh;
            c.durationLow = f.durationLow, c.durationHigh = f.durationHigh;
            break;
        case FilterKind::controller:
            c.controllerLow = f.controllerLow, c.controllerHigh = f.controllerHigh;
            c.controllerValueLow = f.controllerValueLow;
            c.controllerValueHigh = f.controllerValueHigh;
            break;
        case FilterKind::keyAftertouch:
            c.keyNoteLow = f.keyNoteLow, c.keyNoteHigh = f.keyNoteHigh;
            c.keyPressureLow = f.keyPressureLow, c.keyPressureHigh = f.keyPressureHigh;
            break;
        case FilterKind::program:
            c.programLow = f.programLow, c.programHigh = f.programHigh;
            break;
        case FilterKind::pitchBend:
            c.pitchBendLow = f.pitchBendLow, c.pitchBendHigh = f.pitchBendHigh;
            break;
        case FilterKind::channelPressure:
            c.channelPressureLow = f.channelPressureLow;
            c.channelPressureHigh = f.channelPressureHigh;
            break;
    }
}

}  // namespace

DataFilterFormStruct formFromCriteria(const DataFilterCriteria& c) {
    DataFilterFormStruct f;
    DataFilterCriteria copy = c;
    for (int k = 0; k < kFilterKinds; ++k)
        f.kinds[k] = *includeFlag(copy, static_cast<FilterKind>(k)) == 1;
    f.noteLow = c.noteLow, f.noteHigh = c.noteHigh;
    f.controllerLow = c.controllerLow, f.controllerHigh = c.controllerHigh;
    f.keyNoteLow = c.keyNoteLow, f.keyNoteHigh = c.keyNoteHigh;
    f.programLow = c.programLow, f.programHigh = c.programHigh;
    f.pitchBendLow = c.pitchBendLow, f.pitchBendHigh = c.pitchBendHigh;
    f.channelPressureLow = c.channelPressureLow, f.channelPressureHigh = c.channelPressureHigh;
    f.channelLow = c.channelLow + 1, f.channelHigh = c.channelHigh + 1;
    f.velocityLow = c.velocityLow, f.velocityHigh = c.velocityHigh;
    f.controllerValueLow = c.controllerValueLow, f.controllerValueHigh = c.controllerValueHigh;
    f.keyPressureLow = c.keyPressureLow, f.keyPressureHigh = c.keyPressureHigh;
    f.durationLow = c.durationLow, f.durationHigh = c.durationHigh;
    return f;
}

void storeForm(const DataFilterFormStruct& form, DataFilterCriteria& criteria) {
    for (int k = 0; k < kFilterKinds; ++k) {
        const FilterKind kind = static_cast<FilterKind>(k);
        *includeFlag(criteria, kind) = form.kinds[k] ? 1 : 0;
        if (form.kinds[k]) storeRanges(form, kind, criteria);
    }
    criteria.channelLow = form.channelLow - 1;
    criteria.channelHigh = form.channelHigh - 1;
}

DataFilterFormStruct DataFilterModel::form() const {
    return formFromCriteria(m_secondaryMode ? m_secondary : m_primary);
}

DataFilterModel::OkOutcome DataFilterModel::ok(const DataFilterFormStruct& form) {
    if (!m_secondaryMode) {
        storeForm(form, m_primary);
        if (form.useSecondary) {
            m_secondaryMode = true;
            return OkOutcome::switchedToSecondary;
        }
        for (int k = 0; k < kFilterKinds; ++k)
            *includeFlag(m_secondary, static_cast<FilterKind>(k)) = 0;
        return OkOutcome::closed;
    }
    storeForm(form, m_secondary);
    return OkOutcome::closed;
}
