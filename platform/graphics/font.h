// The game's one font: a Japanese proportional gothic found through fontconfig (IPAPGothic first, then
// any font that covers Japanese), rendered with FreeType into a cached glyph atlas.
//
// DrawTextA takes CP932 (Shift-JIS) bytes, as the game holds its texts: count −1 means up to the
// terminating zero, otherwise a byte count. '\n' breaks lines. Format 0 is left/top, DT_RIGHT aligns each
// line to the rectangle's right edge. Text is clipped to the rectangle. The result is the height drawn.
#pragma once

#include "platform/graphics/device.h"
#include "platform/graphics/sprite.h"

#include <string>

constexpr DWORD DT_LEFT = 0x0;
constexpr DWORD DT_TOP = 0x0;
constexpr DWORD DT_RIGHT = 0x2;
constexpr DWORD DT_NOCLIP = 0x100;

constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD SHIFTJIS_CHARSET = 128;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD FF_SWISS = 0x20;
constexpr DWORD DEFAULT_PITCH = 0;

class ID3DXFont : public IUnknownLike {
public:
    virtual INT DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD format,
                          D3DCOLOR color) = 0;
};
using LPD3DXFONT = ID3DXFont*;

// height 0 gives the 18-pixel cell the game's layouts expect; width is the average character width.
HRESULT D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels,
                        BOOL italic, DWORD charSet, DWORD outputPrecision, DWORD quality,
                        DWORD pitchAndFamily, const char* faceName, ID3DXFont** font);

// CP932 bytes to UTF-8 and back through iconv (the game's texts are UTF-8 in the source).
std::string Cp932ToUtf8(const std::string& cp932);
std::string Utf8ToCp932(const std::string& utf8);
