#include "app/widmung.h"

#include "app/linie.h"

namespace app {

Widmung::Widmung(screen::Platform& platform)
    : Window(QStringLiteral("Widmung"), screen::Border::None, 2055, 975),
      Line1(add(linie("Line1", 0, 0, 2040, 0))), Line2(add(linie("Line2", 0, 0, 0, 960))),
      Line3(add(linie("Line3", 0, 960, 2040, 960))), Line4(add(linie("Line4", 2040, 0, 2040, 960))),
      Label1(add({.name = "Label1",
                  .geometry = {600, 360, 975, 255},
                  .caption = QStringLiteral("Für Lena"),
                  .transparent = true})),
      platform_(platform) {
    setCaption(QStringLiteral("Widmung"));
}

void Widmung::load() {
    centre(platform_.screenSize());
}

} // namespace app
