// The score of the quiz run and its summary.
#include "app/main.h"

namespace app {

void Main::reset_ergebniszaehler() {
    Richtig_Zaehler = 0;
    Falsch_Zaehler = 0;
    Fragen_Zaehler = 0;
}

void Main::Ergebnisausgabe() {
    const int n = Fragen_Zaehler;
    const int r = Richtig_Zaehler;
    const int f = Falsch_Zaehler;
    const QString crlf = QStringLiteral("\r\n");
    const QString kopf = QStringLiteral("Insgesamt wurden %1 Fragen gestellt.").arg(n);
    const QString block = QStringLiteral("Ihr Ergebnis ist:") + crlf + crlf +
                          QStringLiteral("Richtig = %1").arg(r) + crlf +
                          QStringLiteral("Falsch = %1").arg(f);
    const QString eine = QStringLiteral("Es wurde eine Frage gestellt.") + crlf + crlf;

    // The ten cases in their order; the last one that holds is shown.
    int fall = 0;
    QString text;
    auto wenn = [&](int nummer, bool bedingung, const QString& inhalt) {
        if (bedingung) {
            fall = nummer;
            text = inhalt;
        }
    };
    wenn(1, n == 0, QStringLiteral("Es wurden noch keine Fragen beantwortet!"));
    wenn(2, n == 1 && r + f == 0,
         eine + QStringLiteral("Diese Frage haben sie nicht beantwortet."));
    wenn(3, n == 1 && r == 1, eine + QStringLiteral("Diese Frage haben sie richtig beantwortet."));
    wenn(4, n == 1 && f == 1, eine + QStringLiteral("Diese Frage haben sie falsch beantwortet."));
    wenn(5, n > 1 && r + f == 0,
         kopf + crlf + crlf +
             QStringLiteral("Sie nicht eine einzige beantwortet. Ich bin ganz traurig!"));
    wenn(6, n > 1 && r == n,
         kopf + crlf + crlf + QStringLiteral("Sie haben alle Frage richtig beantwortet."));
    wenn(7, n > 1 && f == n,
         kopf + crlf + crlf + QStringLiteral("Sie haben keine Frage richtig beantwortet."));
    wenn(8, n > 1 && r + f == n && r >= 1 && f >= 1, kopf + crlf + crlf + block);
    wenn(9, n > 1 && r + f + 1 == n && r + f > 0,
         kopf + crlf + crlf + block + crlf + crlf +
             QStringLiteral("Eine Frage wurde nicht beantwortet."));
    wenn(10, n > 1 && r + f + 1 < n && r + f > 0,
         kopf + crlf + crlf + block + crlf + crlf +
             QStringLiteral("%1 Fragen wurden nicht beantwortet.").arg(n - f - r));
    if (fall == 0)
        return;

    const QString titel = QStringLiteral("Ergebnis");
    if (fall == 1) {
        platform_.messageBox({titel, text, screen::MessageIcon::Question});
        return;
    }
    text += crlf + crlf + QStringLiteral("Ergebnisse löschen?");
    const auto icon = fall == 5 ? screen::MessageIcon::Critical : screen::MessageIcon::Question;
    if (platform_.messageBox({titel, text, icon, screen::MessageButtons::YesNo,
                              screen::MessageAnswer::No}) == screen::MessageAnswer::Yes)
        reset_ergebniszaehler();
}

} // namespace app
