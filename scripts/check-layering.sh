#!/usr/bin/env bash
# Fails when an include crosses the layering: the core includes nothing of the
# application or the platform, and of the low-level library only its pure
# text conversions; the application reaches no backend; a backend reaches no
# other backend and nothing of the provider; in the Linux backend, the bus
# connections (dbus/) know nothing of the accessibility service (atspi/) built
# on them; the shared value types and names in common/ and the low-level
# library include nothing else of ours. The
# build enforces most of this as well (each library publishes only its own
# folder), but only for what a target links; this reads every file.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
    echo "layering: $1" >&2
    status=1
}
# Includes of FOLDERS... that name one of the given first path components.
# <linux/...> in angle brackets is the kernel's headers, not the Linux backend.
includes() {
    local names=$1
    shift
    grep -rnE "#include [<\"]($names)/" "$@" | grep -v '#include <linux/' || true
}
found() {
    [[ -n "$1" ]] && echo "$1"
    [[ -n "$1" ]]
}
if found "$(includes 'app|platform|sim|linux|gtk|runloop' provider/core)"; then
    report "provider/core must include nothing of provider/app or platform"
fi
if found "$(grep -rnE '#include [<"]lowlevel/' provider/core | grep -v '#include [<"]lowlevel/unicode/' || true)"; then
    report "provider/core may include only the pure lowlevel/unicode/ part of the low-level library"
fi
if found "$(includes 'sim|linux|gtk|runloop' provider/app)"; then
    report "provider/app must reach the platform only through platform/include"
fi
if found "$(includes 'app|core|sim|linux|gtk|runloop' platform/include)"; then
    report "platform/include must include nothing of ours but common"
fi
for backend in sim linux gtk; do
    others=$(printf '%s\n' sim linux gtk | grep -vx "$backend" | paste -sd'|')
    if found "$(includes "$others|app|core|wiring" "platform/$backend")"; then
        report "platform/$backend must include no other backend and nothing of the provider"
    fi
done
if found "$(grep -rnE '#include [<"]linux/atspi/' platform/linux/dbus || true)"; then
    report "platform/linux/dbus must include nothing of platform/linux/atspi"
fi
if found "$(includes 'sim|linux|gtk|app|core|wiring' platform/runloop platform/imaging)"; then
    report "the shared platform libraries must include no backend and nothing of the provider"
fi
if found "$(includes 'app|core|platform|sim|linux|gtk|runloop|lowlevel' common)"; then
    report "common must include nothing but itself"
fi
if found "$(includes 'app|core|platform|sim|linux|gtk|runloop|common' lowlevel)"; then
    report "lowlevel must include nothing but itself"
fi
exit $status
