/*
 * Wraps one libsamplerate converter whose state lives from constructor to destructor. A failed
 * set-up leaves that state null and a text in m_problem, after which convert takes and writes
 * nothing and reset has no effect. Successive convert calls continue one stream through the same
 * filter, so reset belongs between takes.
 */
#include "platform/mci/CaptureResampler.hpp"

#include <samplerate.h>

CaptureResampler::CaptureResampler(unsigned fromRate, unsigned toRate, unsigned channels)
    : m_ratio(fromRate ? static_cast<double>(toRate) / fromRate : 0) {
    // A zero fromRate has the ratio 0, which avoids the division, and is refused here; 48000 to
    // 44100 gives 0.91875 and passes.
    if (m_ratio <= 0 || !src_is_valid_ratio(m_ratio)) {
        m_problem = "no conversion from " + std::to_string(fromRate) + " Hz to " +
                    std::to_string(toRate) + " Hz";
        return;
    }
    int error = 0;
    m_state = src_new(SRC_SINC_MEDIUM_QUALITY, static_cast<int>(channels), &error);
    if (!m_state) m_problem = std::string("rate conversion: ") + src_strerror(error);
}

CaptureResampler::~CaptureResampler() {
    if (m_state) src_delete(m_state);
}

std::size_t CaptureResampler::convert(const float* in, std::size_t inFrames, float* out,
                                      std::size_t outFrames, std::size_t& consumed) {
    consumed = 0;
    if (!m_state) return 0;
    SRC_DATA data{};
    data.data_in = in;
    data.input_frames = static_cast<long>(inFrames);
    data.data_out = out;
    data.output_frames = static_cast<long>(outFrames);
    data.src_ratio = m_ratio;
    if (const int error = src_process(m_state, &data); error != 0) {
        m_problem = std::string("rate conversion: ") + src_strerror(error);
        return 0;
    }
    // The filter holds input back, so a call may consume frames and write few or none.
    consumed = static_cast<std::size_t>(data.input_frames_used);
    return static_cast<std::size_t>(data.output_frames_gen);
}

void CaptureResampler::reset() {
    if (m_state) src_reset(m_state);
}
