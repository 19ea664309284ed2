/* Rasterises SVG files with SDL_image's own SVG loader (the one the game uses), so art can be
   checked exactly as the game will draw it. Usage: nanosvg_render in.svg out.png [w h] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s in.svg out.png [width height]\n", argv[0]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int w = argc > 4 ? atoi(argv[3]) : 0, h = argc > 4 ? atoi(argv[4]) : 0;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, argv[2]);
    SDL_FreeSurface(s);
    return rc == 0 ? 0 : 1;
}
