// Writes a mesh as a DirectX .x text file ("xof 0303txt 0032"): one frame with an identity transform
// holding one Mesh with MeshNormals, MeshTextureCoords and a MeshMaterialList of Materials, each with
// its TextureFilename. Numbers are printed with fixed precision, so the text is the same on every run.
#pragma once

#include <string>

#include "data_out.h"
#include "mesh_builder.h"

namespace datagen {

std::string XFileText(const Mesh& mesh, const std::string& frameName);
void WriteXFile(DataOut& out, const std::string& rel, const Mesh& mesh, const std::string& frameName);

} // namespace datagen
