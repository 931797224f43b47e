#include "ScoreTimes.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

} // namespace

std::vector<double> scoreOffsets(const std::string& ringTone, double extraTempo) {
    const std::vector<std::string> sections = splitAt(ringTone, ':');
    double divisor = 4, tempo = 120;
    for (const std::string& field : splitAt(sections.at(1), ',')) {
        if (field.rfind("d=", 0) == 0)
            divisor = std::atof(field.c_str() + 2);
        if (field.rfind("b=", 0) == 0)
            tempo = std::atof(field.c_str() + 2);
    }
    tempo += extraTempo;
    std::vector<double> offsets;
    double at = 0;
    for (const std::string& token : splitAt(sections.at(2), ',')) {
        offsets.push_back(at);
        // Digits only: "32e4" is a divisor and a note, not a number in exponent form.
        const double d = std::isdigit(static_cast<unsigned char>(token[0]))
                             ? double(std::strtol(token.c_str(), nullptr, 10))
                             : divisor;
        const double quarter = 60e6 / tempo;
        double length = quarter * 4 / d;
        if (token.find('.') != std::string::npos)
            length *= 1.5;
        at += length;
    }
    offsets.push_back(at); // the end of the last note
    return offsets;
}
