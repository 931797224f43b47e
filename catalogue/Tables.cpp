/*
 * Exposes the four catalogue tables linked into the program as byte arrays. Each accessor decodes
 * its bytes as UTF-8 on the first call into a function-local static, which C++ initialises once.
 * It returns a reference that stays valid until the program ends.
 */
#include "Tables.h"

#include <cstddef>

// The table bytes, compiled in from catalogue/data by Data.cmake.
namespace catalogue::data {
// Each array comes with its own size, so its bytes need not end in a zero.
extern const unsigned char psalm_tunes[];
extern const std::size_t psalm_tunes_size;
extern const unsigned char refrains[];
extern const std::size_t refrains_size;
extern const unsigned char canticles[];
extern const std::size_t canticles_size;
extern const unsigned char songs[];
extern const std::size_t songs_size;
} // namespace catalogue::data

namespace catalogue {

namespace {

QString fromBytes(const unsigned char* bytes, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

} // namespace

const QString& psalmTuneTable() {
    static const QString table = fromBytes(data::psalm_tunes, data::psalm_tunes_size);
    return table;
}

const QString& refrainTable() {
    static const QString table = fromBytes(data::refrains, data::refrains_size);
    return table;
}

const QString& canticleTable() {
    static const QString table = fromBytes(data::canticles, data::canticles_size);
    return table;
}

const QString& songTable() {
    static const QString table = fromBytes(data::songs, data::songs_size);
    return table;
}

} // namespace catalogue
