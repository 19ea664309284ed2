// The nine pictures of a hero's animation: idle, and a start and end picture per direction.
#pragma once

#include <string>

namespace sg {

/// Pictures are sprite names ("heroes/Ashmo/idle"); an empty name is a missing picture.
struct AnimationSpritesStruct {
    std::string IdleStartAnimationSprite;
    std::string AttackRightDownStartAnimationSprite;
    std::string AttackRightDownEndAnimationSprite;
    std::string AttackRightUpStartAnimationSprite;
    std::string AttackRightUpEndAnimationSprite;
    std::string AttackLeftDownStartAnimationSprite;
    std::string AttackLeftDownEndAnimationSprite;
    std::string AttackLeftUpStartAnimationSprite;
    std::string AttackLeftUpEndAnimationSprite;

    AnimationSpritesStruct() = default;
    AnimationSpritesStruct(std::string idle, std::string rightDownStart, std::string rightDownEnd,
                           std::string rightUpStart, std::string rightUpEnd,
                           std::string leftDownStart, std::string leftDownEnd,
                           std::string leftUpStart, std::string leftUpEnd)
        : IdleStartAnimationSprite(std::move(idle)),
          AttackRightDownStartAnimationSprite(std::move(rightDownStart)),
          AttackRightDownEndAnimationSprite(std::move(rightDownEnd)),
          AttackRightUpStartAnimationSprite(std::move(rightUpStart)),
          AttackRightUpEndAnimationSprite(std::move(rightUpEnd)),
          AttackLeftDownStartAnimationSprite(std::move(leftDownStart)),
          AttackLeftDownEndAnimationSprite(std::move(leftDownEnd)),
          AttackLeftUpStartAnimationSprite(std::move(leftUpStart)),
          AttackLeftUpEndAnimationSprite(std::move(leftUpEnd)) {}

    /// The pictures of a hero folder laid out as content/sprites/heroes/<Name>/: idle.svg and
    /// attack_<right|left>_<up|down>_<start|end>.svg.
    static AnimationSpritesStruct FromFolder(const std::string& folder) {
        return {folder + "/idle",
                folder + "/attack_right_down_start",
                folder + "/attack_right_down_end",
                folder + "/attack_right_up_start",
                folder + "/attack_right_up_end",
                folder + "/attack_left_down_start",
                folder + "/attack_left_down_end",
                folder + "/attack_left_up_start",
                folder + "/attack_left_up_end"};
    }

    bool operator==(const AnimationSpritesStruct&) const = default;
};

}  // namespace sg
