#include "core/session/accept_failure.hpp"

#include <cerrno>

namespace orvik::core {

bool isAcceptResourceExhaustion(int acceptErrno) {
    return acceptErrno == EMFILE || acceptErrno == ENFILE || acceptErrno == ENOBUFS ||
           acceptErrno == ENOMEM;
}

} // namespace orvik::core
