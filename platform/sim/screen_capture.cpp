/*
 * Answers window-list and image requests from the desktop's shared state, with the outcome the
 * scene chose for each kind. Both methods copy what they need under the desktop's mutex, release
 * it, and then pass the result to complete(), which calls back on another thread. The caller must
 * therefore expect its completion at any moment after the request, even before the request method
 * has returned.
 */
#include "sim/services.hpp"
#include "sim/state.hpp"

#include <thread>

namespace orvik::sim {

namespace {

// Completes on a thread of its own, as the real framework does, or never.
template <typename Completion, typename Value>
void complete(CaptureBehaviour behaviour, Completion completion, Value value) {
    // The completion is dropped uncalled, so a caller that waits for it needs a timeout of its
    // own.
    if (behaviour == CaptureBehaviour::hangs)
        return;
    // The detached thread owns copies of everything it uses, because the requesting call may have
    // returned long before it runs.
    std::thread([behaviour, completion = std::move(completion), value = std::move(value)] {
        switch (behaviour) {
        case CaptureBehaviour::answers:
            completion(value, std::nullopt);
            break;
        case CaptureBehaviour::fails:
            completion(Value{}, platform::CaptureError{platform::capture_error::userDeclined,
                                                       "The user declined TCCs"});
            break;
        default:
            // Neither a value nor an error: for content this is an empty optional, which differs
            // from an empty window list.
            completion(Value{}, std::nullopt);
        }
    }).detach();
}

} // namespace

void SimScreenCapture::getShareableContent(ContentCompletion completion) {
    std::vector<platform::ShareableWindow> windows;
    CaptureBehaviour behaviour;
    {
        std::lock_guard lock(desktop_.mutex_);
        const auto& state = *desktop_.state_;
        behaviour = state.screenCapture.content;
        // A given list replaces the default even when it is empty, and its ids need no image. With
        // images for 3 and 7 and a list of {9}, only 9 is offered.
        if (state.screenCapture.shareableWindowIds) {
            for (auto id : *state.screenCapture.shareableWindowIds)
                windows.push_back({id, {}});
        } else {
            for (const auto& [id, image] : state.windowImages)
                windows.push_back({id, {}});
        }
    }
    complete(behaviour, std::move(completion),
             std::optional<std::vector<platform::ShareableWindow>>(std::move(windows)));
}

void SimScreenCapture::captureImage(const platform::ContentFilter& filter,
                                    const platform::StreamConfiguration& configuration,
                                    ImageCompletion completion) {
    platform::ImageRef image;
    CaptureBehaviour behaviour;
    {
        std::lock_guard lock(desktop_.mutex_);
        auto& state = *desktop_.state_;
        // Recorded before the outcome applies, so requests that fail or hang are listed too.
        state.captureRequests.push_back({filter.window.windowId, configuration});
        behaviour = state.screenCapture.image;
        auto it = state.windowImages.find(filter.window.windowId);
        if (it != state.windowImages.end())
            image = it->second;
    }
    complete(behaviour, std::move(completion), std::move(image));
}

} // namespace orvik::sim
