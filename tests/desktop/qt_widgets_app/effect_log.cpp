/*
 * Turns an effect into UTF-8 bytes and writes them by count, so an embedded NUL cuts nothing.
 */
#include "effect_log.hpp"

#include <cstdio>

namespace orvik::qt_widgets {

void reportEffect(const QString& what, const QString& detail) {
    const QByteArray line = (what + ": " + detail + "\n").toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace orvik::qt_widgets
