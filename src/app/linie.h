#pragma once

#include "screen/control.h"

namespace app {

// A thin line from (x1, y1) to (x2, y2), in twips.
inline screen::ControlDef linie(const char* name, int x1, int y1, int x2, int y2) {
    return {.name = QString::fromLatin1(name),
            .kind = screen::Kind::Line,
            .geometry = {x1, y1, x2 - x1, y2 - y1}};
}

} // namespace app
