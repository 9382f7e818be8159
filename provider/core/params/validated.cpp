#include "core/params/validated.hpp"

#include "core/wire/provider_error.hpp"

namespace orvik::core {

void throwInvalidArgument(const ActionArgumentValidationError& error) {
    throw ProviderError::coded(ErrorCode::invalidArgument, error.message);
}

} // namespace orvik::core
