#include "details/infos.h"

namespace details {

using screen::Align;
using screen::ControlDef;
using screen::Kind;

namespace {
ControlDef label(const char* name, int left, int top, int width, const QString& caption = {}) {
    return {.name = QString::fromLatin1(name),
            .kind = Kind::Label,
            .geometry = {left, top, width, 255},
            .caption = caption};
}
// A caption, right-aligned before its value.
ControlDef titel(const char* name, int left, int top, int width, const QString& caption) {
    ControlDef s = label(name, left, top, width, caption);
    s.align = Align::Right;
    return s;
}
// A value, which the Tab key reaches so that a screen reader reads it after its caption.
ControlDef wert(const char* name, int left, int top, int width, int tab, const char* titel) {
    ControlDef s = label(name, left, top, width);
    s.tabIndex = tab;
    s.keyboardReadable = true;
    s.labelledBy = QString::fromLatin1(titel);
    return s;
}
// A value that lists languages or currencies.
ControlDef liste(const char* name, int left, int top, int width, int tab, const char* titel) {
    ControlDef s = wert(name, left, top, width, tab, titel);
    s.itemList = true;
    return s;
}
// A text box of the form, on the row of its caption. The rows are 240 twips apart, and so
// high is the box; it stands two pixels higher than the caption, so that its text, inside
// its frame, stands on the caption's line.
ControlDef feld(const char* name, int left, int top, int width, int tab, const QString& title) {
    return {.name = QString::fromLatin1(name),
            .kind = Kind::TextBox,
            .geometry = {left, top - 30, width, 240},
            .tabIndex = tab,
            .accessibleName = title};
}
} // namespace

// The values of the right column reach as far as the text boxes of the form, near the window's
// edge, to show long names of currencies and languages whole.
// clang-format off
Infos::Infos(screen::Platform& platform, const screen::Window& main, screen::Control& mehr)
    : Window(QStringLiteral("Infos"), screen::Border::FixedToolWindow, 11880, 1755),
      BildFlagge(add({.name = "BildFlagge", .kind = Kind::ImageBox, .geometry = {120, 120, 2415, 1530}, .accessibleName = QStringLiteral("Flagge")})),
      Hauptstadt(add(titel("Hauptstadt", 2640, 120, 1575, QStringLiteral("Hauptstadt:")))),
      Hauptstadt1(add(wert("Hauptstadt1", 4440, 120, 2415, 0, "Hauptstadt"))),
      Groesse(add(titel("Groesse", 2640, 360, 1575, QStringLiteral("Größe (km²):")))),
      Groesse1(add(wert("Groesse1", 4440, 360, 2415, 1, "Groesse"))),
      Groesse2(add(feld("Groesse2", 4440, 360, 2655, 2, QStringLiteral("Größe (km²)")))),
      VergleichBRD(add(titel("VergleichBRD", 2640, 600, 1575, QStringLiteral("=")))),
      VergleichBRD1(add(wert("VergleichBRD1", 4440, 600, 2415, 3, "VergleichBRD"))),
      Einwohner(add(titel("Einwohner", 2640, 840, 1575, QStringLiteral("Bevölkerungszahl:")))),
      Einwohner1(add(wert("Einwohner1", 4440, 840, 2415, 4, "Einwohner"))),
      Einwohner2(add(feld("Einwohner2", 4440, 840, 1215, 5, QStringLiteral("Bevölkerungszahl")))),
      JahrBZ(add(titel("JahrBZ", 5640, 840, 495, QStringLiteral("Jahr:")))),
      JahrBZ2(add(feld("JahrBZ2", 6240, 840, 855, 6, QStringLiteral("Jahr der Bevölkerungszahl")))),
      Einwproqkm(add(titel("Einwproqkm", 2640, 1080, 1575, QStringLiteral("Einwohner/km²:")))),
      Einwproqkm1(add(wert("Einwproqkm1", 4440, 1080, 2415, 7, "Einwproqkm"))),
      Staatsform(add(titel("Staatsform", 2640, 1320, 1575, QStringLiteral("Staatsform:")))),
      Staatsform1(add(wert("Staatsform1", 4440, 1320, 5895, 8, "Staatsform"))),
      Staatsform2(add(feld("Staatsform2", 4440, 1320, 6015, 9, QStringLiteral("Staatsform")))),
      Waehrung(add(titel("Waehrung", 6960, 120, 1695, QStringLiteral("Währung:")))),
      Waehrung1(add(liste("Waehrung1", 8880, 120, 2895, 10, "Waehrung"))),
      Waehrung2(add(feld("Waehrung2", 8880, 120, 2895, 11, QStringLiteral("Währung")))),
      BIP(add(titel("BIP", 6960, 360, 1695, QStringLiteral("BIP:")))),
      BIP1(add(wert("BIP1", 8880, 360, 2895, 12, "BIP"))),
      BIP2(add(feld("BIP2", 8880, 360, 1455, 13, QStringLiteral("BIP in US-Dollar")))),
      JahrBIP(add(titel("JahrBIP", 10200, 360, 615, QStringLiteral("Jahr:")))),
      JahrBIP2(add(feld("JahrBIP2", 10920, 360, 855, 14, QStringLiteral("Jahr des BIP")))),
      Zeit(add(titel("Zeit", 6960, 600, 1695, QStringLiteral("Zeitzone (UTC):")))),
      Zeit1(add(wert("Zeit1", 8880, 600, 2895, 15, "Zeit"))),
      Zeit2(add(feld("Zeit2", 8880, 600, 855, 16, QStringLiteral("Zeitzone (UTC) von")))),
      Zeit4(add(titel("Zeit4", 10080, 600, 735, QStringLiteral("bis:")))),
      Zeit5(add(feld("Zeit5", 10920, 600, 855, 17, QStringLiteral("Zeitzone (UTC) bis")))),
      Amtssprache(add(titel("Amtssprache", 6960, 840, 1695, QStringLiteral("Amtssprache:")))),
      Amtssprache1(add(liste("Amtssprache1", 8880, 840, 2895, 18, "Amtssprache"))),
      Amtssprache2(add(feld("Amtssprache2", 8880, 840, 2895, 19, QStringLiteral("Amtssprache")))),
      Quelle(add({.name = "Quelle", .kind = Kind::Label, .geometry = {10560, 1080, 1215, 255}, .caption = "Quelle: wikipedia", .font = {"Arial", 8.25, false}, .transparent = true})),
      Schliessen(add({.name = "Schliessen", .kind = Kind::CommandButton, .geometry = {10560, 1320, 1215, 375}, .caption = QStringLiteral("Schließen"), .tabIndex = 20})),
      Zeichenhinweis(add({.name = "Zeichenhinweis", .kind = Kind::Label, .geometry = {2640, 600, 4215, 255}, .foreColor = qRgb(255, 0, 0), .announced = true})),
      platform_(platform), main_(main), mehr_(mehr),
      eingabeschutz_(platform, Zeichenhinweis, {&Groesse2, &Einwohner2, &JahrBZ2, &Staatsform2,
                                                &Waehrung2, &BIP2, &JahrBIP2, &Zeit2, &Zeit5,
                                                &Amtssprache2}) {
    // clang-format on
    finishTabOrder();
    setCaption(QStringLiteral("Länderinfos"));
    BildFlagge.setStretch(true);
    Zeichenhinweis.hide();
}

void Infos::load() {
    CenterFrm();
    mehr_.hide();
}

void Infos::CenterFrm() {
    // The main window's height is added: with the main window raised by half the room it
    // leaves, the details stand just below it. Where the window manager's title bar makes them
    // taller than that room (GNOME's), they go lower rather than cover the main window where
    // it stands with that room, which it takes whenever the details are shown (the new-record
    // mode makes this window first and raises the main window after).
    const QSize screen = platform_.screenSize();
    const int untereKante = (screen.height() - main_.height() - Platz) / 2 + main_.height();
    centre(screen, -main_.height(), untereKante);
}

} // namespace details
