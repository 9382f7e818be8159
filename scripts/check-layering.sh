#!/usr/bin/env bash
# Fails when an include crosses the layering: the core includes nothing of the
# application or the platform, the application reaches no backend, and the
# shared value types and names in common/ include nothing else of ours.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
    echo "layering: $1" >&2
    status=1
}
if grep -rnE '#include [<"](app|platform|sim)/' provider/core; then
    report "provider/core must include nothing of provider/app or platform"
fi
if grep -rnE '#include [<"](sim|linux)/' provider/app; then
    report "provider/app must reach the platform only through platform/include"
fi
if grep -rnE '#include [<"](app|core|sim)/' platform/include; then
    report "platform/include must include nothing of ours but common"
fi
# <linux/...> in angle brackets is the kernel's headers, not the Linux backend.
if grep -rnE '#include [<"](app|core|platform|sim|linux|gtk)/' common | grep -v '#include <linux/'; then
    report "common must include nothing but itself"
fi
exit $status
