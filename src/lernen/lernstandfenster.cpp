#include "lernen/lernstandfenster.h"

namespace lernen {

using screen::Kind;

// clang-format off
LernstandFenster::LernstandFenster()
    : Window(QStringLiteral("Lernstand"), screen::Border::FixedDialog, 9000, 8220),
      Uebersicht(add({.name = QStringLiteral("Uebersicht"), .kind = Kind::Table,
                      .geometry = {240, 240, 8520, 3720}, .tabIndex = 0,
                      .accessibleName = QStringLiteral("Lernstand nach Kontinent und Abfrageschema")})),
      Haeufig(add({.name = QStringLiteral("Haeufig"), .kind = Kind::Label,
                   .geometry = {240, 4140, 8520, 255},
                   .caption = QStringLiteral("Am häufigsten verfehlt:"), .tabIndex = -1})),
      Fehlerliste(add({.name = QStringLiteral("Fehlerliste"), .kind = Kind::Table,
                       .geometry = {240, 4440, 8520, 2940}, .tabIndex = 1,
                       .accessibleName = QStringLiteral("Am häufigsten verfehlt")})),
      Schliessen(add({.name = QStringLiteral("Schliessen"), .kind = Kind::CommandButton,
                      .geometry = {7545, 7620, 1215, 375}, .caption = QStringLiteral("Schließen"),
                      .tabIndex = 2})) {
    // clang-format on
    finishTabOrder();
    setCaption(QStringLiteral("Lernstand"));
}

} // namespace lernen
