// The .x text writer (see xfile_writer.h).
#include "xfile_writer.h"

#include <cstdio>

namespace datagen {
namespace {

// A mesh is turned into text in one forward pass over its arrays, and WriteXFile hands the
// finished string to DataOut. Positions, normals and texture coordinates share one vertex
// numbering, so the triangle indices serve them all. Floats go through F, which prints six
// decimals and first flattens values that would round to zero, so -0.0000004 gives "0.000000".
std::string F(float v) {
    if (std::fabs(v) < 5e-7f) v = 0.0f; // no "-0.000000"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    return buf;
}

} // namespace

std::string XFileText(const Mesh& mesh, const std::string& frameName) {
    const auto& vs = mesh.Vertices();
    const auto& ts = mesh.Triangles();
    const auto& tm = mesh.TriangleMaterials();
    const auto& ms = mesh.Materials();
    std::string s;
    s.reserve(vs.size() * 120 + ts.size() * 40 + 1024);
    s += "xof 0303txt 0032\n\n";
    s += "Frame " + frameName + " {\n";
    s += "  FrameTransformMatrix {\n    1.000000,0.000000,0.000000,0.000000,\n    "
         "0.000000,1.000000,0.000000,0.000000,\n"
         "    0.000000,0.000000,1.000000,0.000000,\n    0.000000,0.000000,0.000000,1.000000;;\n  }\n";
    s += "  Mesh " + frameName + "Mesh {\n    " + std::to_string(vs.size()) + ";\n";
    // A semicolon ends each field, a comma separates entries and a further semicolon closes the
    // array, so the last vertex ends in ";;".
    for (std::size_t i = 0; i < vs.size(); ++i)
        s += "    " + F(vs[i].p.x) + ";" + F(vs[i].p.y) + ";" + F(vs[i].p.z) + ";" +
             (i + 1 < vs.size() ? ",\n" : ";\n");
    s += "    " + std::to_string(ts.size()) + ";\n";
    // The leading 3 is the face's corner count: corners 0, 1, 2 give "3;0,1,2;" plus the
    // separator.
    for (std::size_t i = 0; i < ts.size(); ++i)
        s += "    3;" + std::to_string(ts[i][0]) + "," + std::to_string(ts[i][1]) + "," +
             std::to_string(ts[i][2]) + ";" + (i + 1 < ts.size() ? ",\n" : ";\n");
    s += "\n    MeshNormals {\n      " + std::to_string(vs.size()) + ";\n";
    for (std::size_t i = 0; i < vs.size(); ++i)
        s += "      " + F(vs[i].n.x) + ";" + F(vs[i].n.y) + ";" + F(vs[i].n.z) + ";" +
             (i + 1 < vs.size() ? ",\n" : ";\n");
    s += "      " + std::to_string(ts.size()) + ";\n";
    // Normals are stored per vertex, so their faces repeat the mesh's indices in the same order; a
    // hard edge therefore needs duplicated vertices.
    for (std::size_t i = 0; i < ts.size(); ++i)
        s += "      3;" + std::to_string(ts[i][0]) + "," + std::to_string(ts[i][1]) + "," +
             std::to_string(ts[i][2]) + ";" + (i + 1 < ts.size() ? ",\n" : ";\n");
    s += "    }\n\n    MeshTextureCoords {\n      " + std::to_string(vs.size()) + ";\n";
    for (std::size_t i = 0; i < vs.size(); ++i)
        s += "      " + F(vs[i].u) + ";" + F(vs[i].v) + ";" + (i + 1 < vs.size() ? ",\n" : ";\n");
    s += "    }\n\n    MeshMaterialList {\n      " + std::to_string(ms.size()) + ";\n      " +
         std::to_string(ts.size()) + ";\n";
    // One material index per triangle, in triangle order, so tm needs an entry for each; the index
    // counts the Material blocks in the order written below.
    for (std::size_t i = 0; i < ts.size(); ++i)
        s += "      " + std::to_string(tm[i]) + (i + 1 < ts.size() ? ",\n" : ";\n");
    for (const Material& m : ms) {
        s += "\n      Material " + m.name + " {\n";
        // The format reads these values by position: face colour with alpha, power, specular
        // colour, then emissive colour. The last two carry no alpha.
        s += "        " + F(m.r) + ";" + F(m.g) + ";" + F(m.b) + ";" + F(m.a) + ";;\n";
        s += "        " + F(m.power) + ";\n";
        s += "        " + F(m.sr) + ";" + F(m.sg) + ";" + F(m.sb) + ";;\n";
        s += "        " + F(m.er) + ";" + F(m.eg) + ";" + F(m.eb) + ";;\n";
        if (!m.texture.empty())
            s += "\n        TextureFilename {\n          \"" + m.texture + "\";\n        }\n";
        s += "      }\n";
    }
    // Closes MeshMaterialList, Mesh and Frame, in that order; the materials had to be written
    // while the list was still open.
    s += "    }\n  }\n}\n";
    return s;
}

void WriteXFile(DataOut& out, const std::string& rel, const Mesh& mesh, const std::string& frameName) {
    out.Text(rel, XFileText(mesh, frameName));
}

} // namespace datagen
