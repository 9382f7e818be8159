#!/usr/bin/env bash
# Fails when an include crosses the layering: the core includes nothing of the
# application or the platform, and the application reaches no backend.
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
    report "platform/include must stand alone"
fi
exit $status
