/*
 * Turns UTF-8 strings into positioned lines of glyphs and draws them through SDL_ttf and an SDL
 * renderer. DrawText picks a font face, asks for a laid-out block, then places its lines in the
 * box; measuring uses the same line breaking, so both agree on where lines end. Fonts, measured
 * sizes and blocks are cached in members under keys that hold the size, face and other layout
 * inputs. Glyph images are made in white and get their colour at draw time, either by texture
 * modulation or by baking fill and outline into one image.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/SdlRendererImpl.h"
#include "platform/SdlText.h"

namespace SdlRendering {
namespace {
constexpr int kMaxFontPx = 512;
}  // namespace

// ---- text -----------------------------------------------------------------------------------

TTF_Font* SdlRendererImpl::Font(int px, int outline, FontFace face) {
    // Clamped before the key is built, so requests for 600 and 700 px share the one 512 px entry.
    px = std::clamp(px, 1, kMaxFontPx);
    // Also done before the key, so without a Latin file both faces share one cached font.
    if (face == FontFace::Latin && m_latinFile.path.empty()) face = FontFace::Cjk;
    auto key = std::make_tuple(px, outline, face);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const Fonts::FontFile& file = face == FontFace::Latin ? m_latinFile : m_fontFile;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
    if (!font) {
        std::string what = file.path + " at " + std::to_string(px) + "px";
        // The set limits the log to one message per path and size. The failure itself is not
        // cached, so the next call tries to open the file again.
        if (m_badFonts.insert(what).second) Log::Error("renderer: cannot open font " + what + ": " + TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the font object, so it is part of the key and an outlined font
    // is never the plain one.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    m_fonts[key] = font;
    return font;
}

// Chooses one face for the whole string: a single character the Latin font lacks sends all of it
// to Cjk. The probe size of 40 is arbitrary, because glyph coverage does not depend on size.
FontFace SdlRendererImpl::Pick(std::string_view text, FontFace asked) {
    if (asked == FontFace::Cjk || m_latinFile.path.empty()) return FontFace::Cjk;
    TTF_Font* probe = Font(40, 0, FontFace::Latin);
    if (!probe) return FontFace::Cjk;
    for (const SdlText::Glyph& g : SdlText::DecodeUtf8(text))
        if (g.code != '\n' && g.code != '\r' && !TTF_GlyphIsProvided32(probe, g.code)) return FontFace::Cjk;
    return FontFace::Latin;
}

std::vector<std::string> SdlRendererImpl::Lines(std::string_view text, int designPx, float wrapWidth, FontFace face) {
    TTF_Font* font = Font(designPx, 0, face);
    if (!font) return {};
    // BreakLines reads 0 as "no wrapping", so a positive width below 1 is raised to 1 instead of
    // being cut to 0.
    return SdlText::BreakLines(font, text, wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0);
}

Vec2 SdlRendererImpl::MeasureText(std::string_view text, float fontSize, float wrapWidth) {
    return MeasureText(text, fontSize, wrapWidth, FontFace::Cjk);
}

Vec2 SdlRendererImpl::MeasureText(std::string_view text, float fontSize, float wrapWidth, FontFace face) {
    face = Pick(text, face);
    int px = std::max(1, int(std::lround(fontSize)));
    // The text goes last, after numeric fields, so a '/' or '|' inside it cannot be mistaken for a
    // separator.
    std::string key = std::to_string(px) + '/' + std::to_string(int(std::max(0.0f, wrapWidth))) + '/' +
                      std::to_string(int(face)) + '|' + std::string(text);
    if (auto it = m_measures.find(key); it != m_measures.end()) return it->second;
    TTF_Font* font = Font(px, 0, face);
    // Returns without caching, so a font that opens later is still measured.
    if (!font) return {};
    Vec2 size;
    std::vector<std::string> lines = Lines(text, px, wrapWidth, face);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) size.x = std::max(size.x, float(w));
    }
    // Blank lines add height but no width: "a\n\nb" with a line skip of 20 is 60 high.
    size.y = float(lines.size() * TTF_FontLineSkip(font));
    if (m_measures.size() > 8192) m_measures.clear();
    m_measures.emplace(std::move(key), size);
    return size;
}

SurfacePtr SdlRendererImpl::RenderLine(TTF_Font* font, const std::string& line) {
    // White lets colour modulation produce any colour, and Bake needs only the alpha.
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        Log::Warning(std::string("renderer: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    // Bake reads alpha from the top eight bits of a 32-bit pixel, which this format guarantees.
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

bool SdlRendererImpl::Bake(TextLine& line, Color fill, Color outline, int outlinePx) {
    // The outline width needs no check here, since it is fixed for the block that owns the line.
    if ((line.baked || line.bakedPixels) && line.bakedFill == fill && line.bakedOutline == outline) return true;
    line.baked.reset();
    line.bakedPixels.reset();
    if (!line.fillPixels) return false;
    // Straight-alpha "over" of the fill on its outline: drawing the result once blends like
    // drawing the outline and then the fill.
    SDL_Surface* under = line.outlinePixels ? line.outlinePixels.get() : line.fillPixels.get();
    // The outline image starts outlinePx further left and up than the fill, so fill pixel (0, 0)
    // lands at (outlinePx, outlinePx).
    int ox = line.outlinePixels ? outlinePx : 0;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, under->w, under->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return false;
    auto px = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    SDL_Surface* top = line.fillPixels.get();
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            float ad = 0, as = 0;
            if (line.outlinePixels) ad = float(px(under, x, y) >> 24) / 255.0f * outline.a / 255.0f;
            int fx = x - ox, fy = y - ox;
            if (fx >= 0 && fy >= 0 && fx < top->w && fy < top->h) as = float(px(top, fx, fy) >> 24) / 255.0f * fill.a / 255.0f;
            // With fill coverage 128/255 over a solid outline, as is 0.502 and ad is 1, so a is 1.
            // A fill channel of 255 over an outline channel of 0 then mixes to 128.
            float a = as + ad * (1 - as);
            // Leaving here also keeps mix from dividing by zero.
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto mix = [&](uint8_t s, uint8_t d) { return uint32_t(std::lround((s * as + d * ad * (1 - as)) / a)); };
            row[x] = uint32_t(std::lround(a * 255)) << 24 | mix(fill.r, outline.r) << 16 | mix(fill.g, outline.g) << 8 |
                     mix(fill.b, outline.b);
        }
    }
    line.bakedKept = CutClearBorder(out);
    if (line.bakedKept.w == 0) return false;  // a line of spaces: drawn the plain way, as nothing
    if (!Keep(std::move(out), m_direct, line.baked, line.bakedPixels)) return false;
    // Recorded only after success, together with the image they describe.
    line.bakedFill = fill;
    line.bakedOutline = outline;
    return true;
}

// Finds or builds the block for these inputs. The result points into m_texts, so the caller does
// not own it; null means the design or fill font failed to open. Colours are not in the key, so
// one block serves text of any colour.
SdlRendererImpl::TextBlock* SdlRendererImpl::Text(std::string_view text, float fontSize, float outlineWidth,
                                                  float wrapWidth, FontFace face) {
    // Layout happens at the design size, so it does not change with the window; glyphs are drawn
    // at the window's pixel size, so they stay sharp.
    float scale = PixelScale();
    int designPx = std::max(1, int(std::lround(fontSize)));
    // At scale 1.5 a 20-unit font is laid out at 20 px and rendered at 30 px, and a 2-unit outline
    // becomes 3 px.
    int renderPx = std::max(1, int(std::lround(fontSize * scale)));
    int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
    int wrap = wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0;
    std::string& key = m_textKey;
    key.clear();
    auto put = [&key](long v, char after) {
        AppendNumber(key, v);
        key += after;
    };
    put(designPx, '/');
    put(renderPx, '/');
    put(outlinePx, '/');
    put(wrap, '/');
    put(int(face), '|');
    key.append(text);
    if (TextBlock* found = m_texts.Find(key)) return found;

    TTF_Font* design = Font(designPx, 0, face);
    TTF_Font* fill = Font(renderPx, 0, face);
    TTF_Font* outline = outlinePx ? Font(renderPx, outlinePx, face) : nullptr;
    if (!design || !fill) return nullptr;
    TextBlock block;
    // Taken from the rounded sizes, not from PixelScale: 13.3 at scale 1.5 gives 20 / 13, about
    // 1.54, which is the true ratio between the two fonts.
    block.scale = float(renderPx) / float(designPx);
    // If the outline font fails, the text is still built, just without an outline.
    block.outlinePx = outline ? outlinePx : 0;
    block.lineSkip = float(TTF_FontLineSkip(design));
    size_t bytes = 0;
    for (const std::string& lineText : Lines(text, designPx, wrapWidth, face)) {
        TextLine line;
        int w = 0, h = 0;
        if (!lineText.empty()) {
            if (TTF_SizeUTF8(design, lineText.c_str(), &w, &h) == 0) line.designWidth = float(w);
            line.fillPixels = RenderLine(fill, lineText);
            if (outline) line.outlinePixels = RenderLine(outline, lineText);
            for (auto [surface, texture] : {std::pair{line.fillPixels.get(), &line.fill}, std::pair{line.outlinePixels.get(), &line.outline}}) {
                if (!surface) continue;
                texture->reset(SDL_CreateTextureFromSurface(m_renderer, surface));
                if (*texture) SDL_SetTextureBlendMode(texture->get(), SDL_BLENDMODE_BLEND);
                // Three copies at 4 bytes a pixel: a 100 x 20 surface counts as 24,000 bytes.
                bytes += size_t(surface->w) * surface->h * 12;  // pixels, texture and a baked copy
            }
        }
        block.size.x = std::max(block.size.x, line.designWidth);
        // Blank lines are stored too, because DrawText derives a line's height in the block from
        // its index.
        block.lines.push_back(std::move(line));
    }
    block.size.y = block.lineSkip * float(block.lines.size());
    return &m_texts.Insert(key, std::move(block), bytes + 256);
}

void SdlRendererImpl::DrawText(const TextDraw& d) {
    if (d.text.empty() || (d.color.a == 0 && d.outlineColor.a == 0)) return;
    // A fully transparent outline counts as none, so such text shares the block of plain text.
    bool outlined = d.outlineColor.a > 0 && d.outlineWidth > 0;
    TextBlock* block = Text(d.text, d.fontSize, outlined ? d.outlineWidth : 0, d.wrap ? d.box.w : 0, Pick(d.text, d.face));
    if (!block) return;
    float top = d.box.y;
    // Text taller than its box gets a negative offset here and overflows equally at top and
    // bottom.
    if (d.valign == VAlign::Middle) top += (d.box.h - block->size.y) * 0.5f;
    if (d.valign == VAlign::Bottom) top += d.box.h - block->size.y;
    Vec2 centre = d.box.Center();
    float inv = 1.0f / block->scale;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    // kept: for a baked line, the part of the whole line its cut texture holds.
    auto draw = [&](SDL_Texture* t, float x, float y, Color c, const SDL_Rect* kept = nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // Fast copies: glyphs at their own pixel size (within a pixel of the layout), unstretched.
        SDL_FRect dst = m_fast ? SDL_FRect{x, y, (float(w) + 0.25f) / sx, (float(h) + 0.25f) / sy}
                               : SDL_FRect{x, y, w * inv, h * inv};
        if (kept) dst = KeptPart(dst, *kept, sx, sy);
        // Modulation stays set on a texture, so it is set again before each copy.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        if (d.angleDeg == 0) {
            Copy(t, nullptr, dst);
            return;
        }
        // SDL takes the pivot relative to dst, so it is computed after dst is narrowed; this turns
        // all lines, outline and fill alike, about the centre of the box. SDL's angles run
        // clockwise, hence the minus sign below.
        SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
        CopyEx(t, nullptr, dst, -d.angleDeg, &pivot, SDL_FLIP_NONE);
    };
    // Converts the outline's pixel offset to layout units: 3 px at block scale 1.5 is 2 units.
    float outlineShift = block->outlinePx * inv;
    // Opaque colours: outline and fill baked into one copy without colour modulation.
    bool bake = m_fast && d.color.a == 255 && (!block->outlinePx || d.outlineColor.a == 255);
    for (size_t i = 0; i < block->lines.size(); ++i) {
        TextLine& line = block->lines[i];
        if (!line.fill) continue;
        float x = d.box.x;
        if (d.halign == HAlign::Center) x += (d.box.w - line.designWidth) * 0.5f;
        if (d.halign == HAlign::Right) x += d.box.w - line.designWidth;
        float y = top + block->lineSkip * float(i);
        // When baking fails, the line falls through to the separate outline and fill draws below.
        if (bake && Bake(line, d.color, d.outlineColor, block->outlinePx)) {
            const float bx = x - outlineShift, by = y - outlineShift;
            // The direct blend is tried only for unrotated text; if it declines, the baked image
            // is drawn as a texture.
            if (d.angleDeg == 0 && line.bakedPixels &&
                BlendDirect(line.baked.get(), line.bakedPixels.get(), KeptPart({bx, by, 0, 0}, line.bakedKept, sx, sy)))
                continue;
            // White modulation leaves the baked colours as they are.
            if (SDL_Texture* baked = TextureOf(line.baked, line.bakedPixels)) draw(baked, bx, by, Color::White(), &line.bakedKept);
            continue;
        }
        // The outline goes first so that the fill covers its inner part.
        if (line.outline) draw(line.outline.get(), x - outlineShift, y - outlineShift, d.outlineColor);
        if (d.color.a > 0) draw(line.fill.get(), x, y, d.color);
    }
}
}  // namespace SdlRendering
