#pragma once

#include "maintenance/eingabeschutz.h"
#include "screen/platform.h"
#include "screen/window.h"

namespace details {

// The details window below the main window: a country's figures and flag, or, in the
// maintenance modes, a form for them. It holds nothing but its controls; the main window
// fills it.
class Infos : public screen::Window {
public:
    // main: the main window, below which the window is placed; mehr: its button "mehr Infos",
    // which the window hides when it is created.
    Infos(screen::Platform& platform, const screen::Window& main, screen::Control& mehr);

    void load() override;
    void CenterFrm();
    // Twips: the room the main window keeps below itself for this window while it is shown.
    static constexpr int Platz = 2000;

    screen::Control& BildFlagge;
    screen::Control& Hauptstadt;
    screen::Control& Hauptstadt1;
    screen::Control& Groesse;
    screen::Control& Groesse1;
    screen::Control& Groesse2;
    screen::Control& VergleichBRD;
    screen::Control& VergleichBRD1;
    screen::Control& Einwohner;
    screen::Control& Einwohner1;
    screen::Control& Einwohner2;
    screen::Control& JahrBZ;
    screen::Control& JahrBZ2;
    screen::Control& Einwproqkm;
    screen::Control& Einwproqkm1;
    screen::Control& Staatsform;
    screen::Control& Staatsform1;
    screen::Control& Staatsform2;
    screen::Control& Waehrung;
    screen::Control& Waehrung1;
    screen::Control& Waehrung2;
    screen::Control& BIP;
    screen::Control& BIP1;
    screen::Control& BIP2;
    screen::Control& JahrBIP;
    screen::Control& JahrBIP2;
    screen::Control& Zeit;
    screen::Control& Zeit1;
    screen::Control& Zeit2;
    screen::Control& Zeit4;
    screen::Control& Zeit5;
    screen::Control& Amtssprache;
    screen::Control& Amtssprache1;
    screen::Control& Amtssprache2;
    screen::Control& Quelle;
    screen::Control& Schliessen;
    // A red hint when a character is typed that the list cannot hold.
    screen::Control& Zeichenhinweis;

private:
    screen::Platform& platform_;
    const screen::Window& main_;
    screen::Control& mehr_;
    maintenance::Eingabeschutz eingabeschutz_;
};

} // namespace details
