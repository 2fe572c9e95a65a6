/*
 * Maps device ids to opened devices and passes each operation to the device behind its id. A call
 * copies the shared pointer under g_tableMutex and then works on the device without the lock, so a
 * device closed meanwhile lives until the last call on it returns. g_acquiredBy holds one claim
 * for the whole table: while it is set, reads on other devices are refused, but stopping, settings
 * and events do not look at it.
 */
#include "platform/mci/MciAmpMixer.hpp"

#include <map>
#include <mutex>

#include "platform/mci/IMciAmpMixerDevice.hpp"
#include "platform/mci/MciCaptureSources.hpp"
#include "platform/mci/MciResult.hpp"

namespace {

// The open devices. Calls run on the device outside the table's lock, so that a close
// (which joins the capture thread) never blocks an event routine's mciMixRead.
std::mutex g_tableMutex;
std::map<std::uint16_t, std::shared_ptr<IMciAmpMixerDevice>> g_devices;  // g_tableMutex
std::uint16_t g_lastId = 0;                                              // g_tableMutex
std::uint16_t g_acquiredBy = 0;                                          // g_tableMutex

std::shared_ptr<IMciAmpMixerDevice> findDevice(std::uint32_t deviceId) {
    std::lock_guard lock(g_tableMutex);
    auto found = g_devices.find(static_cast<std::uint16_t>(deviceId));
    // The key is cut to 16 bits, so without the range test handle 0x10001 would find device 1.
    if (deviceId > 0xFFFF || found == g_devices.end()) return nullptr;
    return found->second;
}

// The caller holds g_tableMutex. Ids count on from the last one given, so a closed device's id
// comes back only after the counter has gone round: 65535 is followed by 1 if that is free. 0 is
// skipped because g_acquiredBy uses it for no claim.
std::uint16_t freeId() {
    do {
        ++g_lastId;
    } while (g_lastId == 0 || g_devices.count(g_lastId));
    return g_lastId;
}

template <class Call>
unsigned long onDevice(std::uint32_t deviceId, Call call) {
    std::shared_ptr<IMciAmpMixerDevice> device = findDevice(deviceId);
    return device ? call(*device) : mciInvalidDeviceId;
}

}  // namespace

unsigned long mciOpen(MciOpenStruct& open) {
    if (open.deviceType != mciDeviceTypeAmpMixer) return mciUnknownDeviceType;
    std::unique_ptr<IMciCaptureSource> source;
    if (unsigned long result = mciMakeCaptureSource(mciChosenCaptureSource(), source))
        return result;
    return mciOpenWithSource(open, std::move(source));
}

unsigned long mciOpenWithSource(MciOpenStruct& open, std::unique_ptr<IMciCaptureSource> source) {
    if (open.deviceType != mciDeviceTypeAmpMixer) return mciUnknownDeviceType;
    if (!source) return mciInvalidParameter;
    // The lock covers the count, the choice of id and the insertion, so two opens cannot take the
    // same id or pass the limit together.
    std::lock_guard lock(g_tableMutex);
    if (g_devices.size() >= mciMaxDevices) return mciNoFreeDevice;
    std::uint16_t id = freeId();
    g_devices.emplace(id, std::make_shared<IMciAmpMixerDevice>(id, std::move(source)));
    open.deviceId = id;
    return mciSuccess;
}

unsigned long mciClose(std::uint16_t deviceId) {
    std::shared_ptr<IMciAmpMixerDevice> device = findDevice(deviceId);
    if (!device) return mciInvalidDeviceId;
    // A failed shutdown leaves the device in the table, with its id and claim still valid.
    if (unsigned long result = device->shutDown()) return result;
    // Declared after device, so the lock is released first, and a device whose last reference this
    // is gets destroyed outside it.
    std::lock_guard lock(g_tableMutex);
    g_devices.erase(deviceId);
    // A claim left on a closed id would keep refusing reads and acquires on the other devices.
    if (g_acquiredBy == deviceId) g_acquiredBy = 0;
    return mciSuccess;
}

unsigned long mciMixInit(std::uint16_t deviceId, MciMixSetupStruct& setup) {
    return onDevice(deviceId, [&](IMciAmpMixerDevice& device) { return device.mixInit(setup); });
}

unsigned long mciMixDeinit(std::uint16_t deviceId) {
    return onDevice(deviceId, [](IMciAmpMixerDevice& device) { return device.mixDeinit(); });
}

