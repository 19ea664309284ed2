// The hero kinds. A value's name is its key in content look-ups and in the saved current hero.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// The hero class declares `using PlayerType = sg::PlayerType;` so that `Hero::PlayerType` names
// this enumeration; it lives on its own so events and data can use it without the hero.
enum class PlayerType : std::int32_t {
    Template = 0,
    Ashmo = 1,
    Mushembo = 2,
    Mushmando = 3,
    MushmenatorT800 = 4,
    MushmenatorT1000 = 5,
    FedyaKrukov = 6,
    Mushpredator = 7,
    DocMushbrown = 8,
    TonyMushmano = 9,
    Mushmask = 10,
    Mushnibal = 11,
    Mushliloo = 12,
    Mushriple = 13,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(PlayerType value) {
    switch (value) {
        case PlayerType::Template:
            return "Template";
        case PlayerType::Ashmo:
            return "Ashmo";
        case PlayerType::Mushembo:
            return "Mushembo";
        case PlayerType::Mushmando:
            return "Mushmando";
        case PlayerType::MushmenatorT800:
            return "MushmenatorT800";
        case PlayerType::MushmenatorT1000:
            return "MushmenatorT1000";
        case PlayerType::FedyaKrukov:
            return "FedyaKrukov";
        case PlayerType::Mushpredator:
            return "Mushpredator";
        case PlayerType::DocMushbrown:
            return "DocMushbrown";
        case PlayerType::TonyMushmano:
            return "TonyMushmano";
        case PlayerType::Mushmask:
            return "Mushmask";
        case PlayerType::Mushnibal:
            return "Mushnibal";
        case PlayerType::Mushliloo:
            return "Mushliloo";
        case PlayerType::Mushriple:
            return "Mushriple";
    }
    throw std::invalid_argument("unknown PlayerType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
