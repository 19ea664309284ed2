// Categories of the game's log channel and the coloured prefix each one puts before a message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Gives each log category a fixed number and maps it to two texts, a coloured prefix for display
// and a plain name. The two switches treat unlisted values differently: LogMessagePrefix falls
// back to the orange event tag, while ToString throws. UNIT (6), for example, gets the [EVENT]
// prefix but the name "UNIT". Both return views of string literals, which stay valid for the whole
// run, so callers may keep them.
enum class LogMessageType : std::int32_t {
    NONE = 0,
    ERROR = 1,
    ATTENTION = 2,
    ABILITY = 3,
    MOB = 4,
    HERO = 5,
    UNIT = 6,
    INPUT = 7,
    EVENT = 8,
    AUDIO = 9,
    SAVES = 10,
    RESOURCES = 11,
    EDUCATION = 12,
    ACHIEVEMENTS = 13,
    STATISTICS = 14,
    NETWORK = 15,
    ADVERTISEMENT = 16,
};

/// The prefix of a message of this category, trailing blank included. Some categories share a
/// tag on purpose (HERO writes [PLAYER]; UNIT, EVENT, NETWORK, ADVERTISEMENT and any unknown value
/// write the orange [EVENT]); ACHIEVEMENTS is spelt [ACHIEVMENTS] as the log viewers expect.
inline std::string_view LogMessagePrefix(LogMessageType type) {
    // A new category without a case here still logs, under the orange event tag, so a forgotten
    // entry shows up only as a wrong tag.
    switch (type) {
        case LogMessageType::NONE:
            // NONE needs its own case to stay bare; without it, the default would put the event
            // tag before the message.
            return "";
        case LogMessageType::ERROR:
            return "<color=red>[ERROR]:</color> ";
        case LogMessageType::ATTENTION:
            return "<color=yellow>[ATTENTION]:</color> ";
        case LogMessageType::ABILITY:
            return "<color=orange>[ABILITY]:</color> ";
        case LogMessageType::MOB:
            return "<color=purple>[MOB]:</color> ";
        case LogMessageType::HERO:
            return "<color=green>[PLAYER]:</color> ";
        case LogMessageType::INPUT:
            return "<color=gray>[INPUT]:</color> ";
        case LogMessageType::AUDIO:
            return "<color=green>[AUDIO]:</color> ";
        case LogMessageType::SAVES:
            return "<color=yellow>[SAVES]:</color> ";
        case LogMessageType::RESOURCES:
            return "<color=green>[RESOURCES]:</color> ";
        case LogMessageType::EDUCATION:
            return "<color=orange>[EDUCATION]:</color> ";
        case LogMessageType::ACHIEVEMENTS:
            return "<color=yellow>[ACHIEVMENTS]:</color> ";
        case LogMessageType::STATISTICS:
            return "<color=green>[STATISTICS]:</color> ";
        // UNIT, EVENT, NETWORK and ADVERTISEMENT have no case above and arrive here.
        default:
            return "<color=orange>[EVENT]:</color> ";
    }
}

/// The value's name.
inline std::string_view ToString(LogMessageType value) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a category missing here.
    switch (value) {
        case LogMessageType::NONE:
            return "NONE";
        case LogMessageType::ERROR:
            return "ERROR";
        case LogMessageType::ATTENTION:
            return "ATTENTION";
        case LogMessageType::ABILITY:
            return "ABILITY";
        case LogMessageType::MOB:
            return "MOB";
        case LogMessageType::HERO:
            return "HERO";
        case LogMessageType::UNIT:
            return "UNIT";
        case LogMessageType::INPUT:
            return "INPUT";
        case LogMessageType::EVENT:
            return "EVENT";
        case LogMessageType::AUDIO:
            return "AUDIO";
        case LogMessageType::SAVES:
            return "SAVES";
        case LogMessageType::RESOURCES:
            return "RESOURCES";
        case LogMessageType::EDUCATION:
            return "EDUCATION";
        case LogMessageType::ACHIEVEMENTS:
            return "ACHIEVEMENTS";
        case LogMessageType::STATISTICS:
            return "STATISTICS";
        case LogMessageType::NETWORK:
            return "NETWORK";
        case LogMessageType::ADVERTISEMENT:
            return "ADVERTISEMENT";
    }
    // Reached only by a number with no enumerator, which a cast can produce because the enum has a
    // fixed underlying type. Casting 99, for instance, throws with the text "unknown
    // LogMessageType value 99".
    throw std::invalid_argument("unknown LogMessageType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
