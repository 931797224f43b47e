#pragma once

#include <QString>

// Catalogue lines as the built-in tables hold them.
namespace fixtures {

inline const QString kBhairavTune = QStringLiteral(
    "Bhairav*d*:C D! E F G A! B C,C B A! G F E D! C:1c4,8c#4,8c4,f.4,p,1g4,8f4,8g4,g#.4,p,1b,8c,"
    "8g#4,g.4,p,1e4,8f4,8c#4,c.4");
inline const QString kKafiTune = QStringLiteral(
    "Kafi*e*:C D E! F G A! B! C,C B! A! G F E! D C:1c4,8d4,8d#4,f.4,p,1g4,8g#4,8g4,f.4,p,1a#,8c,"
    "8a#,g.4,p,1d#4,8d4,8d#4,c.4");
inline const QString kLalitTune = QStringLiteral(
    "Lalit*d*:C D! E F# A C,C B A F# E D! C:1c4,8c#4,8e4,f#.4,p,1a,8c,8b,a.,p,1f#4,8e4,8f#4,"
    "e.4,p,1c#4,8e4,8c#4,c.4");
inline const QString kBilaval1Tune = QStringLiteral(
    "Bilaval 1*m*:C D E F G A B C,C B A G F E D C:1c4,8d4,8e4,g.4,p,1a,8g4,8a,b.,p,1c,8b,8a,"
    "g.4,p,1e4,8d4,8e4,c.4");

inline const QString kRefrain1 = QStringLiteral(
    "1*Kafi*:d=4,o=5,b=72:8p,8g4,8f4,8g4,d#4,8c.4,16p,8g4,8g4,8a#,8a,8g.4,16p,8f4,8f4,8d4,8f4,g4");
inline const QString kRefrain1Notes =
    QStringLiteral("8p,8g4,8f4,8g4,d#4,8c.4,16p,8g4,8g4,8a#,8a,8g.4,16p,8f4,8f4,8d4,8f4,g4");
inline const QString kCanticle3 = QStringLiteral(
    "3*lalit*:d=4,o=5,b=82:a,8c,8c#,b,8a.,16p,8f#4,8f#4,8a,8f#4,f4,8f.4,16p,f#4,8a,8f#4,f4,p");

inline const QString kSong9 = QStringLiteral(
    "Lent Mt*Paraj*Nunc tempus acceptabile*:d=4,o=5,b=72:8c4,8e4,8g4,8f#4,8g4,8g#4,8g#4,8g4,8f4,"
    "8e4,8f4,8c#4,c4,p,8g4,8c,8c#,8c,8c#,8b,8g#4,8b,8c,8g4,8g#4,8g#4,g4,p");
inline const QString kSong9Body = QStringLiteral(
    "8c4,8e4,8g4,8f#4,8g4,8g#4,8g#4,8g4,8f4,8e4,8f4,8c#4,c4,p,8g4,8c,8c#,8c,8c#,8b,8g#4,8b,8c,8g4,"
    "8g#4,8g#4,g4,p");
// A short song ending as the Sunday Lauds song does, its marker in lower case.
inline const QString kSong21Like = QStringLiteral(
    "1 Ld*Bilaval 1*Salve dies*:d=4,o=5,b=106:8e4,8g4,c,8c.4,16pcoda,C4,E4,A,G4,8E4,F4,8D4,C4,"
    "8C.4,16p");
inline const QString kSong21Coda = QStringLiteral("C4,E4,A,G4,8E4,F4,8D4,C4,8C.4,16p");

} // namespace fixtures
