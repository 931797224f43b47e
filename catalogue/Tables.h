#pragma once

#include <QString>

// The four built-in tables, one catalogue line per selectable item, lines
// separated by a single carriage return. Compiled into the program.
namespace catalogue {

const QString& psalmTuneTable();
const QString& refrainTable();
const QString& canticleTable();
const QString& songTable();

} // namespace catalogue
