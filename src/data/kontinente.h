#pragma once

#include <QString>
#include <array>

namespace data {

// The six continent codes of the field Kontinent, in the order of the check boxes of the quiz
// and the option buttons of the maintenance modes, with their display names.
struct Kontinentcode {
    const char16_t* code;
    const char16_t* name;
};

inline constexpr std::array<Kontinentcode, 6> Kontinente = {{
    {u"AF", u"Afrika"},
    {u"AS", u"Asien"},
    {u"OZ", u"Australien und Ozeanien"},
    {u"EU", u"Europa"},
    {u"NA", u"Nord- und Mittelamerika"},
    {u"SA", u"Südamerika"},
}};

// The place of a continent code in Kontinente, or -1 for any other text.
inline int kontinentIndex(QStringView code) {
    for (size_t i = 0; i < Kontinente.size(); ++i)
        if (code == QStringView(Kontinente[i].code))
            return int(i);
    return -1;
}

} // namespace data
