// The kinds of hero ability (carried by every ability, used in log lines).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Lists the hero ability kinds and converts them to and from their names. The enum, ToString and
// ParseAbilityType hold the same set of values, so a name from ToString parses back to the value
// it came from: MagicShield gives "MagicShield", which gives MagicShield again. A new kind has to
// be added in all three places to keep that round trip.
enum class AbilityType : std::int32_t {
    // Being zero, this is also what a value-initialised AbilityType{} holds.
    None = 0,
    Rage = 1,
    PoisonousSpores = 2,
    MagicShield = 3,
    Fart = 4,
    Poison = 5,
    ShootToKill = 6,
    BigGuy = 7,
    BurnEverythingToHell = 8,
    ILikeYouIKillYouLast = 9,
    HastaLaVistaBaby = 10,
    LiquidAs = 11,
    SweetDreams = 12,
    ClartaVirtataNiktKhmKhm = 13,
    SayHelloToMyLittleFriend = 14,
    Disquise = 15,
    TimeLoop = 16,
    EnergyOverTheEdge = 17,
    Tasty = 18,
    HealthChanged = 19,
    AbsorptionChanged = 20,
    EnemyMovementChanged = 21,
    MushroomLight = 22,
};

/// The value's name, as content files and log lines use it.
inline std::string_view ToString(AbilityType value) {
    // The returned views point at string literals, so they stay valid for the whole run and
    // callers need not copy them. There is no default label, which lets compilers that check enum
    // switches warn when a new kind has no case here.
    switch (value) {
        case AbilityType::None:
            return "None";
        case AbilityType::Rage:
            return "Rage";
        case AbilityType::PoisonousSpores:
            return "PoisonousSpores";
        case AbilityType::MagicShield:
            return "MagicShield";
        case AbilityType::Fart:
            return "Fart";
        case AbilityType::Poison:
            return "Poison";
        case AbilityType::ShootToKill:
            return "ShootToKill";
        case AbilityType::BigGuy:
            return "BigGuy";
        case AbilityType::BurnEverythingToHell:
            return "BurnEverythingToHell";
        case AbilityType::ILikeYouIKillYouLast:
            return "ILikeYouIKillYouLast";
        case AbilityType::HastaLaVistaBaby:
            return "HastaLaVistaBaby";
        case AbilityType::LiquidAs:
            return "LiquidAs";
        case AbilityType::SweetDreams:
            return "SweetDreams";
        case AbilityType::ClartaVirtataNiktKhmKhm:
            return "ClartaVirtataNiktKhmKhm";
        case AbilityType::SayHelloToMyLittleFriend:
            return "SayHelloToMyLittleFriend";
        case AbilityType::Disquise:
            return "Disquise";
        case AbilityType::TimeLoop:
            return "TimeLoop";
        case AbilityType::EnergyOverTheEdge:
            return "EnergyOverTheEdge";
        case AbilityType::Tasty:
            return "Tasty";
        case AbilityType::HealthChanged:
            return "HealthChanged";
        case AbilityType::AbsorptionChanged:
            return "AbsorptionChanged";
        case AbilityType::EnemyMovementChanged:
            return "EnemyMovementChanged";
        case AbilityType::MushroomLight:
            return "MushroomLight";
    }
    // Reached only by a number cast to the enum that matches no enumerator:
    // static_cast<AbilityType>(23) throws with the text "unknown AbilityType value 23". Code that
    // converts raw numbers must be ready for this exception.
    throw std::invalid_argument("unknown AbilityType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

/// The value of a name, or nothing for a name that is not one.
inline std::optional<AbilityType> ParseAbilityType(std::string_view name) {
    // "None" is a real name and gives an optional that holds AbilityType::None, which differs from
    // the empty optional for an unknown name. Callers have to test the optional itself, not
    // compare with None.
    if (name == "None") return AbilityType::None;
    // Names are compared exactly, including case and spaces, so "Rage" is found but "rage" and
    // "Rage " are not.
    if (name == "Rage") return AbilityType::Rage;
    if (name == "PoisonousSpores") return AbilityType::PoisonousSpores;
    if (name == "MagicShield") return AbilityType::MagicShield;
    if (name == "Fart") return AbilityType::Fart;
    if (name == "Poison") return AbilityType::Poison;
    if (name == "ShootToKill") return AbilityType::ShootToKill;
    if (name == "BigGuy") return AbilityType::BigGuy;
    if (name == "BurnEverythingToHell") return AbilityType::BurnEverythingToHell;
    if (name == "ILikeYouIKillYouLast") return AbilityType::ILikeYouIKillYouLast;
    if (name == "HastaLaVistaBaby") return AbilityType::HastaLaVistaBaby;
    if (name == "LiquidAs") return AbilityType::LiquidAs;
    if (name == "SweetDreams") return AbilityType::SweetDreams;
    if (name == "ClartaVirtataNiktKhmKhm") return AbilityType::ClartaVirtataNiktKhmKhm;
    if (name == "SayHelloToMyLittleFriend") return AbilityType::SayHelloToMyLittleFriend;
    if (name == "Disquise") return AbilityType::Disquise;
    if (name == "TimeLoop") return AbilityType::TimeLoop;
    if (name == "EnergyOverTheEdge") return AbilityType::EnergyOverTheEdge;
    if (name == "Tasty") return AbilityType::Tasty;
    if (name == "HealthChanged") return AbilityType::HealthChanged;
    if (name == "AbsorptionChanged") return AbilityType::AbsorptionChanged;
    if (name == "EnemyMovementChanged") return AbilityType::EnemyMovementChanged;
    if (name == "MushroomLight") return AbilityType::MushroomLight;
    // Unlike ToString, which throws on an unknown value, a failed lookup here is an ordinary
    // result that the caller handles.
    return std::nullopt;
}

}  // namespace sg
