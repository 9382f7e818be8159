#pragma once

#include "core/wire/provider_error.hpp"

namespace orvik::app {

// The error of an input event or event source the platform could not create.
inline core::ProviderError eventCreationError(const char* message) {
    return core::ProviderError::coded(core::ErrorCode::accessibilityError, message);
}

} // namespace orvik::app
