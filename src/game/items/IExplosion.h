// Item action: blows up the mobs on the map.
#pragma once

namespace sg {

class IExplosion {
public:
    virtual ~IExplosion() = default;
    /// Starts the blast that deals `damage` to every mob it reaches.
    virtual void Explosion(float damage) = 0;
};

}  // namespace sg
