// The spiders' silk thread.
#include "authoring/MobArt.h"

#include "platform/render/SpriteLibrary.h"

namespace sg::authoring {

// The Has check makes a repeated call harmless: the first picture under the name stays. The bar
// spans x 2 to 4 of a 6-wide box, so it is centred.
void RegisterMobArt(platform::SpriteLibrary& sprites) {
    if (!sprites.Has(SPIDER_SILK_SPRITE))
        sprites.Register(SPIDER_SILK_SPRITE,
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="400" )"
                         R"(viewBox="0 0 6 400"><rect x="2" width="2" height="400" )"
                         R"(fill="#e8e8e8" opacity="0.8"/></svg>)");
}

}  // namespace sg::authoring
