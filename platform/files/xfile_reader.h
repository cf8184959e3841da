// DirectX .x text files read into plain meshes, for the mesh loader (platform-internal).
//
// ReadXFile takes the whole text of a "xof 03xx txt 00yy" file and gives every Mesh it holds, with the
// transforms of the Frames around it already applied (innermost first, then outward), its polygons as the
// file lists them (not yet fanned), its MeshNormals with their own face list, its per-vertex texture
// coordinates and its materials (inline or referenced by name). Template definitions, Header and every
// other data object are skipped; comments are `//` and `#`; `,` and `;` separate values as loosely as
// exporters write them. Binary and compressed files, truncated files and lists whose counts or indices do
// not fit are refused with a one-line reason, and nothing of such a file is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/d3dx_math.h"

struct XFileMaterial {
    float faceColor[4] = {1, 1, 1, 1}; // RGBA
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    bool hasTexture = false;
    std::string textureFilename;
};

// Polygons as the file lists them: counts[i] corners for polygon i, their indices one after another.
struct XFilePolygons {
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> indices;
};

struct XFileMesh {
    std::vector<D3DXVECTOR3> positions;
    XFilePolygons faces;
    bool hasNormals = false;
    std::vector<D3DXVECTOR3> normals;
    XFilePolygons normalFaces;    // one per face, the same corner counts, indexing `normals`
    std::vector<D3DXVECTOR2> uvs; // per position; may be empty
    bool hasMaterialList = false;
    std::vector<XFileMaterial> materials;
    std::vector<std::uint32_t> faceMaterials; // one per face, each below materials.size()
};

struct XFileScene {
    std::vector<XFileMesh> meshes;
};

// False (with `error` set and `scene` empty) when the text is not a readable .x text file.
bool ReadXFile(std::string_view text, XFileScene& scene, std::string& error);

// The same for a file on disk; a file that cannot be opened is an error too.
bool ReadXFileFromPath(const char* path, XFileScene& scene, std::string& error);
