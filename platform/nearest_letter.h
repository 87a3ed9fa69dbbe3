// The letter a one-byte file holds nearest a letter it does not: the
// plan's texts are kept in Windows-1252 (platform/text_codec.h), which
// has the letters of Western European languages and no others.
#pragma once

namespace mv {

// The Windows-1252 byte of the printable character nearest `c` that the
// code page holds: `c`'s own where it has one; else `c` with as many of
// its accents as the code page holds and without the others, as a
// navigator writing without accents puts it ("ě" e, "ő" o, "ș" s, "ǖ" ü,
// "ố" ô), a letter drawn with a stroke or bar as its letter ("ł" l,
// "đ" d, "ħ" h), the dotless "ı" as i, and a fullwidth letter, digit or
// sign as the plain one. -1 where there is none: a letter of another
// script (Greek, Cyrillic, Thai, Chinese ...), most signs, a control
// character.
int Nearest_Cp1252(char32_t c);

}  // namespace mv
