/*
 * Converts between samples and pixel columns for a wave display and turns mouse positions into a
 * selection and a play position. The model's conversions share one stored scale, samples per
 * pixel, which only updateScale refreshes, so call it after setWave or setSize and before using
 * the mouse or the setters. Each selection end and the position is kept both as a sample and as a
 * pixel, and a later change of scale moves neither. The free functions that build the trace work
 * out their own scale from the sample they are given.
 */
#include "audio/WaveDisplayModel.hpp"

#include <algorithm>
#include <cmath>

#include "audio/WaveEditBuffer.hpp"

WaveLanes waveLanesFor(int height, bool stereo) {
    if (!stereo) {
        const WaveLane mono{static_cast<int>(height * 0.5), height * 0.5};
        return {mono, mono};
    }
    // For a height of 200 the centres are 50 and 150 and the amplitude is 50, so the two traces
    // meet at 100 without overlapping.
    const double amplitude = height * 0.25;
    return {{static_cast<int>(height * 0.25), amplitude},
            {static_cast<int>(height * 0.25 * 3.0), amplitude}};
}

float samplesPerPixelFor(std::uint32_t sampleCount, int width) {
    if (width <= 0) return 0.0f;
    return static_cast<float>(sampleCount) / static_cast<float>(width);
}

int traceStepFor(float samplesPerPixel) {
    if (samplesPerPixel >= 1.0f || samplesPerPixel <= 0.0f) return 1;
    // With 50 samples on 200 columns the scale is 0.25 and the step 4, so columns 0, 4 and 8 show
    // samples 0, 1 and 2 instead of repeating each four times.
    return std::max(1, static_cast<int>(1.0f / samplesPerPixel));
}

// There is no range check on k: the caller must keep it below sampleCountOf(sample).
double sampleValueAt(const SampleStruct& sample, std::uint32_t k) {
    if (sample.flags & sampleFlag16Bit) {
        const auto value =
            static_cast<std::int16_t>(sample.data[2 * k] | sample.data[2 * k + 1] << 8);
        return value / 32768.0;
    }
    return static_cast<signed char>(sample.data[k]) / 128.0;
}

std::vector<WavePoint> tracePoints(const SampleStruct& sample, int width, const WaveLane& lane) {
    std::vector<WavePoint> points;
    const std::uint32_t count = sampleCountOf(sample);
    if (!sample.data || count == 0 || width <= 0) return points;
    const float perPixel = samplesPerPixelFor(count, width);
    const int step = traceStepFor(perPixel);
    points.push_back({0, lane.centre});
    for (int x = 0; x < width; x += step) {
        // The product is a rounded float and may reach count, so the index is held to the last
        // sample.
        const auto k = std::min<std::uint32_t>(static_cast<std::uint32_t>(x * perPixel), count - 1);
        const int y = static_cast<int>(lane.centre + lane.amplitude * sampleValueAt(sample, k));
        points.push_back({x, y});
    }
    return points;
}

void WaveDisplayModel::setSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

std::uint32_t WaveDisplayModel::sampleCount() const {
    if (!m_wave || !m_wave->left || !m_wave->left->sample()) return 0;
    const SampleStruct& sample = *m_wave->left->sample();
    return sample.data ? sampleCountOf(sample) : 0;
}

void WaveDisplayModel::updateScale() {
    m_samplesPerPixel = samplesPerPixelFor(sampleCount(), m_width);
}

bool WaveDisplayModel::hasTrace() const {
    return sampleCount() > 0 && m_width > 0;
}

WaveLanes WaveDisplayModel::lanes() const {
    return waveLanesFor(m_height, m_wave && m_wave->isStereo());
}

int WaveDisplayModel::clampX(int x) const {
    // The inner max keeps the upper bound at 0 for a width of 0; std::clamp is undefined when the
    // upper bound is below the lower.
    return std::clamp(x, 0, std::max(0, m_width - 1));
}

int WaveDisplayModel::sampleAtPixel(int x) const {
    // With 1000 samples on 200 columns the scale is 5, so column 199 gives sample 995.
    const auto sample = static_cast<long long>(clampX(x) * m_samplesPerPixel);
    return static_cast<int>(std::clamp<long long>(sample, 0, sampleCount()));
}

int WaveDisplayModel::pixelAtSample(int sample) const {
    if (m_samplesPerPixel <= 0.0f) return 0;
    return clampX(static_cast<int>(sample / m_samplesPerPixel));
}

void WaveDisplayModel::press(int x) {
    m_dragging = true;
    // Both ends start at the same place, so hasSelection() stays false until the mouse reaches
    // another column.
    m_selectionFirst = m_selectionSecond = sampleAtPixel(x);
    m_selectionFirstPixel = m_selectionSecondPixel = clampX(x);
}

int WaveDisplayModel::move(int x) {
    if (!m_dragging) return 0;
    // Only the second end follows the mouse; the first stays as the anchor, so a drag to the left
    // leaves second below first and selectionStart() puts them in order.
    m_selectionSecond = sampleAtPixel(x);
    m_selectionSecondPixel = clampX(x);
    return waveDisplaySelectionCommand;
}

int WaveDisplayModel::click(int x) {
    m_position = sampleAtPixel(x);
    m_positionPixel = clampX(x);
    return waveDisplayPositionCommand;
}

int WaveDisplayModel::selectionStart() const {
    return std::min(m_selectionFirst, m_selectionSecond);
}

int WaveDisplayModel::selectionEnd() const {
    return std::max(m_selectionFirst, m_selectionSecond);
}

void WaveDisplayModel::setSelection(int first, int second) {
    // Limiting the count before the cast keeps it from turning negative, which would give
    // std::clamp reversed bounds.
    const auto count = static_cast<int>(std::min<std::uint32_t>(sampleCount(), INT32_MAX));
    m_selectionFirst = std::clamp(first, 0, count);
    m_selectionSecond = std::clamp(second, 0, count);
    m_selectionFirstPixel = pixelAtSample(m_selectionFirst);
    m_selectionSecondPixel = pixelAtSample(m_selectionSecond);
}

void WaveDisplayModel::setPosition(int position) {
    const auto count = static_cast<int>(std::min<std::uint32_t>(sampleCount(), INT32_MAX));
    m_position = std::clamp(position, 0, count);
    m_positionPixel = pixelAtSample(m_position);
}

void WaveDisplayModel::clearPosition() {
    m_position = -1;
    // positionLineShown() tests the pixel for -1, a value setPosition cannot produce because it
    // clamps to 0 or more.
    m_positionPixel = -1;
}
