// What may be typed into the fields of a record: nothing that would break the list file.
#include "app/main.h"
#include "data/windows1252.h"

namespace app {

void Main::eingabeSchuetzen(screen::Control& box, screen::Control& hinweis) {
    auto zeige = [&box, &hinweis](QChar zeichen) {
        hinweis.setCaption(QStringLiteral("%1: Zeichen '%2' nicht möglich")
                               .arg(box.accessibleName(), QString(zeichen)));
        hinweis.show();
    };
    // A TAB, CR or LF would split the record in the file; typed, it does nothing.
    box.onKeyPress = [zeige](int& key) {
        if (key == 9 || key == 10 || key == 13)
            key = 0;
        else if (key > 0 && !data::windows1252::canEncode(QChar(key))) {
            zeige(QChar(key));
            key = 0;
        }
    };
    // Pasted, it becomes a blank; a character the list cannot hold refuses the whole edit.
    box.onValidate = [zeige, &hinweis](QString& text) {
        for (QChar& c : text)
            if (c == u'\t' || c == u'\r' || c == u'\n')
                c = u' ';
        for (QChar c : text) {
            if (!data::windows1252::canEncode(c)) {
                zeige(c);
                return false;
            }
        }
        hinweis.hide();
        return true;
    };
}

} // namespace app