unsigned long mciAllocateBuffers(std::uint16_t deviceId, MciBufferRequestStruct& request) {
    return onDevice(deviceId,
                    [&](IMciAmpMixerDevice& device) { return device.allocateBuffers(request); });
}

unsigned long mciFreeBuffers(std::uint16_t deviceId, MciBufferRequestStruct& request) {
    return onDevice(deviceId,
                    [&](IMciAmpMixerDevice& device) { return device.freeBuffers(request); });
}

unsigned long mciConnector(std::uint16_t deviceId, std::uint32_t type, std::uint32_t index,
                           bool enable) {
    return onDevice(deviceId, [&](IMciAmpMixerDevice& device) {
        return device.connector(type, index, enable);
    });
}

unsigned long mciSetMonitor(std::uint16_t deviceId, bool on) {
    return onDevice(deviceId, [&](IMciAmpMixerDevice& device) { return device.setMonitor(on); });
}

unsigned long mciSetAudioLevel(std::uint16_t deviceId, std::uint32_t channel, std::uint32_t level) {
    return onDevice(deviceId,
                    [&](IMciAmpMixerDevice& device) { return device.setLevel(channel, level); });
}

unsigned long mciGetAudioLevel(std::uint16_t deviceId, std::uint32_t channel,
                               std::uint32_t& level) {
    return onDevice(deviceId, [&](IMciAmpMixerDevice& device) {
        // The device's level returns a plain value and no result code, so the range is checked
        // here; on failure the caller's variable stays unchanged. The casts give both returns one
        // type, which the lambda needs.
        if (channel > mciChannelRight) return static_cast<unsigned long>(mciInvalidSetting);
        level = device.level(channel);
        return static_cast<unsigned long>(mciSuccess);
    });
}

unsigned long mciAcquire(std::uint16_t deviceId) {
    std::shared_ptr<IMciAmpMixerDevice> device;
    {
        std::lock_guard lock(g_tableMutex);
        auto found = g_devices.find(deviceId);
        if (found == g_devices.end()) return mciInvalidDeviceId;
        // A second acquire by the holder succeeds and arms the device again, so it can start a new
        // take after a stop.
        if (g_acquiredBy != 0 && g_acquiredBy != deviceId) return mciDeviceInUse;
        g_acquiredBy = deviceId;
        device = found->second;
    }
    device->arm();
    return mciSuccess;
}

unsigned long mciRelease(std::uint16_t deviceId) {
    std::lock_guard lock(g_tableMutex);
    if (!g_devices.count(deviceId)) return mciInvalidDeviceId;
    // Releasing a device that does not hold the claim succeeds and changes nothing. A running take
    // goes on.
    if (g_acquiredBy == deviceId) g_acquiredBy = 0;
    return mciSuccess;
}

unsigned long mciMixRead(std::uint32_t mixHandle, MciMixBufferStruct* buffers,
                         std::uint32_t count) {
    {
        // The lock ends with this block because findDevice takes the same mutex, which is not
        // recursive. While a claim is held, an unknown handle gets mciDeviceInUse, not
        // mciInvalidDeviceId.
        std::lock_guard lock(g_tableMutex);
        if (g_acquiredBy != 0 && g_acquiredBy != mixHandle) return mciDeviceInUse;
    }
    return onDevice(mixHandle,
                    [&](IMciAmpMixerDevice& device) { return device.mixRead(buffers, count); });
}

unsigned long mciMixWrite(std::uint32_t mixHandle, MciMixBufferStruct* buffers,
                          std::uint32_t count) {
    // The handle is still looked up, so an unknown one gives mciInvalidDeviceId instead of
    // mciNotSupported.
    return onDevice(
        mixHandle, [](IMciAmpMixerDevice&) { return static_cast<unsigned long>(mciNotSupported); });
}

unsigned long mciMixGetEvent(std::uint16_t deviceId, MciMixEventStruct& event,
                             unsigned long timeoutMs) {
    return onDevice(deviceId,
                    [&](IMciAmpMixerDevice& device) { return device.getEvent(event, timeoutMs); });
}

unsigned long mciStop(std::uint16_t deviceId) {
    return onDevice(deviceId, [](IMciAmpMixerDevice& device) { return device.stop(); });
}

bool mciIsRecording(std::uint16_t deviceId) {
    std::shared_ptr<IMciAmpMixerDevice> device = findDevice(deviceId);
    return device && device->isRecording();
}
