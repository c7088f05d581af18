#include "app/version.h"

#include "app/linie.h"
#include "details/bilddatei.h"
#include "quarvel_version.h"

namespace app {

using screen::Align;

Version::Version(screen::Platform& platform, const QString& programFolder)
    : Window(QStringLiteral("Version"), screen::Border::None, 4695, 2175),
      Line1(add(linie("Line1", 0, 0, 4680, 0))), Line2(add(linie("Line2", 0, 2160, 4680, 2160))),
      Line3(add(linie("Line3", 4680, 0, 4680, 2160))), Line4(add(linie("Line4", 0, 0, 0, 2160))),
      Label1(add({.name = "Label1",
                  .geometry = {240, 240, 4095, 375},
                  .caption = "Quarvel ",
                  .font = {"Arial", 15.75, false},
                  .transparent = true})),
      Label2(add({.name = "Label2",
                  .geometry = {240, 720, 3255, 255},
                  .caption = QStringLiteral("Version " QUARVEL_VERSION),
                  .transparent = true})),
      Label3(add({.name = "Label3",
                  .geometry = {3000, 1800, 1575, 255},
                  .caption = QStringLiteral("© 2026 Quarvel"),
                  .transparent = true,
                  .align = Align::Right})),
      Label4(add({.name = "Label4",
                  .geometry = {3600, 1800, 135, 135},
                  .transparent = true,
                  .accessibleName = QStringLiteral("Widmung")})),
      platform_(platform) {
    setCaption(QStringLiteral("Über Quarvel"));
    setPicture(details::leseBild(programFolder + u'/', QStringLiteral("version.jpg"),
                                 platform.devicePixelRatio(*this)));
}

void Version::CenterFrm() {
    centre(platform_.screenSize());
}

} // namespace app
