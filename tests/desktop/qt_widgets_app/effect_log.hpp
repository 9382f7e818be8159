#pragma once

// What the application prints on its standard output: one line per effect,
// flushed at once, so that a test reads each effect as it happens.

#include <QString>

namespace orvik::qt_widgets {

// Prints "WHAT: DETAIL".
void reportEffect(const QString& what, const QString& detail);

} // namespace orvik::qt_widgets
