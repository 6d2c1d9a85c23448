/*
 * Edits the calling thread's effective capability set through raw capget and capset calls: the
 * constructor saves and narrows it, the destructor restores it. Both must therefore run on the
 * same thread.
 */
#include "support/FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace glyphmason::testing {

namespace {

constexpr unsigned bit(int capability) {
    return 1u << (capability % 32);
}

// CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER are all in the first word.
constexpr unsigned overrides = bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER);

bool readCapabilities(__user_cap_data_struct (&data)[2]) {
    // Version 3 carries 64 capability bits in two 32-bit words, hence the array of two; pid 0
    // means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool writeCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ObeyFilePermissions::ObeyFilePermissions() {
    __user_cap_data_struct data[2] = {};
    if (!readCapabilities(data)) {
        return;
    }
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    // The permitted set keeps these bits, which is what lets the destructor raise them again.
    data[0].effective &= ~overrides;
    dropped_ = writeCapabilities(data);
}

ObeyFilePermissions::~ObeyFilePermissions() {
    __user_cap_data_struct data[2] = {};
    if (!dropped_ || !readCapabilities(data)) {
        return;
    }
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    static_cast<void>(writeCapabilities(data));
}

bool runsAsRoot() {
    return ::geteuid() == 0;
}

} // namespace glyphmason::testing
