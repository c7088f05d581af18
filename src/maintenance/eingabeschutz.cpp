#include "maintenance/eingabeschutz.h"

#include "data/windows1252.h"

namespace maintenance {

namespace {
bool passt(char32_t c) {
    return c <= 0xFFFF && data::windows1252::canEncode(QChar(char16_t(c)));
}
} // namespace

Eingabeschutz::Eingabeschutz(screen::Platform& platform, screen::Control& hinweis,
                             std::initializer_list<screen::Control*> boxen)
    : platform_(platform), hinweis_(hinweis) {
    for (screen::Control* box : boxen)
        schuetzen(*box);
}

void Eingabeschutz::schuetzen(screen::Control& box) {
    // A TAB, CR or LF would split the record in the file; typed, it does nothing.
    box.onKeyPress = [this, &box](int& key) {
        if (key == 9 || key == 10 || key == 13)
            key = 0;
        else if (key > 0 && QChar::category(char32_t(key)) == QChar::Mark_NonSpacing) {
            // A combining accent after its letter: the check of the whole text below decides
            // whether the two compose into a letter the list can hold.
        } else if (key > 0 && !passt(char32_t(key))) {
            zeige(box, char32_t(key));
            key = 0;
        }
    };
    // Pasted, it becomes a blank; a character the list cannot hold refuses the whole edit.
    // Decomposed letters are taken composed, as the list holds them.
    box.onValidate = [this, &box](QString& text) {
        text = text.normalized(QString::NormalizationForm_C);
        for (QChar& c : text)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        for (char32_t c : text.toUcs4()) {
            if (!passt(c)) {
                zeige(box, c);
                return false;
            }
        }
        return true;
    };
    box.onLostFocus = [this, &box] {
        if (&box == box_) {
            fokusWeg_ = true;
            verbirgWennGelesen();
        }
    };
}

void Eingabeschutz::zeige(screen::Control& box, char32_t zeichen) {
    // A character beyond 16 bits (an emoji) is named whole, not by half of its pair.
    hinweis_.setCaption(QStringLiteral("%1: Zeichen '%2' nicht möglich")
                            .arg(box.accessibleName(), QString::fromUcs4(&zeichen, 1)));
    // The hint describes its box to screen readers while it stands.
    hinweis_.setDescribes(box.name());
    hinweis_.show();
    box_ = &box;
    fokusWeg_ = false;
    zeitUm_ = false;
    alarm_ = platform_.alarm(Standzeit, [this] {
        zeitUm_ = true;
        verbirgWennGelesen();
    });
}

void Eingabeschutz::verbirgWennGelesen() {
    if (!fokusWeg_ || !zeitUm_)
        return;
    hinweis_.hide();
    box_ = nullptr;
    alarm_.reset();
}

} // namespace maintenance
