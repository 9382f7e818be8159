/*
 * Polls /proc from a background thread about every 5 ms and keeps the highest values seen. The
 * peaks are plain fields written by that thread, so read them after stop(), whose join makes the
 * last writes visible.
 */
#include "resource_sampler.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvik::bench {

ResourceSampler::ResourceSampler(pid_t pid) : pid_(pid) {
    thread_ = std::thread([this] {
        while (!stopping_) {
            sample();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

ResourceSampler::~ResourceSampler() {
    stop();
}

// May be called again, as the destructor does: a thread already joined is no longer joinable.
void ResourceSampler::stop() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

void ResourceSampler::sample() {
    const std::string base = "/proc/" + std::to_string(pid_);
    std::ifstream status(base + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "Threads:" && status >> value)
            peakThreads_ = std::max(peakThreads_, value);
        else if (key == "VmHWM:" && status >> value)
            peakResidentKiB_ = std::max(peakResidentKiB_, value);
        // Drops the rest of the line, such as the unit after a number, so the next word read is a
        // key.
        status.ignore(4096, '\n');
    }
    // With an error code, a process that has gone ends the count instead of throwing in the
    // sampling thread.
    std::error_code error;
    long descriptors = 0;
    for (std::filesystem::directory_iterator entry(base + "/fd", error), end;
         !error && entry != end; entry.increment(error))
        ++descriptors;
    peakDescriptors_ = std::max(peakDescriptors_, descriptors);
}

} // namespace orvik::bench
