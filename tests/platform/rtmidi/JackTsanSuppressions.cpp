// The test's JACK client and the program's share port buffers in shared memory, ordered
// by libjack's own wake-ups, which ThreadSanitizer cannot see (libjack is not built with
// it): every report through libjack in these tests is one of those.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libjack.so.0\n";
}
