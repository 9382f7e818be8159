#pragma once

namespace orvik::testing {

// Whether the address sanitizer's runtime is in this program. It needs
// descriptors of its own (its checks read the memory map), so a test that
// holds a process at the descriptor limit fails inside the runtime instead of
// in the code under test; the normal build runs such tests.
inline constexpr bool sanitizerRuntimeNeedsDescriptors =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

} // namespace orvik::testing
