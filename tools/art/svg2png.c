/* Rasterise SVG sprites with SDL2_image (the same nanosvg the game uses) for art review.
   Build: cc svg2png.c -o /tmp/svg2png $(pkg-config --cflags --libs SDL2_image sdl2)
   Use:   /tmp/svg2png W H in.svg out.png [in2.svg out2.png ...] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 5) { fprintf(stderr, "usage: svg2png W H in.svg out.png ...\n"); return 2; }
    int w = atoi(argv[1]), h = atoi(argv[2]), bad = 0;
    SDL_Init(0);
    for (int i = 3; i + 1 < argc; i += 2) {
        SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!s) { fprintf(stderr, "cannot load %s\n", argv[i]); bad++; continue; }
        IMG_SavePNG(s, argv[i + 1]);
        SDL_FreeSurface(s);
    }
    SDL_Quit();
    return bad ? 1 : 0;
}
